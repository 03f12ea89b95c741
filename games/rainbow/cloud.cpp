/*
 * Drifts a cloud sideways in Update while a routine sways its child picture around the cloud's own
 * position. Awake and OnDestroy keep the shared list that the controller walks when the sky is
 * won. A hit asks the wallet for stars, then takes the same clearing path as that win.
 */
#include "games/rainbow/cloud.h"

#include <algorithm>

#include "core/wallet.h"
#include "platform/anim/animator.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/time.h"

namespace Rainbow {

void Cloud::Awake() {
    all.push_back(this);
}

void Cloud::OnDestroy() {
    std::erase(all, this);
}

void Cloud::Start() {
    StartRoutine(Bob());
    if (wx::Animator* a = animator.get()) a->Play("Idle", 0, wx::Random::Range(0.0f, 1.0f));
    direction_ = wx::Random::value() < 0.5f ? 1 : -1;
    speed_ = static_cast<float>(direction_) * wx::Random::Range(minSpeed, maxSpeed);
}

void Cloud::Update() {
    if (!moving_) return;
    wx::Transform& t = transform();
    wx::Vec2 p = t.position();
    p.x += speed_ * wx::Time::deltaTime();
    // Both tests are strict, so a cloud put exactly on a bound does not wrap again: past 10 it
    // goes to -10 and drifts on.
    if (p.x > maxPos)
        p.x = minPos;
    else if (p.x < minPos)
        p.x = maxPos;
    t.SetPosition(p);
}

void Cloud::Hit() {
    if (burst_) return;
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(10, transform().position(), true);
    Clear();
}

void Cloud::Clear() {
    if (burst_) return;
    burst_ = true;
    moving_ = false;
    if (auto* col = gameObject()->GetComponent<wx::Collider2D>()) col->SetEnabled(false);
    if (wx::Animator* a = animator.get()) a->Play("Action");
    wx::Destroy(gameObject(), 2.0f);
}

wx::Routine Cloud::Bob() {
    wx::GameObject* c = child.get();
    if (!c) co_return;
    while (true) {
        wx::GameObject* go = child.get();
        if (!go) co_return;
        wx::Vec2 from = go->transform().localPosition;
        // The target is measured from the parent's origin, not from the last spot, so the sway
        // cannot add up and wander off.
        wx::Vec2 to{wx::Random::Range(-randomMovementMax, randomMovementMax),
                    wx::Random::Range(-randomMovementMax, randomMovementMax)};
        // Must be above zero: the inner loop holds the only wait, and without it the outer loop
        // would never yield.
        float duration = wx::Random::Range(movementDurationMin, movementDurationMax);
        float t = 0;
        while (t < duration) {
            if (wx::GameObject* g = child.get())
                g->transform().localPosition = wx::Vec2::Lerp(from, to, t / duration);
            co_await wx::NextFrame{};
            t += wx::Time::deltaTime();
        }
    }
}

void Cloud::Inspect(wx::Inspector& ins) const {
    ins.Field("moving", moving_);
    ins.Field("speed", speed_);
}

}  // namespace Rainbow
