/*
 * Turns a point of the carousel's circle into a flat picture and relays pointer input to the menu
 * by zone id. Place stores the point and derives scale, height, shade and drawing order from it. A
 * zone remembers its press between events: the press sets the flag, Update reports a drag while it
 * holds, and a release, a disable or a button found up clears it.
 */
#include "menus/circular_menu_item.h"

#include <cmath>

#include "platform/anim/skeleton_animation.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Menu {

float CircularMenuItem::Depth() const {
    if (radius <= 0) return 0;
    // With radius 2, z = -2 gives 0 (front), z = 0 gives 0.5 and z = 2 gives 1 (back). A radius of
    // zero counts as the front, which avoids dividing by zero.
    return wx::mathf::Clamp01((point_.z + radius) / (2 * radius));
}

void CircularMenuItem::Place(CarouselPoint p) {
    point_ = p;
    float d = Depth();
    // Halfway back, with the default values, the scale is 0.775 and the lift 0.45.
    float s = wx::mathf::Lerp(nearScale, farScale, d);
    transform().localPosition = {p.x, p.y + farLift * d};
    transform().localScale = {s, s};
    // Nearer items are drawn over further ones (and over the tower in the middle).
    int order = static_cast<int>(std::lround(-p.z * 100));
    float shade = wx::mathf::Lerp(1.0f, farShade, d);
    for (wx::Renderer* r : gameObject()->GetComponentsInChildren<wx::Renderer>(true)) {
        r->sortingOrder = order;
        // Sprites and skeletons are the two kinds that get the shade; another renderer gets only
        // the order.
        if (auto* sr = dynamic_cast<wx::SpriteRenderer*>(r)) sr->color = {shade, shade, shade, 1};
        if (auto* sa = dynamic_cast<wx::SkeletonAnimation*>(r))
            sa->color = {shade, shade, shade, 1};
    }
}

void CircularMenuItem::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("x", point_.x);
    ins.Field("y", point_.y);
    ins.Field("z", point_.z);
}

void ClickZone::OnPointerDown(wx::PointerEventData& /*e*/) {
    pressed_ = true;
    if (CircularMenu* m = controller.get()) m->ZoneDown(id);
}

void ClickZone::OnPointerUp(wx::PointerEventData& e) {
    // Cleared before the hit test, so dragging stops even when the pointer is released elsewhere.
    pressed_ = false;
    // Only a release over the zone that took the press counts.
    for (wx::GameObject* g = e.rawTarget.get(); g; g = g->parent()) {
        if (g == gameObject()) {
            if (CircularMenu* m = controller.get()) m->ZoneUp(id);
            return;
        }
    }
}

void ClickZone::Update() {
    if (!pressed_) return;
    // Polling the button ends a press whose release never reached this zone.
    if (!wx::Input::GetMouseButton(0)) {
        pressed_ = false;
        return;
    }
    // Sent every frame while held, even if the pointer rests.
    if (CircularMenu* m = controller.get()) m->ZoneDrag(id);
}

void ClickZone::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
}

}  // namespace Menu
