/*
 * Holds two anchors at a set distance, or lets them come closer, by setting the limits of a Box2D
 * distance joint from the fields whenever Apply runs.
 */
#include "platform/physics/distance_joint2d.h"

#include <box2d/box2d.h>

#include "platform/inspector.h"

namespace wx {

b2Joint* DistanceJoint2D::Create(b2World& world, b2Body* a, b2Body* b) {
    // `distance` goes by reference, so auto-configuring overwrites the field.
    return CreateDistanceJoint(world, a, b, distance, autoConfigureDistance);
}

void DistanceJoint2D::Apply(b2Joint* joint) {
    float d = std::max(distance, b2_linearSlop);
    static_cast<b2DistanceJoint*>(joint)->SetLength(d);
    // Equal limits make a rod; a minimum at the slop leaves only the upper limit felt.
    HoldLength(joint, maxDistanceOnly ? b2_linearSlop : d, d);
}

void DistanceJoint2D::Inspect(Inspector& ins) const {
    Joint2D::Inspect(ins);
    ins.Field("distance", distance);
    ins.Field("maxDistanceOnly", maxDistanceOnly);
}

std::unique_ptr<Component> DistanceJoint2D::Clone() const {
    auto c = std::make_unique<DistanceJoint2D>();
    CopyJointFields(*c);
    c->distance = distance;
    c->maxDistanceOnly = maxDistanceOnly;
    c->autoConfigureDistance = autoConfigureDistance;
    return c;
}

}  // namespace wx
