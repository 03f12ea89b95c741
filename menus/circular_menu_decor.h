#pragma once
// The main menu's decor: drifting clouds, wandering balls, two empty components the scene
// keeps, and the still scenery kept composed under them.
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

// On a screen whose decor and figures move all the time, the still scenery under them is kept
// composed while the screen lives (see Graphics::SetKeptLayer).
class KeptScenery : public wx::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Screens overlap while one loads in place of another: the last one gone turns it off.
    static inline int shown_ = 0;
};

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
