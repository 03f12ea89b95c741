#pragma once
// Keeps the anchors `distance` apart, or at most that far with maxDistanceOnly (a rope).
#include "platform/physics/joint2d.h"

namespace wx {

class DistanceJoint2D : public Joint2D {
public:
    float distance = 1;
    bool maxDistanceOnly = false;
    bool autoConfigureDistance = true;

    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b) override;
    void Apply(b2Joint* joint) override;
};

}  // namespace wx
