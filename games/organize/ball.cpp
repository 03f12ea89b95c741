/*
 * Keeps a ball's picture drifting around its place in an endless routine, and turns press and
 * release into a drag that the controller carries out. Only the child is moved here, so the
 * controller can move the ball itself meanwhile.
 */
#include "games/organize/ball.h"

#include "games/organize/controller.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/time.h"

namespace Organize {

void Ball::Start() {
    StartRoutine(Bob());
}

wx::Routine Ball::Bob() {
    while (true) {
        wx::GameObject* c = child.get();
        if (!c) co_return;
        wx::Vec2 from = c->transform().localPosition;
        wx::Vec2 to{wx::Random::Range(-randomMovementMax, randomMovementMax),
                    wx::Random::Range(-randomMovementMax, randomMovementMax)};
        float duration = wx::Random::Range(movementDurationMin, movementDurationMax);
        float elapsed = 0;
        while (elapsed < duration) {
            // The child is looked up again after each wait, since it may have gone in between.
            if (wx::GameObject* g = child.get())
                g->transform().localPosition = wx::Vec2::Lerp(from, to, elapsed / duration);
            co_await wx::NextFrame{};
            elapsed += wx::Time::deltaTime();
        }
        // The loop ends before the fraction reaches 1, so this lands exactly on the target.
        if (wx::GameObject* g = child.get()) g->transform().localPosition = to;
    }
}

void Ball::OnPointerDown(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    if (!c || c->gameFinished || c->isDragging()) return;
    pressed_ = true;
    c->DragBallStart(this);
}

void Ball::OnPointerUp(wx::PointerEventData& /*e*/) {
    // A press refused above leaves pressed_ false, so its release cannot end another ball's drag.
    if (!pressed_) return;
    pressed_ = false;
    if (Controller* c = controller.get()) c->DragBallEnd(this);
}

void Ball::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("z", z);
}

}  // namespace Organize
