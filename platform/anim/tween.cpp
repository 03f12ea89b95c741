/*
 * Runs timed value changes as coroutines that resume once a frame. One general loop keeps the
 * clock, eases the progress and hands it to a callback; the move, scale, turn and fade routines
 * read their start value, then wait on that loop with a callback that blends from start to target.
 * They pass their object as the guard, which lets the callbacks keep plain pointers into it.
 */
#include "platform/anim/tween.h"

#include <cmath>

#include "platform/frame_demand.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace wx {

float EaseValue(Ease ease, float t) {
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // Here u runs from -1 to 0, so the ends are 1 - c3 + c1 = 0 and 1. At t = 0.5 the
            // result is about 1.09, already past the target.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Routine Tween(float seconds, std::function<void(float)> apply, Ease ease, TweenClock clock,
              GameObject* guard) {
    Ref<GameObject> watched(guard);
    // Remembered apart from the reference, since a tween started without a guard and one whose
    // guard has died both show an empty reference.
    bool guarded = guard != nullptr;
    if (seconds > 0) {
        float t = 0;
        while (t < seconds) {
            // A tween is short and meant to be seen whole: every frame, at the full rate.
            FrameDemand::Play();
            co_await NextFrame{};
            // Tested after the wait and before the callback, because the object may have been
            // destroyed while the routine was suspended.
            if (guarded && !watched) co_return;
            t += clock == TweenClock::Real ? Time::unscaledDeltaTime() : Time::deltaTime();
            // The step that reaches the end bypasses the easing: with 0.30 seconds, a step from
            // 0.29 to 0.31 passes exactly 1, not 1.03.
            apply(t >= seconds ? 1.0f : EaseValue(ease, t / seconds));
        }
    } else {
        apply(1.0f);
    }
}

// The last call of a tween passes exactly 1 and lands on the target itself, free of rounding;
// easings that overshoot pass values above 1 on the way, which must not snap.
Routine MoveTo(GameObject* go, Vec2 localTarget, float seconds, Ease ease, TweenClock clock) {
    if (!go) co_return;
    Transform* t = &go->transform();
    Vec2 from = t->localPosition;
    co_await Tween(
        seconds,
        [=](float k) {
            t->localPosition = k == 1.0f ? localTarget : Vec2::Lerp(from, localTarget, k);
        },
        ease, clock, go);
}

Routine MoveToWorld(GameObject* go, Vec2 worldTarget, float seconds, Ease ease, TweenClock clock) {
    if (!go) co_return;
    Transform* t = &go->transform();
    // Both ends are world positions, so a parent that moves meanwhile does not bend the path.
    Vec2 from = t->position();
    co_await Tween(
        seconds,
        [=](float k) {
            t->SetPosition(k == 1.0f ? worldTarget : Vec2::Lerp(from, worldTarget, k));
        },
        ease, clock, go);
}

Routine ScaleTo(GameObject* go, Vec2 target, float seconds, Ease ease, TweenClock clock) {
    if (!go) co_return;
    Transform* t = &go->transform();
    Vec2 from = t->localScale;
    co_await Tween(
        seconds, [=](float k) { t->localScale = k == 1.0f ? target : Vec2::Lerp(from, target, k); },
        ease, clock, go);
}

Routine RotateTo(GameObject* go, float degrees, float seconds, Ease ease, TweenClock clock) {
    if (!go) co_return;
    Transform* t = &go->transform();
    // The angles are blended as plain numbers with no wrap: 350 to 10 passes through 180 at the
    // middle.
    float from = t->localRotation;
    co_await Tween(
        seconds,
        [=](float k) { t->localRotation = k == 1.0f ? degrees : mathf::Lerp(from, degrees, k); },
        ease, clock, go);
}

namespace {

// The order decides which alpha wins when an object has several of these. The pointer leads into
// the component, so use it at once and do not keep it across frames.
float* AlphaOf(GameObject* go) {
    if (auto* g = go->GetComponent<CanvasGroup>()) return &g->alpha;
    if (auto* sr = go->GetComponent<SpriteRenderer>()) return &sr->color.a;
    if (auto* gr = go->GetComponent<Graphic>()) return &gr->color.a;
    return nullptr;
}

}  // namespace

Routine FadeTo(GameObject* go, float alpha, float seconds, Ease ease, TweenClock clock) {
    if (!go) co_return;
    float* start = AlphaOf(go);
    // With nothing to fade yet, start equals target, so a component added midway takes the final
    // alpha straight away.
    float from = start ? *start : alpha;
    // Looked up every frame: the component may go while the object stays.
    co_await Tween(
        seconds,
        [=](float k) {
            if (float* a = AlphaOf(go)) *a = k == 1.0f ? alpha : mathf::Lerp(from, alpha, k);
        },
        ease, clock, go);
}

}  // namespace wx
