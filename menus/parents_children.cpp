/*
 * Draws the row of children from the Children store and turns taps into changes of that store. The
 * selection is kept as a child's number, not as a place in the row, and picking a child here does
 * not make it the active one. The callbacks change the store or the selection and then call
 * Refresh, which reads everything again, so no widget is updated on its own. Removal takes two
 * steps, with a back key handler held while the question is open.
 */
#include "menus/parents_children.h"

#include "core/back_key.h"
#include "core/children.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace Menu {

void ParentsChildren::Start() {
    selected_ = Children::Active();
    if (wx::GameObject* c = confirm.get()) c->SetActive(false);
    if (wx::InputField* f = nameField.get())
        f->onEndEdit.Add([this](const std::string& text) { CallbackName(text); });
    // Set only once the selection has been read, so an OnEnable that comes before Start draws
    // nothing.
    started_ = true;
    Refresh();
}

void ParentsChildren::OnEnable() {
    // The section opens again on what the children are now (one may have been chosen since).
    if (started_) Refresh();
}

void ParentsChildren::OnDestroy() {
    // The handler captures this component, so it must not outlive it.
    BackKey::Closed(confirmKey_);
}

void ParentsChildren::PlayClick() {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
}

void ParentsChildren::CallbackSelect(int slot) {
    const auto& list = Children::List();
    // A slot with no child behind it is ignored before the click sounds: with two children, slot 2
    // returns here.
    if (slot < 0 || slot >= static_cast<int>(list.size())) return;
    PlayClick();
    selected_ = list[slot].number;
    Refresh();
}

void ParentsChildren::CallbackAdd() {
    PlayClick();
    // Add gives 0 when it made no child, and the selection then stays where it was.
    if (const int n = Children::Add("", -1, -1)) selected_ = n;
    Refresh();
}

void ParentsChildren::CallbackFigure(int figure) {
    const Children::Child* c = Children::Find(selected_);
    if (!c) return;
    PlayClick();
    // SetPicture takes both halves of the picture, so the colour is passed back unchanged.
    Children::SetPicture(selected_, figure, c->colour);
    Refresh();
}

void ParentsChildren::CallbackColour(int colour) {
    const Children::Child* c = Children::Find(selected_);
    if (!c) return;
    PlayClick();
    Children::SetPicture(selected_, c->figure, colour);
    Refresh();
}

void ParentsChildren::CallbackName(const std::string& name) {
    const Children::Child* c = Children::Find(selected_);
    // Compared in cleaned form, so leaving the field without a real change writes nothing.
    if (!c || c->name == Children::CleanName(name)) return;
    Children::Rename(selected_, name);
    Refresh();
}

void ParentsChildren::CallbackRemove() {
    // The first child stays: a fresh start is what erases its progress.
    if (selected_ == 1) return;
    PlayClick();
    if (wx::GameObject* c = confirm.get()) c->SetActive(true);
    // A second tap on remove replaces the earlier handler instead of stacking another; the back
    // key answers no.
    BackKey::Closed(confirmKey_);
    confirmKey_ = BackKey::Opened([this] { CallbackConfirmRemove(false); });
}

void ParentsChildren::CallbackConfirmRemove(bool yes) {
    PlayClick();
    if (wx::GameObject* c = confirm.get()) c->SetActive(false);
    BackKey::Closed(confirmKey_);
    confirmKey_ = 0;
    // Only a removal that succeeded moves the selection, to child 1, which CallbackRemove never
    // offers to remove.
    if (yes && Children::Remove(selected_)) selected_ = 1;
    Refresh();
}

void ParentsChildren::Refresh() {
    const auto& list = Children::List();
    if (!Children::Find(selected_)) selected_ = 1;
    // New entries start at -1, which matches no look, so their first picture is always made.
    shown_.resize(slots.size(), -1);
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        wx::GameObject* root = s.root.get();
        if (!root) continue;
        const bool used = i < list.size();
        root->SetActive(used);
        if (!used) continue;
        const Children::Child& child = list[i];
        if (wx::GameObject* r = s.ring.get()) r->SetActive(child.number == selected_);
        if (wx::Text* t = s.name.get()) t->text = child.name;
        // One number for both choices, distinct while colour stays below kColours: with 6 colours,
        // figure 2 and colour 3 would give 15.
        const int look = child.figure * Children::kColours + child.colour;
        // Without makePicture the old look stays recorded, so the picture is still made on a later
        // Refresh once there is one.
        if (wx::GameObject* h = s.holder.get(); h && shown_[i] != look && makePicture) {
            for (const auto& old : h->transform().children()) wx::Destroy(old.get());
            makePicture(h, child.figure, child.colour);
            shown_[i] = look;
        }
    }
    // The place of a new child is just after the last one.
    if (wx::GameObject* a = addButton.get()) {
        // With three children and five slots the button takes the position of slots[3]; with five
        // children it is hidden.
        const size_t next = list.size();
        a->SetActive(next < slots.size());
        if (next < slots.size())
            if (wx::GameObject* at = slots[next].root.get())
                a->GetComponent<wx::RectTransform>()->anchoredPosition =
                    at->GetComponent<wx::RectTransform>()->anchoredPosition;
    }
    const Children::Child* c = Children::Find(selected_);
    for (size_t i = 0; i < figureRings.size(); ++i)
        if (wx::GameObject* r = figureRings[i].get()) r->SetActive(c && c->figure == int(i));
    for (size_t i = 0; i < colourRings.size(); ++i)
        if (wx::GameObject* r = colourRings[i].get()) r->SetActive(c && c->colour == int(i));
    // A field being typed in is left alone, or a Refresh would wipe the unfinished name.
    if (wx::InputField* f = nameField.get(); f && !f->isFocused()) f->text = c ? c->name : "";
    if (wx::GameObject* r = removeButton.get()) r->SetActive(selected_ != 1);
}

void ParentsChildren::Inspect(wx::Inspector& ins) const {
    ins.Field("selected", selected_);
    ins.Field("count", Children::Count());
    ins.Field("active", Children::Active());
}

}  // namespace Menu
