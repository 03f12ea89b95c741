/*
 * Moves the menu's decor and tells the graphics layer when still scenery may be kept composed.
 * Clouds drift sideways and wrap round, balls run an endless routine of short legs about their
 * starting point, and the kept layer follows a count shared by all its components.
 */
#include "menus/circular_menu_decor.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

namespace Menu {

void Cloud::Start() {
    speed_ = wx::Random::Range(minSpeed, maxSpeed);
    // Speeds are drawn as positive sizes; the sign alone carries the direction.
    if (!directionRight) speed_ = -speed_;
}

void Cloud::Update() {
    wx::Vec2 p = transform().position();
    p.x += speed_ * wx::Time::deltaTime();
    // Only the edge ahead is tested, so a cloud placed beyond the edge behind it drifts in
    // normally. With a bound of 8, one passing 8 reappears at -8.
    if (directionRight && p.x > maxPos) p.x = -maxPos;
    if (!directionRight && p.x < -maxPos) p.x = maxPos;
    transform().SetPosition(p);
}

void Cloud::Inspect(wx::Inspector& ins) const {
    ins.Field("speed", speed_);
    ins.Field("maxPos", maxPos);
    ins.Field("directionRight", directionRight);
}

void KeptScenery::OnEnable() {
    ++shown_;
    if (wx::Graphics* g = wx::Graphics::current()) g->SetKeptLayer(true);
}

void KeptScenery::OnDisable() {
    // When a new screen is enabled before the old one is disabled, the count goes 1, 2, 1 and the
    // layer stays on. The floor at 0 keeps an unmatched disable from upsetting later counts.
    shown_ = std::max(0, shown_ - 1);
    if (wx::Graphics* g = wx::Graphics::current()) g->SetKeptLayer(shown_ > 0);
}

}  // namespace Menu

void BallMovement::Start() {
    // A random point in the idle animation keeps balls that start together out of step.
    if (wx::Animator* a = anim.get()) a->Play("idle", 0, wx::Random::Range(0.0f, 1.0f));
    startPosition_ = transform().localPosition;
    StartRoutine(Wander());
}

wx::Routine BallMovement::Wander() {
    while (true) {
        wx::Vec2 from = transform().localPosition;
        float duration = wx::Random::Range(movementDurationMin, movementDurationMax);
        float dx = wx::Random::Range(-randomMovementMax, randomMovementMax);
        float dy = wx::Random::Range(-randomMovementMax, randomMovementMax);
        // Measured from the start, not from the current place, so the ball cannot stray: with a
        // maximum of 0.3 it stays within 0.3 on each axis.
        wx::Vec2 target = startPosition_ + wx::Vec2{dx, dy};
        for (float t = 0; t < duration; t += wx::Time::deltaTime()) {
            transform().localPosition = wx::Vec2::Lerp(from, target, t / duration);
            co_await wx::NextFrame{};
        }
        // A zero-length leg would spin here without yielding.
        if (duration <= 0) co_await wx::NextFrame{};
    }
}

void BallMovement::Inspect(wx::Inspector& ins) const {
    ins.Field("randomMovementMax", randomMovementMax);
    ins.Field("movementDurationMin", movementDurationMin);
    ins.Field("movementDurationMax", movementDurationMax);
}
