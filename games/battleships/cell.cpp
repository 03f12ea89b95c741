/*
 * Shows a highlight while the pointer is over the cell and keeps the controller's overCell up to
 * date, which decides where Update2 drops a dragged ship.
 */
#include "games/battleships/cell.h"

#include "games/battleships/controller.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Battleships {

void Cell::Start() {
    if (wx::SpriteRenderer* r = spriteRenderer.get()) r->SetEnabled(false);
}

void Cell::SetAlpha(float a) {
    wx::SpriteRenderer* r = spriteRenderer.get();
    if (!r) return;
    r->color.a = a;
    r->SetEnabled(a > 0);
}

void Cell::OnPointerEnter(wx::PointerEventData&) {
    if (Controller* c = controller.get()) c->overCell = this;
    SetAlpha(0.42f);
}

void Cell::OnPointerExit(wx::PointerEventData&) {
    // Clears just its own entry, so an exit arriving after the next cell's enter leaves that newer
    // cell in place.
    if (Controller* c = controller.get())
        if (c->overCell.get() == this) c->overCell = nullptr;
    SetAlpha(0);
}

void Cell::Inspect(wx::Inspector& ins) const {
    ins.Field("x", x);
    ins.Field("y", y);
}

}  // namespace Battleships
