#pragma once
// A ball of the final game: it waits in the launcher, then flies in a straight line toward the
// tap (always a little upward) and bursts the first cloud it meets.
#include "platform/object.h"
#include "util/utils.h"

namespace wx {
class Rigidbody2D;
}

namespace Rainbow {

class Controller;

class Ball : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;
    wx::Ref<wx::Rigidbody2D> body;

    void Awake() override;
    void Throw(Quillon::Vector3 targetPosition);
    bool thrown() const { return thrown_; }
    // The direction a ball at `from` flies to reach toward `target`: upward at least a little.
    static wx::Vec2 Direction(wx::Vec2 from, wx::Vec2 target);

    void OnTriggerEnter2D(wx::Collider2D* other) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    bool thrown_ = false;
    bool burst_ = false;
};

}  // namespace Rainbow
