/*
 * Forwards calls on the component to its Box2D body, converting between degrees outside and
 * radians inside. Most calls go through Body(), which asks PhysicsSystem for a body if there is
 * none yet. While there is still none, velocities and forces wait in the pending fields and
 * placement goes straight to the transform. Moves toward a target are only noted here, while
 * direct placement changes transform and body together.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/inspector.h"
#include "platform/physics/physics_system.h"

namespace wx {

namespace {
b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(b2Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Torn down without OnDisable (never enabled): nothing may point back at us.
    if (registered_ || body_) PhysicsSystem::BodyDisabled(this);
}

// May create the body even from a const getter, hence the const_cast. The result can still be
// null, so callers need a fallback.
b2Body* Rigidbody2D::Body() const {
    return body_ ? body_ : PhysicsSystem::EnsureBody(const_cast<Rigidbody2D*>(this));
}

void Rigidbody2D::OnEnable() {
    PhysicsSystem::BodyEnabled(this);
}
void Rigidbody2D::OnDisable() {
    PhysicsSystem::BodyDisabled(this);
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = Body()) return V(b->GetLinearVelocity());
    return pendingVelocity_.value_or(Vec2{});
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (b2Body* b = Body()) {
        b->SetLinearVelocity(B2(v));
    } else {
        // A later call replaces the waiting velocity, whereas forces queue up one after another.
        pendingVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = Body()) return b->GetAngularVelocity() * kRad2Deg;
    return pendingAngularVelocity_.value_or(0.0f);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = Body()) {
        b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

// Reads body_ directly, so asking for the placement never creates a body; the transform answers
// until one exists.
Vec2 Rigidbody2D::position() const {
    if (body_) return V(body_->GetPosition());
    return transform().position();
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRad2Deg;
    return transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 world) {
    transform().SetPosition(world);
    if (b2Body* b = Body()) {
        b->SetTransform(B2(world), b->GetAngle());
        // SetTransform does not wake a body, so one asleep on a floor and moved into the air would
        // hang there without this.
        b->SetAwake(true);
        writtenBodyPosition_ = world;
        // Read back from the transform rather than copied from `world`, so it equals what a later
        // read of the transform gives.
        lastPosition_ = transform().position();
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(degrees);
    if (b2Body* b = Body()) {
        // Box2D takes radians: 90 degrees goes in as about 1.571. The body's own position is
        // passed back so that only the angle changes.
        b->SetTransform(b->GetPosition(), degrees * kDeg2Rad);
        b->SetAwake(true);
        writtenBodyAngle_ = degrees * kDeg2Rad;
        lastRotation_ = transform().rotation();
    }
}

void Rigidbody2D::MovePosition(Vec2 world) {
    if (!Body()) {
        transform().SetPosition(world);  // not in a world yet: nothing to push on the way
        return;
    }
    // Nothing moves yet. A second call before the target is used replaces the first.
    moveTarget_ = world;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!Body()) {
        transform().SetRotation(degrees);
        return;
    }
    moveRotationTarget_ = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) {
        pendingForces_.push_back({force, std::nullopt, 0, mode});
    } else if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once: 6 on a body of mass 2 adds 3. A force instead
        // acts over the step.
        b->ApplyLinearImpulseToCenter(B2(force), true);
    } else {
        b->ApplyForceToCenter(B2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) {
        pendingForces_.push_back({force, worldPoint, 0, mode});
    } else if (mode == ForceMode2D::Impulse) {
        b->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    } else {
        b->ApplyForce(B2(force), B2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Applying a torque wakes the body, so a zero torque would keep it from sleeping for no
    // effect.
    if (torque == 0) return;
    b2Body* b = Body();
    if (!b) {
        pendingForces_.push_back({{}, std::nullopt, torque, mode});
    } else if (mode == ForceMode2D::Impulse) {
        b->ApplyAngularImpulse(torque, true);
    } else {
        b->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body this is false, so IsAwake() is true.
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Body()) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (b2Body* b = Body()) b->SetAwake(false);
}

float Rigidbody2D::effectiveMass() const {
    return body_ ? body_->GetMass() : 0.0f;
}

void Rigidbody2D::Inspect(Inspector& ins) const {
    // Indexed by the enum's value, so the order must match RigidbodyType2D.
    static const char* kTypes[] = {"Dynamic", "Kinematic", "Static"};
    ins.Field("bodyType", kTypes[static_cast<int>(bodyType)]);
    ins.Field("mass", mass);
    ins.Field("gravityScale", gravityScale);
    ins.Field("simulated", simulated);
    Vec2 v = body_ ? V(body_->GetLinearVelocity()) : pendingVelocity_.value_or(Vec2{});
    ins.Field("velocity.x", v.x);
    ins.Field("velocity.y", v.y);
    ins.Field("sleeping", IsSleeping());
}

std::unique_ptr<Component> Rigidbody2D::Clone() const {
    // Only the settings are copied. Body, registration, waiting forces and move targets stay
    // behind, so the copy starts without a body.
    auto c = std::make_unique<Rigidbody2D>();
    c->bodyType = bodyType;
    c->mass = mass;
    c->useAutoMass = useAutoMass;
    c->gravityScale = gravityScale;
    c->drag = drag;
    c->angularDrag = angularDrag;
    c->fixedRotation = fixedRotation;
    c->simulated = simulated;
    return c;
}

}  // namespace wx
