/*
 * Implements the spring as a Box2D distance joint: Create makes it between the two bodies, and
 * Apply writes the current settings into it, as a soft spring or a rigid hold depending on
 * frequency.
 */
#include "platform/physics/spring_joint2d.h"

#include <box2d/box2d.h>

#include "platform/inspector.h"

namespace wx {

b2Joint* SpringJoint2D::Create(b2World& world, b2Body* a, b2Body* b) {
    return CreateDistanceJoint(world, a, b, distance, autoConfigureDistance);
}

void SpringJoint2D::Apply(b2Joint* joint) {
    auto* j = static_cast<b2DistanceJoint*>(joint);
    // Keeps the rest length from reaching zero, where the joint would have no direction; a
    // distance of 0 becomes b2_linearSlop.
    float rest = std::max(distance, b2_linearSlop);
    j->SetLength(rest);
    if (frequency > 0) {
        // A free spring: no hard limits, stiffness from the bodies' masses.
        j->SetMinLength(0);
        j->SetMaxLength(b2_maxFloat);
        float stiffness = 0, damping = 0;
        // Stiffness grows with mass and with frequency squared, so it must be computed again when
        // either changes. Two bodies of mass 2 act as a mass of 1, which at frequency 1 gives
        // about 39.5. A negative ratio would feed energy in, so it counts as 0.
        b2LinearStiffness(stiffness, damping, frequency, std::max(0.0f, dampingRatio),
                          j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
    } else {
        HoldLength(j, rest, rest);
    }
}

void SpringJoint2D::Inspect(Inspector& ins) const {
    Joint2D::Inspect(ins);
    ins.Field("distance", distance);
    ins.Field("frequency", frequency);
    ins.Field("dampingRatio", dampingRatio);
}

std::unique_ptr<Component> SpringJoint2D::Clone() const {
    auto c = std::make_unique<SpringJoint2D>();
    CopyJointFields(*c);
    c->distance = distance;
    c->frequency = frequency;
    c->dampingRatio = dampingRatio;
    c->autoConfigureDistance = autoConfigureDistance;
    return c;
}

}  // namespace wx
