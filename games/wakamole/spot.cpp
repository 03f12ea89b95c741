#include "games/wakamole/spot.h"

#include <algorithm>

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

namespace {

// Below this share of its height above the hole a sinking mole is gone for the eye.
constexpr float kHittableShare = 0.25f;

}  // namespace

void Spot::Show() {
    active = true;
    sinking_ = false;
    SetCollider(true);
    StartRoutine(Move(hiddenPos, visiblePos, false));
    StartRoutine(StayUp(controller ? controller->targetVisibleTime : 1.0f));
}

wx::Routine Spot::StayUp(float seconds) {
    co_await wx::Seconds{seconds};
    while (expecting_ > 0) co_await wx::NextFrame{};
    if (active && !sinking_) Hide();
}

void Spot::Hide() {
    sinking_ = true;
    active = false;
    // The collider stays on while the mole still shows: Update turns it off as it goes under.
    StartRoutine(Move(visiblePos, hiddenPos, true));
}

void Spot::Expect(float seconds) {
    expecting_ = std::max(expecting_, seconds);
}

float Spot::Shown() const {
    wx::GameObject* t = target.get();
    auto* box = t ? t->GetComponent<wx::BoxCollider2D>() : nullptr;
    if (!box || box->size.y <= 0) return 0;
    // The hole's mouth is the spot's own origin.
    float top = t->transform().localPosition.y + box->offset.y + box->size.y / 2;
    return std::clamp(top / box->size.y, 0.0f, 1.0f);
}

bool Spot::Hittable() const {
    wx::Collider2D* c = Collider();
    return c && c->enabled();
}

bool Spot::Holds(wx::Vec2 world) const {
    wx::Collider2D* c = Collider();
    return c && c->enabled() && c->OverlapPoint(world);
}

wx::Routine Spot::Move(wx::Vec2 from, wx::Vec2 to, bool sinking) {
    int id = ++move_;
    if (wx::SkeletonAnimation* s = spine.get()) {
        s->animationState().SetAnimation(0, "in", false);
        s->animationState().AddAnimation(0, "idle", true, 0);
    }
    co_await wx::Seconds{0.42f};
    float elapsed = 0;
    while (elapsed < movementDuration) {
        if (id != move_) co_return;
        if (wx::GameObject* t = target.get())
            t->transform().localPosition = wx::Vec2::Lerp(from, to, elapsed / movementDuration);
        co_await wx::NextFrame{};
        // A sinking mole waits for the ball thrown at it.
        if (!(sinking && expecting_ > 0)) elapsed += wx::Time::deltaTime();
    }
    if (id != move_) co_return;
    if (wx::GameObject* t = target.get()) t->transform().localPosition = to;
    if (sinking) sinking_ = false;
}

void Spot::Update() {
    expecting_ = std::max(0.0f, expecting_ - wx::Time::deltaTime());
    if (!active && Hittable() && Shown() < kHittableShare && expecting_ <= 0) SetCollider(false);
    wx::GameObject* t = target.get();
    if (!t) return;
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

wx::Collider2D* Spot::Collider() const {
    wx::GameObject* t = target.get();
    return t ? t->GetComponent<wx::Collider2D>() : nullptr;
}

void Spot::SetCollider(bool on) {
    if (wx::Collider2D* c = Collider()) c->SetEnabled(on);
}

void Spot::Inspect(wx::Inspector& ins) const {
    ins.Field("active", active);
    ins.Field("movementDuration", movementDuration);
    // Whether the target can be hit now: from Show until it has sunk under the grass.
    ins.Field("hittable", Hittable());
    ins.Field("shown", Shown());
    ins.Field("expecting", expecting_);
}

}  // namespace Wakamole
