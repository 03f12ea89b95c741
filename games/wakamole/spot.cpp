/*
 * Raises a target out of its hole, leaves it up for a time and sinks it again. Show starts two
 * routines side by side: Move does the rise, and a timer calls Hide, which starts Move the other
 * way. The collider, not the position, decides whether the target can be hit, and it switches
 * before any movement.
 */
#include "games/wakamole/spot.h"

#include "games/wakamole/controler.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/time.h"
#include "util/routines.h"

namespace Wakamole {

void Spot::Start() {
    if (wx::GameObject* t = target.get()) t->transform().localPosition = hiddenPos;
    SetCollider(false);
}

void Spot::Show() {
    active = true;
    SetCollider(true);
    StartRoutine(Move(hiddenPos, visiblePos));
    // The time runs from this call, so it includes the 0.42 s wait and the rise: 2.4 s with a 0.3
    // s rise leaves about 1.68 s at the top before Hide.
    float visible = controller ? controller->targetVisibleTime : 1.0f;
    wx::Ref<Spot> self = this;
    StartRoutine(Quillon::Routines::Do(visible, [self] {
        if (Spot* s = self.get()) s->Hide();
    }));
}

void Spot::Hide() {
    SetCollider(false);
    StartRoutine(Move(visiblePos, hiddenPos));
    active = false;
}

wx::Routine Spot::Move(wx::Vec2 from, wx::Vec2 to) {
    if (wx::SkeletonAnimation* s = spine.get()) {
        s->animationState().SetAnimation(0, "in", false);
        s->animationState().AddAnimation(0, "idle", true, 0);
    }
    co_await wx::Seconds{0.42f};
    float elapsed = 0;
    while (elapsed < movementDuration) {
        if (wx::GameObject* t = target.get())
            t->transform().localPosition = wx::Vec2::Lerp(from, to, elapsed / movementDuration);
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    // The loop ends without applying a fraction of 1, so the end position is set exactly here. A
    // zero duration skips the loop and jumps straight to it.
    if (wx::GameObject* t = target.get()) t->transform().localPosition = to;
}

void Spot::Update() {
    wx::GameObject* t = target.get();
    if (!t) return;
    // Storing comes before applying, so a position stored in this frame is the one applied.
    if (setHiddenPosition) {
        hiddenPos = t->transform().localPosition;
        setHiddenPosition = false;
    }
    if (setVisiblePosition) {
        visiblePos = t->transform().localPosition;
        setVisiblePosition = false;
    }
    if (setTargetHidden) {
        t->transform().localPosition = hiddenPos;
        setTargetHidden = false;
    }
    if (setTargetVisible) {
        t->transform().localPosition = visiblePos;
        setTargetVisible = false;
    }
}

void Spot::SetCollider(bool on) {
    wx::GameObject* t = target.get();
    if (!t) return;
    if (auto* c = t->GetComponent<wx::Collider2D>()) c->SetEnabled(on);
}

void Spot::Inspect(wx::Inspector& ins) const {
    ins.Field("active", active);
    ins.Field("movementDuration", movementDuration);
    // Whether the target can be hit now: its collider is on from Show until Hide.
    bool hittable = false;
    if (wx::GameObject* t = target.get())
        if (auto* c = t->GetComponent<wx::Collider2D>()) hittable = c->enabled();
    ins.Field("hittable", hittable);
}

}  // namespace Wakamole
