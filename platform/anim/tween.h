#pragma once
// Small tweens as routines, for scene code that moves, scales, turns or fades something over
// a few seconds and wants to wait for it:
//
//   co_await MoveTo(coin, target, 0.6f, Ease::OutBack);
//   StartRoutine(FadeTo(panel, 0, 0.3f));
//
// A tween reads its start value when it starts, changes the value every frame from the next
// one on, lands exactly on the target after `seconds`, and ends quietly when its object is
// destroyed. A duration of 0 or less sets the target at once.
#include <functional>

#include "platform/math.h"
#include "platform/routine.h"

namespace wx {

class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,  // overshoots a little, then settles
};

enum class TweenClock { Game, Real };

// `t` in [0, 1] eased; 0 stays 0 and 1 stays 1.
float EaseValue(Ease ease, float t);

// Calls `apply` with the eased progress every frame; the last call gets exactly 1. When
// `guard` is set, stops as soon as that object is gone.
Routine Tween(float seconds, std::function<void(float)> apply, Ease ease = Ease::Linear,
              TweenClock clock = TweenClock::Game, GameObject* guard = nullptr);

// Local position, local scale, local rotation (degrees, the way the numbers say: 0 to 270
// turns three quarters).
Routine MoveTo(GameObject* go, Vec2 localTarget, float seconds, Ease ease = Ease::InOutQuad,
               TweenClock clock = TweenClock::Game);
Routine MoveToWorld(GameObject* go, Vec2 worldTarget, float seconds, Ease ease = Ease::InOutQuad,
                    TweenClock clock = TweenClock::Game);
Routine ScaleTo(GameObject* go, Vec2 target, float seconds, Ease ease = Ease::InOutQuad,
                TweenClock clock = TweenClock::Game);
Routine RotateTo(GameObject* go, float degrees, float seconds, Ease ease = Ease::InOutQuad,
                 TweenClock clock = TweenClock::Game);
// The alpha of the object's CanvasGroup, else its SpriteRenderer's colour, else its UI
// Graphic's colour. An object with none of them waits out the time and changes nothing.
Routine FadeTo(GameObject* go, float alpha, float seconds, Ease ease = Ease::Linear,
               TweenClock clock = TweenClock::Game);

}  // namespace wx
