#pragma once
// A grey cloud drifting across the sky and wrapping around at the sides, its picture bobbing
// gently. A ball bursts it: it stops, plays its burst and is gone two seconds later.
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class Animator;
}

namespace Rainbow {

class Controller;

class Cloud : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;
    wx::Ref<wx::Animator> animator;
    float minPos = -10, maxPos = 10;
    float minSpeed = 0.3f, maxSpeed = 0.8f;
    wx::Ref<wx::GameObject> child;
    float randomMovementMax = 0.12f;
    float movementDurationMin = 1.0f, movementDurationMax = 2.0f;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void Hit();
    // The sky is won: the cloud stops, can no longer be hit and puffs away without stars.
    void Clear();
    // The clouds in the scene, so the won sky can clear them.
    static inline std::vector<Cloud*> all;
    bool moving() const { return moving_; }
    float speed() const { return speed_; }

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Bob();
    int direction_ = 1;
    bool moving_ = true;
    bool burst_ = false;
    float speed_ = 0;
};

}  // namespace Rainbow
