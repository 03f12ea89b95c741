/*
 * Runs a play of area painting, from a shuffled picture order to the last filled area.
 * NewPicture() builds the picture that iterationsDone_ selects in that order and tints the pots to
 * match; AreaPainted() counts areasToPaint_ down and, at zero, calls Next() a second later.
 * prefabActiveIndex_ ties the palette and the colour lookups to the picture shown, with -1 for
 * none yet. While the tutorial hand exists, it is sent to the pot or area to tap.
 */
#include "games/areas/controller.h"

#include <algorithm>
#include <string>

#include "core/hand.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/areas/painter.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "util/routines.h"
#include "util/utils.h"

namespace Areas {

Controller::Controller() {
    // Painters share this one pointer, so they report to the controller constructed last.
    Painter::controller = this;
    selectedColor = -1;
    firstTime_ = true;
}

void Controller::Start2() {
    firstTime_ = true;
    int pictures = static_cast<int>(prefabs.size());
    // A picture order shorter than the play would be read past its end.
    if (iterations > pictures) {
        wx::Debug::LogWarning("Areas: " + std::to_string(pictures) + " pictures for " +
                              std::to_string(iterations) + " rounds; the play is shortened");
        iterations = pictures;
    }
    indexs_ = Quillon::Utils::ShuffledIndexArray(pictures);
    if (ManagerUser::GameCompleted(gameName)) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        // With hand empty, the later hints in NewPicture() and SelectColor() are skipped.
        hand = nullptr;
    }
    Next();
}

void Controller::Next2() {
    if (wx::GameObject* old = prefInstance_.get()) wx::Destroy(old);
    // NewPicture() may return without a new picture; Areas() then gives an empty list instead of
    // the old picture's painters.
    prefInstance_ = nullptr;
    NewPicture();
}

void Controller::NewPicture() {
    if (iterationsDone_ >= static_cast<int>(indexs_.size())) return;
    int r = indexs_[iterationsDone_];
    wx::Debug::LogWarning("NewLevel: r = " + std::to_string(r));
    wx::GameObject* go = wx::Instantiate(prefabs[r].prefab);
    if (wx::GameObject* f = frame.get()) go->transform().SetPosition(f->transform().position());
    go->transform().localRotation = 0;
    prefInstance_ = go;
    // The last child holds the details, not an area, so a root with six children has five areas to
    // paint.
    areasToPaint_ = std::max(0, go->transform().childCount() - 1);
    if (wx::SpriteRenderer* ref = referenceSprite.get()) {
        auto* own = go->GetComponent<wx::SpriteRenderer>();
        // A root without a renderer empties the example, so the previous picture's does not stay
        // up.
        ref->sprite = own ? own->sprite : nullptr;
    }
    // Must be set before PaintPalette(), which reads the colours through it.
    prefabActiveIndex_ = r;
    prefabs[r].played = true;
    PaintPalette();
    SelectColor(0);
    ShowMarker(0, true);
    // SelectColor(0) has just sent the hand to the first area, so this has to come after it: the
    // hand first shows the pot with that area's paint, and moves to the area once a pot is tapped.
    if (Hand* h = hand.get()) {
        std::vector<Painter*> areas = Areas();
        if (!areas.empty()) {
            int c = areas.front()->correctColor;
            if (c >= 0 && c < static_cast<int>(colorButtons.size()) && colorButtons[c]) {
                h->gameObject()->SetActive(true);
                h->Click(colorButtons[c]->transform().position());
            }
        }
    }
}

void Controller::PaintPalette() {
    if (prefabActiveIndex_ < 0) return;
    const auto& colors = prefabs[prefabActiveIndex_].colors;
    // With eight pots and five colours, slots 0 to 4 are shown and tinted, while 5 to 7 are hidden
    // and skipped before colors is read past its end.
    for (size_t i = 0; i < colorButtons.size(); ++i) {
        wx::SpriteRenderer* b = colorButtons[i].get();
        if (!b) continue;
        wx::GameObject* slot = b->gameObject()->parent();
        // A pot without a paint in this picture would choose a colour that is not there.
        if (slot) slot->SetActive(i < colors.size());
        if (i >= colors.size()) continue;
        b->color = colors[i];
        if (slot && slot->transform().childCount() > 0) {
            if (auto* m = slot->transform().GetChildObject(0)->GetComponent<wx::SpriteRenderer>())
                m->color = colors[i];
        }
    }
}

// Leaves all markers hidden; the caller shows the chosen one afterwards. The index is not checked
// here, so callers pass one the picture has.
void Controller::SelectColor(int i) {
    selectedColor = i;
    HideMarkers();
    if (Hand* h = hand.get()) {
        std::vector<Painter*> areas = Areas();
        if (!areas.empty()) h->Click(areas.front()->TapWorld());
    }
}

void Controller::HideMarkers() {
    for (size_t i = 0; i < colorButtons.size(); ++i) ShowMarker(static_cast<int>(i), false);
}

void Controller::ShowMarker(int i, bool shown) {
    if (i < 0 || i >= static_cast<int>(colorButtons.size())) return;
    wx::SpriteRenderer* b = colorButtons[i].get();
    wx::GameObject* slot = b ? b->gameObject()->parent() : nullptr;
    if (slot && slot->transform().childCount() > 0)
        slot->transform().GetChildObject(0)->SetActive(shown);
}

void Controller::AreaPainted() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
    areasToPaint_ -= 1;
    // Testing for exactly zero starts the next round once; a further call would take the count to
    // -1 and do nothing more. iterationsDone_ rises at once, but the finished picture stays
    // current until Next() runs.
    if (areasToPaint_ == 0) {
        iterationsDone_ += 1;
        StartRoutine(Quillon::Routines::Do(1, [this] { Next(); }));
    }
}

void Controller::AreaWrongColor() {
    Answer(false);
}

void Controller::CheckColors() {
    std::vector<Painter*> areas = Areas();
    // Starting from false for an empty list keeps a missing picture from passing as fully painted.
    bool allRight = !areas.empty();
    for (Painter* p : areas) allRight = allRight && p->PaintedCorrectly();
    if (!allRight) {
        wx::Debug::Log("Try again!");
        return;
    }
    wx::Debug::Log(iterationsDone_ >= iterations ? "WIIIN!!" : "Well done!, keep painting!");
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42);
}

void Controller::End2() {
    wx::Debug::LogWarning("END");
}

void Controller::Restart2() {
    Transition::Load("Areas");
}

bool Controller::HasColor(int i) const {
    // The checks run left to right, so prefabs is not indexed while the active index is still -1.
    return prefabActiveIndex_ >= 0 && i >= 0 &&
           i < static_cast<int>(prefabs[prefabActiveIndex_].colors.size());
}

wx::Color Controller::ColorAt(int i) const {
    return HasColor(i) ? prefabs[prefabActiveIndex_].colors[i] : wx::Color::White();
}

std::vector<Painter*> Controller::Areas() const {
    std::vector<Painter*> out;
    wx::GameObject* go = prefInstance_.get();
    if (!go) return out;
    // Children without a Painter, such as the details, are left out; child order is kept, so
    // front() is the area the hand points to.
    for (int i = 0; i < go->transform().childCount(); ++i)
        if (auto* p = go->transform().GetChildObject(i)->GetComponent<Painter>()) out.push_back(p);
    return out;
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("selectedColor", selectedColor);
    ins.Field("prefabActiveIndex", prefabActiveIndex_);
    ins.Field("iterationsDone", iterationsDone_);
    ins.Field("areasToPaint", areasToPaint_);
    ins.Field("pictures", static_cast<int>(prefabs.size()));
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Areas
