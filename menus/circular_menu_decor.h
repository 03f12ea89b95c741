#pragma once
// The main menu's decor: drifting clouds, wandering balls, and two empty components the scene
// keeps.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class Animator;
}

namespace Menu {

class Cloud : public wx::Component {
public:
    float minSpeed = 0.2f;  // world units per second
    float maxSpeed = 0.5f;
    float maxPos = 8;  // world x bound
    bool directionRight = true;

    void Start() override;
    void Update() override;
    float speed() const { return speed_; }
    void Inspect(wx::Inspector& ins) const override;

private:
    float speed_ = 0;
};

class Controller : public wx::Component {
public:
    static inline wx::Ref<Controller> instance;
};

class GizmosDebuger : public wx::Component {};

}  // namespace Menu

// Wanders about where it started: a straight leg to a random nearby point, then the next.
class BallMovement : public wx::Component {
public:
    float randomMovementMax = 0.3f;  // largest offset on x and on y, local units
    float movementDurationMin = 1;
    float movementDurationMax = 2;
    wx::Ref<wx::Animator> anim;

    void Start() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Wander();
    wx::Vec2 startPosition_;
};
