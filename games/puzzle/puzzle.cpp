/*
 * Keeps a board in step with its list of thumbnails. Start gives the three picture holders the
 * same picture, hides the masks and counts the thumbnails; ShowPiece then turns a mask on, removes
 * the matching thumbnail and lowers the count. A piece's placed state is nothing but its mask's
 * active flag, so hiding the masks also makes them count as not placed.
 */
#include "games/puzzle/puzzle.h"

#include "games/puzzle/controller.h"
#include "games/puzzle/pieces_menu_item.h"
#include "platform/anim/particle_system.h"
#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "util/grid_layout_resize.h"

namespace Puzzle {

void Puzzle::Start() {
    Controller* c = controller.get();
    wx::SpritePtr picture = c ? c->puzzleImage : nullptr;
    for (wx::SpriteRenderer* r : {imageHolder.get(), draggingImageHolder.get(), hintImage.get()}) {
        if (r && picture) r->sprite = picture;
    }
    HidePieces();
    remainingPieces = 0;
    for (auto& m : menuItems)
        if (m) ++remainingPieces;
    ShowHint();
}

void Puzzle::ShowHint() {
    wx::SpriteRenderer* h = hintImage.get();
    if (!h) return;
    h->color.a = hintEnabled ? 0.25f : 0.0f;
    // A hidden hint is not drawn at all: it is a whole picture of blending.
    h->SetEnabled(hintEnabled);
}

void Puzzle::Update() {
    GridLayoutResize* g = grid.get();
    if (!g || !g->rt) return;
    float w = g->rt->rect().width;
    // listWidth_ starts at -1, which no real width equals, so the first update with a grid sizes
    // the cells; later ones do so only when the width changes.
    if (w == listWidth_) return;
    listWidth_ = w;
    g->UpdateSize();
}

// A second call with the same id finds the thumbnail entry empty, so the count does not drop
// twice, though the burst plays again.
void Puzzle::ShowPiece(int id) {
    if (id < 0 || id >= static_cast<int>(pieces.size())) return;
    if (wx::GameObject* p = pieces[id].get()) p->SetActive(true);
    if (id < static_cast<int>(menuItems.size())) {
        if (PiecesMenuItem* item = menuItems[id].get()) {
            wx::Destroy(item->gameObject());
            // Gone at the end of the frame; out of the layout already.
            item->gameObject()->SetActive(false);
            // Detached before UpdateSize runs below, so the thumbnail is no longer a child of the
            // list by then.
            item->transform().SetParent(nullptr);
            menuItems[id] = nullptr;
            remainingPieces -= 1;
            if (GridLayoutResize* g = grid.get()) g->UpdateSize();
        }
    }
    if (wx::ParticleSystem* p = ps.get()) {
        if (wx::GameObject* piece = pieces[id].get()) {
            p->transform().SetPosition(piece->transform().position());
        }
        p->Emit(42);
    }
}

bool Puzzle::placed(int id) const {
    if (id < 0 || id >= static_cast<int>(pieces.size())) return false;
    wx::GameObject* p = pieces[id].get();
    return p && p->activeSelf();
}

void Puzzle::HidePieces() {
    for (auto& p : pieces)
        if (wx::GameObject* go = p.get()) go->SetActive(false);
}

// Works through alpha instead of deactivating, so the thumbnail stays an active child of the list
// and keeps its cell while unseen.
void Puzzle::MenuItemActive(int id, bool b) {
    if (id < 0 || id >= static_cast<int>(menuItems.size())) return;
    PiecesMenuItem* item = menuItems[id].get();
    if (!item) return;
    for (wx::Graphic* g : item->gameObject()->GetComponentsInChildren<wx::Graphic>(true)) {
        g->color.a = b ? 1.0f : 0.0f;
    }
}

// Stopping the movement in both cases drops any glide left from an earlier swipe.
void Puzzle::ScrollEnabled(bool b) {
    if (wx::ScrollRect* s = scroll.get()) {
        s->vertical = b;
        s->StopMovement();
    }
}

void Puzzle::ToggleHint() {
    hintEnabled = !hintEnabled;
    ShowHint();
}

void Puzzle::Inspect(wx::Inspector& ins) const {
    ins.Field("remainingPieces", remainingPieces);
    ins.Field("hintEnabled", hintEnabled);
    ins.Field("pieces", static_cast<int>(pieces.size()));
}

}  // namespace Puzzle
