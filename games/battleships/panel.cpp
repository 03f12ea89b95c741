/*
 * Offers the ships still to place and hands the pressed one to the controller. Fill pairs pieces
 * with entries by index; that index comes back through ClickEntry, which hides the entry and
 * passes its piece on, and ShowEntry makes the entry visible again. In and Out only start the
 * panel's motion and leave `selectable` alone.
 */
#include "games/battleships/panel.h"

#include <algorithm>

#include "games/battleships/motion.h"
#include "games/battleships/panel_entry.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Battleships {

void Panel::Fill(const std::vector<Controller::Piece>& p) {
    pieces = p;
    if (wx::GameObject* n = normalObj.get()) n->SetActive(true);
    for (int i = 0; i < static_cast<int>(normalEntries.size()); ++i) {
        PanelEntry* e = normalEntries[i].get();
        if (!e) continue;
        if (i < static_cast<int>(pieces.size())) {
            e->id = i;
            e->panel = this;
            if (wx::SpriteRenderer* r = e->sprite.get()) {
                r->sprite = pieces[i].sprite;
                // Inside its slot of the panel (2.6 by 1.05 units), the ship's own shape kept.
                float w = 0.7f * static_cast<float>(pieces[i].size.x);
                float h = 0.7f * static_cast<float>(pieces[i].size.y);
                // One factor for both sides, never above 1: a 4 by 1 ship is 2.8 by 0.7, so k is
                // 2.6 / 2.8 and it is drawn 2.6 by 0.65.
                float k = std::min({1.0f, 2.6f / w, 1.05f / h});
                r->size = {w * k, h * k};
            }
            e->gameObject()->SetActive(true);
        } else {
            // Entries beyond the number of pieces stay hidden.
            e->gameObject()->SetActive(false);
        }
    }
}

// Returns false and changes nothing while the panel is not selectable or when the index has no
// piece, such as an unfilled entry's -1.
bool Panel::ClickEntry(int index) {
    if (!selectable || index < 0 || index >= static_cast<int>(pieces.size())) return false;
    clickedId = index;
    if (index < static_cast<int>(normalEntries.size()))
        if (PanelEntry* e = normalEntries[index].get()) e->gameObject()->SetActive(false);
    if (Controller* c = controller.get()) c->SelectPanelEntry(pieces[index]);
    return true;
}

void Panel::ShowEntry(int index) {
    if (index < 0 || index >= static_cast<int>(normalEntries.size())) return;
    if (PanelEntry* e = normalEntries[index].get()) e->gameObject()->SetActive(true);
}

void Panel::In() {
    if (Motion* m = animator.get()) m->Play("In");
}

void Panel::Out() {
    if (Motion* m = animator.get()) m->Play("Out");
}

void Panel::Inspect(wx::Inspector& ins) const {
    ins.Field("selectable", selectable);
    ins.Field("clickedId", clickedId);
}

}  // namespace Battleships
