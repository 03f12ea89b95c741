/*
 * Each frame, copies the world hand's pose onto a canvas image and turns the hand's own sprite
 * renderers off. LateUpdate first decides whether there is an active hand to show, then turns its
 * world position into one screen point that places both glove and carried piece.
 */
#include "games/puzzle/hand_mirror.h"

#include "core/hand.h"
#include "games/puzzle/carried_piece.h"
#include "platform/anim/animator.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Puzzle {

namespace {

// Accepts a null image, and calls SetActive only on a change, since LateUpdate asks every frame.
void Show(wx::Image* img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

}  // namespace

void HandMirror::LateUpdate() {
    Hand* h = hand.get();
    wx::Camera* cam = wx::Camera::main();
    bool on = h && cam && h->gameObject()->activeInHierarchy();
    shown_ = on;
    Show(glove.get(), on);
    if (!on) {
        if (CarriedPiece* c = carried.get()) c->Hide();
        return;
    }
    // The world's glove and ring stay hidden: this canvas draws them.
    for (wx::SpriteRenderer* r : h->gameObject()->GetComponentsInChildren<wx::SpriteRenderer>())
        r->SetEnabled(false);
    // Without this child or its renderer, the glove still follows the hand but keeps its last
    // sprite, angle and size.
    wx::Transform* picture = h->transform().Find("Picture");
    auto* worldGlove =
        picture ? picture->gameObject()->GetComponent<wx::SpriteRenderer>() : nullptr;
    wx::Vec2 tip = cam->WorldToScreenPoint(h->position());
    float pixelsPerUnit = (cam->WorldToScreenPoint({1, 0}) - cam->WorldToScreenPoint({0, 0})).x;
    wx::Vec2 scale = transform().lossyScale();
    if (wx::Image* g = glove.get()) {
        g->transform().SetPosition(tip);
        if (picture && worldGlove) {
            g->sprite = worldGlove->sprite;
            g->transform().localRotation = picture->localRotation;
            g->transform().localScale = picture->localScale;
            if (auto* rt = g->gameObject()->GetComponent<wx::RectTransform>()) {
                // Dividing by the canvas scale cancels the scaling applied on drawing: 2 units at
                // 75 pixels per unit and scale 0.5 give 300, shown as 150 pixels.
                rt->sizeDelta = {worldGlove->size.x * pixelsPerUnit / scale.x,
                                 worldGlove->size.y * pixelsPerUnit / scale.y};
                // The fingertip is the glove's pivot.
                if (g->sprite) rt->pivot = g->sprite->pivot;
            }
        }
    }
    // Stays false without an animator, so the piece is then hidden.
    bool holding = false;
    if (wx::Animator* a = h->animator.get()) holding = a->IsInState("Hold");
    if (CarriedPiece* c = carried.get()) {
        if (holding)
            c->ShowAt(tip);
        else
            c->Hide();
    }
}

void HandMirror::Inspect(wx::Inspector& ins) const {
    ins.Field("shown", shown_);
}

}  // namespace Puzzle
