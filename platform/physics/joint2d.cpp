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
