#pragma once
// One ball to sort. Its visible part bobs gently around the ball's place; a press picks it up
// and the release drops it wherever the pointer is.
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class Animator;
class SpriteRenderer;
}  // namespace wx

namespace Organize {

class Controller;

class Ball : public wx::Component, public wx::IPointerDownHandler, public wx::IPointerUpHandler {
public:
    static inline wx::Ref<Controller> controller;

    int id = 0;
    wx::Ref<wx::SpriteRenderer> spriteRenderer;
    // "Grab" and "Release".
    wx::Ref<wx::Animator> anim;
    wx::Ref<wx::GameObject> child;
    float randomMovementMax = 0.1f;
    float movementDurationMin = 0.6f, movementDurationMax = 1.2f;
    // Depth among the balls: a newer drop lies in front of older ones.
    float z = 0;

    void Start() override;
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Bob();
    bool pressed_ = false;
};

}  // namespace Organize
