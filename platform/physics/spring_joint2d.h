#pragma once
// Pulls the body toward a point of the connected body like a spring of rest length `distance`.
#include "platform/physics/joint2d.h"

namespace wx {

class SpringJoint2D : public Joint2D {
public:
    float distance = 0.005f;
    float frequency = 1;  // oscillations per second; 0 holds the distance rigidly
    float dampingRatio = 0;
    // Takes the anchors' distance when the joint is made.
    bool autoConfigureDistance = true;

    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b) override;
    void Apply(b2Joint* joint) override;
};

}  // namespace wx
