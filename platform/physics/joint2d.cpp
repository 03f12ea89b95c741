/*
 * Holds what joint kinds share: registration with the physics system, world-space anchors, field
 * copying and a distance joint kept between two lengths. Enabling only registers the joint; its
 * Box2D counterpart is made through Create during a later sync, once both bodies exist.
 */
#include "platform/physics/joint2d.h"

#include <box2d/box2d.h>

#include "platform/inspector.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace wx {

// Torn down without OnDisable (never enabled): the world must not keep us.
Joint2D::~Joint2D() {
    PhysicsSystem::JointDisabled(this);
}

void Joint2D::OnEnable() {
    PhysicsSystem::JointEnabled(this);
}
void Joint2D::OnDisable() {
    PhysicsSystem::JointDisabled(this);
}

void Joint2D::Inspect(Inspector& ins) const {
    ins.Field("connected", connectedBody ? connectedBody->gameObject()->Path() : std::string());
    ins.Field("active", joint_ != nullptr);
}

b2Joint* Joint2D::CreateDistanceJoint(b2World& world, b2Body* a, b2Body* b, float& distance,
                                      bool autoConfigure) {
    Vec2 pa = WorldAnchorA(a), pb = WorldAnchorB(b);
    if (autoConfigure) distance = Vec2::Distance(pa, pb);
    b2DistanceJointDef def;
    // Initialize takes world points and stores them relative to each body.
    def.Initialize(a, b, {pa.x, pa.y}, {pb.x, pb.y});
    def.collideConnected = enableCollision;
    b2Joint* j = world.CreateJoint(&def);
    Apply(j);
    return j;
}

void Joint2D::HoldLength(b2Joint* joint, float min, float max) {
    auto* j = static_cast<b2DistanceJoint*>(joint);
    j->SetMinLength(b2_linearSlop);  // Box2D clamps each limit by the other
    // With the minimum lowered first the maximum is free to shrink: going from 5..5 to 2..2 it
    // would otherwise stay at 5.
    j->SetMaxLength(max);
    j->SetMinLength(min);
    j->SetStiffness(0);
    j->SetDamping(0);
}

// The Box2D joint and body pointers stay behind, so a copy never shares a live joint.
void Joint2D::CopyJointFields(Joint2D& to) const {
    to.connectedBody = connectedBody;
    to.anchor = anchor;
    to.connectedAnchor = connectedAnchor;
    to.enableCollision = enableCollision;
}

Vec2 Joint2D::WorldAnchorA(b2Body* a) const {
    b2Vec2 p = a->GetWorldPoint({anchor.x, anchor.y});
    return {p.x, p.y};
}

Vec2 Joint2D::WorldAnchorB(b2Body* b) const {
    // Without a connected body the anchor is a point of the world itself.
    if (!connectedBody) return connectedAnchor;
    b2Vec2 p = b->GetWorldPoint({connectedAnchor.x, connectedAnchor.y});
    return {p.x, p.y};
}

}  // namespace wx
