/*
 * Keeps the look and pipe state of one grid square and hands its pointer events on to the shared
 * controller, which decides what they mean. The controller calls DrawPath, SetColor and Clear as
 * pipes grow and get cut, and LateUpdate then matches the wash to the inPath left at the end of
 * the frame.
 */
#include "games/flow/cell.h"

#include "games/flow/controller.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Flow {

void Cell::Awake() {
    if (wx::GameObject* p = pathTransform.get()) p->SetActive(false);
    if (wx::SpriteRenderer* f = fillRenderer.get()) f->SetEnabled(false);
}

void Cell::DrawPath(int direction) {
    static constexpr wx::Vec2 kReach[4] = {{0.5f, 0}, {0, 0.5f}, {-0.5f, 0}, {0, -0.5f}};
    // The second modulo brings negatives into range as well: -1 becomes 3, which is down.
    const int d = ((direction % 4) + 4) % 4;
    if (wx::SpriteRenderer* r = pathRenderer.get()) {
        const bool standing = d % 2 == 1;
        r->transform().localPosition = kReach[d];
        r->sprite = standing ? barStanding : barLying;
        r->size = standing ? wx::Vec2{barSize.y, barSize.x} : barSize;
    }
    if (wx::GameObject* p = pathTransform.get()) p->SetActive(true);
    // A dot's inPath is left to the controller, which sets it when a pipe starts or ends there.
    if (!hasBall) inPath = true;
}

void Cell::Clear() {
    if (wx::GameObject* p = pathTransform.get()) p->SetActive(false);
    inPath = false;
    // A dot keeps its id because it belongs to its pair; a plain cell goes back to no pipe.
    if (!hasBall) ballId = -1;
}

void Cell::SetColor(wx::Color color) {
    color_ = color;
    if (wx::SpriteRenderer* r = pathRenderer.get()) r->color = color;
    if (wx::SpriteRenderer* f = fillRenderer.get()) f->color = {color.r, color.g, color.b, 0.28f};
}

void Cell::LateUpdate() {
    // The wash follows the pipe state however it changed this frame (cut, extended, cleared).
    if (wx::SpriteRenderer* f = fillRenderer.get()) f->SetEnabled(inPath);
}

void Cell::OnPointerDown(wx::PointerEventData&) {
    if (Controller* c = controller.get()) c->CellDown(this);
}

void Cell::OnPointerUp(wx::PointerEventData&) {
    if (Controller* c = controller.get()) c->CellUp(this);
}

void Cell::OnPointerEnter(wx::PointerEventData&) {
    if (Controller* c = controller.get()) c->CellEnter(this);
}

void Cell::OnPointerExit(wx::PointerEventData&) {
    if (Controller* c = controller.get()) c->CellExit(this);
}

void Cell::Inspect(wx::Inspector& ins) const {
    ins.Field("x", x);
    ins.Field("y", y);
    ins.Field("hasBall", hasBall);
    ins.Field("ballId", ballId);
    ins.Field("inPath", inPath);
}

}  // namespace Flow
