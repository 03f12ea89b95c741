#pragma once
// A body of the 2D physics world, on the object whose transform it drives. Colliders on the
// object and below (down to the next body) are its shapes.
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

class b2Body;

namespace wx {

struct PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // With useAutoMass off the body weighs `mass` whatever its shapes; on, their densities count.
    float mass = 1;
    bool useAutoMass = false;
    float gravityScale = 1;
    float drag = 0;  // linear damping
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    // Off: the body stays where it is and takes part in nothing (contacts end).
    bool simulated = true;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // World placement of the body; setting it moves the transform at once.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    // Reach the placement over the next physics step, pushing what is in the way.
    void MovePosition(Vec2 world);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();
    // The mass the world uses (after useAutoMass), 0 before the body exists or when static.
    float effectiveMass() const;

    ~Rigidbody2D() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    friend class PhysicsSystem;
    friend struct PhysicsInternals;
    struct PendingForce {
        Vec2 force;
        std::optional<Vec2> point;
        float torque = 0;
        ForceMode2D mode = ForceMode2D::Force;
    };
    // The body, once the world has made it; calls before that are kept and replayed.
    b2Body* Body() const;

    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Vec2 lastPosition_{};  // the transform's placement as the world last left it
    float lastRotation_ = 0;
    Vec2 writtenBodyPosition_{};  // the body's placement when it last moved the transform
    float writtenBodyAngle_ = 0;
    bool registered_ = false;
    bool massDirty_ = true;
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    bool appliedFixedRotation_ = false;
    bool appliedSimulated_ = true;
    float appliedMass_ = 0;
    bool appliedAutoMass_ = false;
    std::optional<Vec2> pendingVelocity_;
    std::optional<float> pendingAngularVelocity_;
    std::vector<PendingForce> pendingForces_;
    std::optional<Vec2> moveTarget_;
    std::optional<float> moveRotationTarget_;
    Vec2 velocityBeforeMove_{};
    float angularBeforeMove_ = 0;
    bool moving_ = false;
};

}  // namespace wx
