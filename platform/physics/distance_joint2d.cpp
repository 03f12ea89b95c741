#include "platform/physics/distance_joint2d.h"

#include <box2d/box2d.h>

#include "platform/inspector.h"

namespace wx {

b2Joint* DistanceJoint2D::Create(b2World& world, b2Body* a, b2Body* b) {
    Vec2 pa = WorldAnchorA(a), pb = WorldAnchorB(b);
    if (autoConfigureDistance) distance = Vec2::Distance(pa, pb);
    b2DistanceJointDef def;
    def.Initialize(a, b, {pa.x, pa.y}, {pb.x, pb.y});
    def.collideConnected = enableCollision;
    auto* j = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
    Apply(j);
    return j;
}

void DistanceJoint2D::Apply(b2Joint* joint) {
    auto* j = static_cast<b2DistanceJoint*>(joint);
    float d = std::max(distance, b2_linearSlop);
    j->SetLength(d);
    j->SetMinLength(b2_linearSlop);  // Box2D clamps each limit by the other
    j->SetMaxLength(d);
    j->SetMinLength(maxDistanceOnly ? b2_linearSlop : d);
    j->SetStiffness(0);
    j->SetDamping(0);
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
