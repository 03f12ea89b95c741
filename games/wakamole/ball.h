#pragma once
// A ball Tobo throws. It waits in the launcher until thrown, then flies straight at the tap;
// touching a raised target scores a hit and bursts it into a puff of particles.
#include "platform/object.h"
#include "util/utils.h"

namespace wx {
class ParticleSystem;
class Rigidbody2D;
}  // namespace wx

namespace Wakamole {

class Controler;

class Ball : public wx::Component {
public:
    static inline wx::Ref<Controler> controller;

    wx::Ref<wx::ParticleSystem> particles;
    wx::Ref<wx::Rigidbody2D> body;
    // Kept for the scene's sake: a ball could shrink as it flies into the meadow.
    float minScale = 1, maxScale = 1, minY = 0, maxY = 0;

    void Throw(Quillon::Vector3 targetPosition);
    bool thrown() const { return thrown_; }

    void OnTriggerEnter2D(wx::Collider2D* other) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    bool thrown_ = false;
    bool burst_ = false;
};

}  // namespace Wakamole
