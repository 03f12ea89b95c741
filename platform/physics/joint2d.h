#pragma once
// A constraint between the body on this object and `connectedBody` (or a fixed point of the
// world when that is empty). Disabled joints let their bodies go.
#include "platform/math.h"
#include "platform/object.h"

class b2Body;
class b2Joint;
class b2World;

namespace wx {

class Rigidbody2D;
struct PhysicsWorld;

class Joint2D : public Component {
public:
    // Empty: the joint holds to a point of the world. Once it has held a body, losing that
    // body (destroyed) lets go instead of snapping to the world.
    Ref<Rigidbody2D> connectedBody;
    Vec2 anchor{0, 0};           // on this body, in its local space
    Vec2 connectedAnchor{0, 0};  // on the connected body (or in the world without one)
    bool enableCollision = false;

    ~Joint2D() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& ins) const override;

protected:
    friend class PhysicsSystem;
    friend struct PhysicsInternals;
    // Makes the Box2D joint between the two bodies (b is the world's fixed body when there is
    // no connected body).
    virtual b2Joint* Create(b2World& world, b2Body* a, b2Body* b) = 0;
    // Brings a live joint in line with the fields (runs before every step).
    virtual void Apply(b2Joint* joint) = 0;
    void CopyJointFields(Joint2D& to) const;
    // Where the two anchors are now, in world space.
    Vec2 WorldAnchorA(b2Body* a) const;
    Vec2 WorldAnchorB(b2Body* b) const;
    // The Box2D distance joint both the spring and the rope are made of; with
    // `autoConfigure`, `distance` first takes the anchors' distance now.
    b2Joint* CreateDistanceJoint(b2World& world, b2Body* a, b2Body* b, float& distance,
                                 bool autoConfigure);
    // Holds a distance joint between `min` and `max` with no spring in it.
    static void HoldLength(b2Joint* joint, float min, float max);

    b2Joint* joint_ = nullptr;
    b2Body* jointA_ = nullptr;
    b2Body* jointB_ = nullptr;
    PhysicsWorld* jointWorld_ = nullptr;
    bool hadConnectedBody_ = false;
};

}  // namespace wx
