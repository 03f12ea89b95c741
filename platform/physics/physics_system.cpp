/*
 * Keeps a Box2D world per scene in line with the components and writes simulated motion back to
 * their transforms. The engine's physics hook collects game time and spends it in fixed steps: run
 * the hooks, sync, turn move targets into velocities, step the worlds, write poses back, flush
 * trigger events. A sync goes from bodies to colliders, then mass and pending forces, then joints,
 * because each stage uses what the one before it made. The shared State holds bare pointers to
 * bodies and joints, so these have to sign off before they are destroyed.
 */
#include "platform/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/trigger_events.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace wx {

namespace {

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType B2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// The tolerance grows with the value, about 0.0001 near zero and 0.0101 at 100. Shapes are
// recomputed in body space on each sync, and rounding there must not cause fixtures to be rebuilt.
bool SameSignature(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-4f * (1 + std::fabs(a[i]))) return false;
    return true;
}

// Flattens what the fixtures depend on into one list of numbers; SyncCollider rebuilds them when
// this list changes. The corner count is included, so differently cut outlines do not pass for
// each other.
void BuildSignature(const Collider2D& c, const std::vector<ColliderShape>& shapes,
                    std::vector<float>& sig) {
    sig.clear();
    sig.insert(sig.end(), {c.isTrigger ? 1.0f : 0.0f, c.density, c.friction, c.bounciness});
    for (auto& s : shapes) {
        sig.insert(sig.end(), {s.circle ? 1.0f : 0.0f, s.center.x, s.center.y, s.radius,
                               static_cast<float>(s.points.size())});
        for (Vec2 p : s.points) sig.insert(sig.end(), {p.x, p.y});
    }
}

void CreateFixtures(ColliderRecord* rec, const Collider2D& c,
                    const std::vector<ColliderShape>& shapes) {
    for (auto& s : shapes) {
        b2FixtureDef def;
        b2CircleShape circle;
        b2PolygonShape poly;
        if (s.circle) {
            circle.m_p = B2(s.center);
            circle.m_radius = s.radius;
            def.shape = &circle;
        } else {
            // CreateFixture copies the shape, so these locals may die with the loop pass.
            b2Vec2 pts[b2_maxPolygonVertices];
            int32 n = 0;
            for (Vec2 p : s.points)
                if (n < b2_maxPolygonVertices) pts[n++] = B2(p);
            poly.Set(pts, n);
            def.shape = &poly;
        }
        def.density = std::max(0.0f, c.density);
        def.friction = std::max(0.0f, c.friction);
        def.restitution = std::max(0.0f, c.bounciness);
        def.isSensor = c.isTrigger;
        // Leads from a fixture back to its collider. The record must therefore keep its address
        // while the fixture lives, which the unique_ptr in State::records sees to.
        def.userData.pointer = reinterpret_cast<uintptr_t>(rec);
        rec->fixtures.push_back(rec->body->CreateFixture(&def));
    }
}

// The pose a body takes from a transform: placement and rotation, no scale.
Affine BodyPose(Vec2 p, float degrees) {
    // Box2D bodies have no scale; it ends up in the corners of the shapes instead.
    return Affine::TRS(p, degrees, {1, 1});
}

struct FixedHook {
    int id;
    // An empty weak_ptr also reads as expired, so this tells a hook that never had an owner from
    // one whose owner died.
    bool hasOwner;
    std::weak_ptr<char> owner;
    std::function<void(float)> fn;
};

struct State {
    bool installed = false;
    std::vector<std::unique_ptr<PhysicsWorld>> worlds;
    // By scene handle, with entries only for scenes given their own gravity; the others use the
    // default.
    std::unordered_map<int, Vec2> gravity;
    std::unordered_map<int, std::unique_ptr<ColliderRecord>> records;  // by collider id
    std::vector<Rigidbody2D*> bodies;
    std::vector<Joint2D*> joints;
    // Game time in seconds not yet spent on steps.
    double accumulator = 0;
    int64_t lastFrame = -1;
    std::vector<FixedHook> fixed;
    int nextFixed = 1;
    // Scratch space that SyncCollider refills for each collider; nothing in it carries over.
    std::vector<ColliderShape> shapes;
    std::vector<float> signature;
};

// Left to the OS at exit: components torn down by other statics' destructors still call in.
State& P() {
    static State* s = new State;
    return *s;
}

}  // namespace

// The helpers that reach into the components' physics state.
struct PhysicsInternals {
    static PhysicsWorld* FindWorld(int scene) {
        for (auto& w : P().worlds)
            if (w->scene == scene) return w.get();
        return nullptr;
    }

    // Finds the scene's world or makes it. Components keep pointers to the PhysicsWorld and Box2D
    // keeps one to its listener, so it lives behind a unique_ptr and does not move when the list
    // grows.
    static PhysicsWorld* World(int scene) {
        if (PhysicsWorld* w = FindWorld(scene)) return w;
        auto w = std::make_unique<PhysicsWorld>();
        w->scene = scene;
        w->world = std::make_unique<b2World>(B2(PhysicsSystem::GravityOf(scene)));
        w->world->SetContactListener(&w->listener);
        P().worlds.push_back(std::move(w));
        return P().worlds.back().get();
    }

    // A default body definition is a static body at the origin, made on first need as the fixed
    // end of joints without a connected body.
    static b2Body* Ground(PhysicsWorld* w) {
        if (!w->ground) {
            b2BodyDef def;
            w->ground = w->world->CreateBody(&def);
        }
        return w->ground;
    }

    // Does nothing but reset pointers when there is no live joint, so repeated calls do no harm.
    static void DestroyJoint(Joint2D* j) {
        if (j->joint_ && j->jointWorld_) j->jointWorld_->world->DestroyJoint(j->joint_);
        j->joint_ = nullptr;
        j->jointA_ = j->jointB_ = nullptr;
        j->jointWorld_ = nullptr;
    }

    // Takes a collider out of its world but keeps the record for reuse. A body made for this
    // collider alone is destroyed along with its fixtures; on a rigidbody's body only this
    // collider's fixtures go, and the mass has to be worked out again.
    static void ClearRecord(ColliderRecord* rec) {
        if (rec->body && rec->world) {
            if (rec->ownsBody) {
                rec->world->world->DestroyBody(rec->body);
            } else {
                for (b2Fixture* f : rec->fixtures) rec->body->DestroyFixture(f);
                if (Rigidbody2D* rb = rec->rigidbody.get()) rb->massDirty_ = true;
            }
        }
        rec->fixtures.clear();
        rec->body = nullptr;
        rec->ownsBody = false;
        rec->world = nullptr;
        rec->rigidbody = nullptr;
        rec->signature.clear();
    }

    // Makes the Box2D body from the component's present fields. The remembered poses start equal
    // to the transform, so the next sync sees no outside move and WriteBack stays quiet until the
    // body really moves. lastRotation_ is in degrees, writtenBodyAngle_ in radians.
    static void CreateBody(Rigidbody2D* rb, PhysicsWorld* w) {
        Vec2 p = rb->transform().position();
        float r = rb->transform().rotation();
        b2BodyDef def;
        def.type = B2Type(rb->bodyType);
        def.position = B2(p);
        def.angle = r * kDeg2Rad;
        def.fixedRotation = rb->fixedRotation;
        def.enabled = rb->simulated;
        def.gravityScale = rb->gravityScale;
        def.linearDamping = std::max(0.0f, rb->drag);
        def.angularDamping = std::max(0.0f, rb->angularDrag);
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        rb->body_ = w->world->CreateBody(&def);
        rb->world_ = w;
        rb->lastPosition_ = p;
        rb->lastRotation_ = r;
        rb->writtenBodyPosition_ = p;
        rb->writtenBodyAngle_ = def.angle;
        rb->appliedType_ = rb->bodyType;
        rb->appliedFixedRotation_ = rb->fixedRotation;
        rb->appliedSimulated_ = rb->simulated;
        // No fixtures exist yet, so the mass has to wait for ApplyMass.
        rb->massDirty_ = true;
    }

    // Joints and fixtures on the body go with it; their owners make them again when they can.
    static void DestroyBody(Rigidbody2D* rb) {
        b2Body* body = rb->body_;
        if (!body) return;
        // Box2D frees attached joints and fixtures together with the body, so every pointer to
        // them must be dropped before that.
        for (Joint2D* j : P().joints)
            if (j->joint_ && (j->jointA_ == body || j->jointB_ == body)) DestroyJoint(j);
        for (auto& [id, rec] : P().records)
            if (rec->body == body && !rec->ownsBody) {
                rec->fixtures.clear();
                rec->body = nullptr;
                rec->world = nullptr;
                rec->rigidbody = nullptr;
                rec->signature.clear();
            }
        rb->world_->world->DestroyBody(body);
        rb->body_ = nullptr;
        rb->world_ = nullptr;
    }

    // Brings the body in line with the component: the right world first, then an outside move of
    // the transform, then changed settings.
    static void SyncBody(Rigidbody2D* rb) {
        PhysicsWorld* w = World(rb->gameObject()->scene().handle());
        if (rb->body_ && rb->world_ != w) {
            // Moved to another scene: carry the motion over to the new world.
            b2Vec2 v = rb->body_->GetLinearVelocity();
            // Both velocities are read before DestroyBody, which leaves body_ null.
            float av = rb->body_->GetAngularVelocity();
            DestroyBody(rb);
            CreateBody(rb, w);
            rb->body_->SetLinearVelocity(v);
            rb->body_->SetAngularVelocity(av);
        }
        if (!rb->body_) {
            CreateBody(rb, w);
        } else {
            Vec2 p = rb->transform().position();
            float r = rb->transform().rotation();
            // Compares with the transform as last seen, not with the body. WriteBack records its
            // own results there, so only moves made by other code teleport the body.
            if (!(p == rb->lastPosition_) || r != rb->lastRotation_) {
                rb->body_->SetTransform(B2(p), r * kDeg2Rad);
                rb->body_->SetAwake(true);
                rb->lastPosition_ = p;
                rb->lastRotation_ = r;
                // Noting the pose just sent keeps WriteBack from echoing it to the transform if
                // the body stays put.
                rb->writtenBodyPosition_ = p;
                rb->writtenBodyAngle_ = r * kDeg2Rad;
            }
        }
        b2Body* b = rb->body_;
        // Changing the type or fixed rotation makes Box2D recompute the mass from the fixtures,
        // which loses a mass set by hand; the dirty flag brings it back.
        if (rb->bodyType != rb->appliedType_) {
            b->SetType(B2Type(rb->bodyType));
            rb->appliedType_ = rb->bodyType;
            rb->massDirty_ = true;
        }
        if (rb->fixedRotation != rb->appliedFixedRotation_) {
            b->SetFixedRotation(rb->fixedRotation);
            rb->appliedFixedRotation_ = rb->fixedRotation;
            rb->massDirty_ = true;
        }
        if (rb->simulated != rb->appliedSimulated_) {
            b->SetEnabled(rb->simulated);
            rb->appliedSimulated_ = rb->simulated;
        }
        // Compared with what ApplyMass last used, so a plain write to either field is noticed
        // here.
        if (rb->mass != rb->appliedMass_ || rb->useAutoMass != rb->appliedAutoMass_)
            rb->massDirty_ = true;
        b->SetGravityScale(rb->gravityScale);
        b->SetLinearDamping(std::max(0.0f, rb->drag));
        b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
    }

    // Scales the body to the wanted mass and keeps the way it is spread. Box2D gives inertia about
    // the body's origin, so the part due to the centre's offset is taken off, the rest scaled, and
    // the offset part added again. With mass 2, inertia 10, a centre at distance 1 and a wanted
    // mass of 4: (10 - 2) * 2 = 16, then 16 + 4 = 20.
    static void ApplyMass(Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        rb->massDirty_ = false;
        rb->appliedMass_ = rb->mass;
        rb->appliedAutoMass_ = rb->useAutoMass;
        if (!b) return;
        // Restores the mass that follows from fixture densities, the base for the scaling below
        // and the final result with auto mass.
        b->ResetMassData();
        if (b->GetType() != b2_dynamicBody || rb->useAutoMass) return;
        b2MassData md;
        b->GetMassData(&md);
        // Zero and negative masses are raised to 0.0001.
        float m = std::max(rb->mass, 1e-4f);
        float c2 = b2Dot(md.center, md.center);
        if (b->GetFixtureList() && md.mass > 0) {
            float iCenter = (md.I - md.mass * c2) * (m / md.mass);
            md.I = iCenter + m * c2;
        } else {
            md.center.SetZero();
            md.I = 0.1f * m;  // no shape: turn like a small disc rather than not at all
        }
        md.mass = m;
        b->SetMassData(&md);
    }

    // Hands over what was asked for before the body existed. Velocities come first, because
    // setting them after the impulses would wipe those out.
    static void ApplyPending(Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        if (!b) return;
        if (rb->pendingVelocity_) b->SetLinearVelocity(B2(*rb->pendingVelocity_));
        if (rb->pendingAngularVelocity_)
            b->SetAngularVelocity(*rb->pendingAngularVelocity_ * kDeg2Rad);
        rb->pendingVelocity_.reset();
        rb->pendingAngularVelocity_.reset();
        // Taken out of the member first, so that anything queued during the calls cannot disturb
        // the loop.
        auto forces = std::move(rb->pendingForces_);
        rb->pendingForces_.clear();
        for (auto& f : forces) {
            // An entry with a torque is treated as torque only; its force is not looked at.
            if (f.torque != 0) {
                rb->AddTorque(f.torque, f.mode);
            } else if (f.point) {
                rb->AddForceAtPosition(f.force, *f.point, f.mode);
            } else {
                rb->AddForce(f.force, f.mode);
            }
        }
    }

    // Makes sure the collider's fixtures sit on the right body with the right shape, and rebuilds
    // them only if something they depend on has changed.
    static void SyncCollider(Collider2D* c) {
        State& s = P();
        auto* rec = static_cast<ColliderRecord*>(c->physicsData);
        if (!rec) {
            auto owned = std::make_unique<ColliderRecord>();
            rec = owned.get();
            rec->collider = c;
            s.records[c->GetInstanceID()] = std::move(owned);
            // The map owns the record; the collider holds a plain pointer that ColliderDisabled
            // clears.
            c->physicsData = rec;
        }
        Rigidbody2D* rb = c->attachedRigidbody();
        // While its rigidbody has no usable body the collider has no shapes at all, rather than
        // turning into a static one.
        if (rb && (!rb->registered_ || !rb->isActiveAndEnabled() || !rb->body_)) {
            ClearRecord(rec);
            return;
        }
        Vec2 pos;
        float rot;
        PhysicsWorld* w;
        if (rb) {
            // The pose the body was last synced to, so the shapes are placed relative to where the
            // body really is.
            pos = rb->lastPosition_;
            rot = rb->lastRotation_;
            w = rb->world_;
        } else {
            pos = c->transform().position();
            rot = c->transform().rotation();
            w = World(c->gameObject()->scene().handle());
        }
        // From the collider's space to the world, then into the body's space. With an unrotated
        // body at x = 5 and the collider's object at x = 7, the shapes sit at x = 2. The object's
        // scale stays in the matrix and so reaches the corners.
        Affine toBody = BodyPose(pos, rot).Inverse() * c->transform().localToWorld();
        s.shapes.clear();
        BuildColliderShapes(*c, toBody, s.shapes);
        BuildSignature(*c, s.shapes, s.signature);
        // World, rigidbody, body and signature must all match; a collider without a rigidbody must
        // also still own its body.
        bool same = rec->world == w && rec->rigidbody.get() == rb &&
                    (rb ? rec->body == rb->body_ : (rec->ownsBody && rec->body)) &&
                    SameSignature(rec->signature, s.signature);
        if (!same) {
            ClearRecord(rec);
            rec->world = w;
            rec->rigidbody = rb;
            if (rb) {
                rec->body = rb->body_;
                // Added fixtures change the mass, which Sync applies after all colliders are done.
                rb->massDirty_ = true;
            } else {
                // The default type is static, which is what a collider without a rigidbody gets.
                b2BodyDef def;
                def.position = B2(pos);
                def.angle = rot * kDeg2Rad;
                rec->body = w->world->CreateBody(&def);
                rec->ownsBody = true;
                rec->lastPosition = pos;
                rec->lastRotation = rot;
            }
            CreateFixtures(rec, *c, s.shapes);
            rec->signature = s.signature;
        } else if (!rb && (!(pos == rec->lastPosition) || rot != rec->lastRotation)) {
            // Shape unchanged, so moving the static body is enough and the fixtures stay.
            rec->body->SetTransform(B2(pos), rot * kDeg2Rad);
            rec->lastPosition = pos;
            rec->lastRotation = rot;
        }
    }

    // Makes, replaces or drops the Box2D joint to suit the two bodies as they are now, then passes
    // the fields on.
    static void SyncJoint(Joint2D* j) {
        Rigidbody2D* a = j->gameObject()->GetComponent<Rigidbody2D>();
        Rigidbody2D* b = j->connectedBody.get();
        b2Body* ba = (a && a->registered_) ? a->body_ : nullptr;
        PhysicsWorld* w = ba ? a->world_ : nullptr;
        b2Body* bb = nullptr;
        if (b) {
            // Remembered for good, so that a connected body destroyed later does not look like a
            // joint meant for the world.
            j->hadConnectedBody_ = true;
            // Box2D can only join bodies of the same world; with the two in different scenes the
            // joint waits.
            if (b->registered_ && b->body_ && b->world_ == w) bb = b->body_;
        } else if (w && !j->hadConnectedBody_) {
            bb = Ground(w);
        }
        bool ok = ba && bb && ba != bb;
        // A body made anew has another address, so a joint to the old one is replaced.
        if (j->joint_ && (!ok || j->jointA_ != ba || j->jointB_ != bb)) DestroyJoint(j);
        if (!j->joint_ && ok) {
            j->joint_ = j->Create(*w->world, ba, bb);
            j->jointA_ = ba;
            j->jointB_ = bb;
            j->jointWorld_ = w;
            ba->SetAwake(true);  // a new constraint acts on bodies that had come to rest
            bb->SetAwake(true);
        }
        if (j->joint_) j->Apply(j->joint_);
    }

    // Worlds of scenes that are gone. Anything still in them belonged to objects that went
    // with the scene.
    static void DropDeadWorlds() {
        State& s = P();
        for (size_t i = 0; i < s.worlds.size();) {
            PhysicsWorld* w = s.worlds[i].get();
            if (Scene(w->scene).IsValid()) {
                // The index moves on only when a world is kept; an erase brings the next one to
                // the same place.
                ++i;
                continue;
            }
            // Destroying the world frees everything inside it, so pointers into it are cleared
            // rather than destroyed one by one.
            for (Joint2D* j : s.joints)
                if (j->jointWorld_ == w) {
                    j->joint_ = nullptr;
                    j->jointA_ = j->jointB_ = nullptr;
                    j->jointWorld_ = nullptr;
                }
            for (Rigidbody2D* rb : s.bodies)
                if (rb->world_ == w) {
                    rb->body_ = nullptr;
                    rb->world_ = nullptr;
                }
            for (auto& [id, rec] : s.records)
                if (rec->world == w) {
                    rec->fixtures.clear();
                    rec->body = nullptr;
                    rec->ownsBody = false;
                    rec->world = nullptr;
                    rec->signature.clear();
                }
            TriggerEvents::ForgetPairsOutsideWorlds();
            s.gravity.erase(w->scene);
            s.worlds.erase(s.worlds.begin() + static_cast<long>(i));
        }
    }

    static void RunFixedUpdates(float dt) {
        State& s = P();
        std::erase_if(s.fixed, [](const FixedHook& h) { return h.hasOwner && h.owner.expired(); });
        // Hooks may add or remove hooks while they run, so the loop goes by a copied list of ids
        // and looks each one up again. A removed hook is skipped, as is one whose owner has just
        // died, and a hook added now waits for the next step.
        std::vector<int> ids;
        for (auto& h : s.fixed) ids.push_back(h.id);
        for (int id : ids) {
            auto it = std::find_if(s.fixed.begin(), s.fixed.end(),
                                   [id](const FixedHook& h) { return h.id == id; });
            if (it == s.fixed.end() || (it->hasOwner && it->owner.expired())) continue;
            auto fn = it->fn;  // the hook may remove itself
            fn(dt);
        }
    }
};

// PhysicsSystem ----------------------------------------------------------------------------

void PhysicsSystem::EnsureInstalled() {
    State& s = P();
    if (s.installed) return;
    s.installed = true;
    Engine::AddPhysicsStep([](double dt) { PhysicsSystem::StepFrame(dt); });
}

// Spends game time in steps of a fixed length and keeps the rest for the next frame: with steps of
// 0.02, a frame of 0.05 takes two steps and keeps 0.01.
void PhysicsSystem::StepFrame(double gameDelta) {
    State& s = P();
    if (Time::frameCount() < s.lastFrame) s.accumulator = 0;  // the clock was reset
    s.lastFrame = Time::frameCount();
    double h = std::max(1e-4f, Physics2D::fixedDeltaTime);
    s.accumulator += std::max(0.0, gameDelta);
    int n = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair short of a full one.
    while (s.accumulator >= h - 1e-6 && n < std::max(1, Physics2D::maxStepsPerFrame)) {
        Step(static_cast<float>(h));
        s.accumulator -= h;
        ++n;
    }
    // Once the step limit is hit, whole steps are dropped but the part of a step is kept: 0.13
    // seconds with four steps of 0.02 leaves 0.05, cut to 0.01.
    if (s.accumulator >= h) s.accumulator = std::fmod(s.accumulator, h);
    // The tolerance above can leave a tiny negative rest.
    if (s.accumulator < 0) s.accumulator = 0;
    // Steps sync on their own; a frame without one still has to show new and moved objects to the
    // worlds.
    if (n == 0) Sync();
}

void PhysicsSystem::Step(float dt) {
    State& s = P();
    // Ahead of the sync, so that what the hooks change on the components is picked up for this
    // very step.
    PhysicsInternals::RunFixedUpdates(dt);
    Sync();
    for (Rigidbody2D* rb : s.bodies) {
        b2Body* b = rb->body_;
        if (!b || (!rb->moveTarget_ && !rb->moveRotationTarget_)) continue;
        // Kept to be put back after the step, so a move leaves no extra speed behind.
        rb->velocityBeforeMove_ = V(b->GetLinearVelocity());
        rb->angularBeforeMove_ = b->GetAngularVelocity();
        // The speed that covers the gap in just this step: from x = 1 to x = 2 in 0.02 seconds is
        // 50 per second. Going by velocity lets the body meet contacts on the way, which a
        // teleport would not.
        if (rb->moveTarget_)
            b->SetLinearVelocity(B2((*rb->moveTarget_ - V(b->GetPosition())) / dt));
        if (rb->moveRotationTarget_)
            b->SetAngularVelocity((*rb->moveRotationTarget_ * kDeg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
        rb->moveTarget_.reset();
        rb->moveRotationTarget_.reset();
        rb->moving_ = true;
    }
    for (auto& w : s.worlds)
        w->world->Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    for (Rigidbody2D* rb : s.bodies) {
        if (!rb->body_) continue;
        if (rb->moving_) {
            rb->body_->SetLinearVelocity(B2(rb->velocityBeforeMove_));
            rb->body_->SetAngularVelocity(rb->angularBeforeMove_);
            rb->moving_ = false;
        }
        WriteBack(rb);
    }
    // After the loop above, so the transforms already hold the new poses.
    TriggerEvents::Flush();
}

void PhysicsSystem::Sync() {
    State& s = P();
    for (size_t i = 0; i < s.bodies.size(); ++i) PhysicsInternals::SyncBody(s.bodies[i]);
    for (Collider2D* c : Collider2D::all()) PhysicsInternals::SyncCollider(c);
    // Mass needs the fixtures made just above, and pending impulses need the mass to give the
    // right change of speed.
    for (Rigidbody2D* rb : s.bodies) {
        if (rb->massDirty_) PhysicsInternals::ApplyMass(rb);
        if (rb->pendingVelocity_ || rb->pendingAngularVelocity_ || !rb->pendingForces_.empty())
            PhysicsInternals::ApplyPending(rb);
    }
    // Only now does each registered body exist in its world, so both ends can be found.
    for (Joint2D* j : s.joints) PhysicsInternals::SyncJoint(j);
    PhysicsInternals::DropDeadWorlds();
}

// Copies a simulated pose to the transform. Static bodies are left out, since the step does not
// move them.
void PhysicsSystem::WriteBack(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody) return;
    Vec2 p = V(b->GetPosition());
    float a = b->GetAngle();
    // A body at rest leaves its transform untouched, so no rounding creeps in.
    if (p == rb->writtenBodyPosition_ && a == rb->writtenBodyAngle_) return;
    rb->transform().SetPosition(p);
    rb->transform().SetRotation(a * kRad2Deg);
    rb->writtenBodyPosition_ = p;
    rb->writtenBodyAngle_ = a;
    // Read back instead of taken from p and a: the transform may return slightly different
    // numbers, and SyncBody would take the difference for an outside move.
    rb->lastPosition_ = rb->transform().position();
    rb->lastRotation_ = rb->transform().rotation();
}

// Only registers; the Box2D body comes with the next sync or with EnsureBody.
void PhysicsSystem::BodyEnabled(Rigidbody2D* rb) {
    EnsureInstalled();
    if (rb->registered_) return;
    rb->registered_ = true;
    P().bodies.push_back(rb);
}

void PhysicsSystem::BodyDisabled(Rigidbody2D* rb) {
    if (!rb->registered_ && !rb->body_) return;
    rb->registered_ = false;
    std::erase(P().bodies, rb);
    PhysicsInternals::DestroyBody(rb);
    rb->pendingVelocity_.reset();
    rb->pendingAngularVelocity_.reset();
    rb->pendingForces_.clear();
    rb->moveTarget_.reset();
    rb->moveRotationTarget_.reset();
    // Destroying the body ends its contacts, and the events from that go out now instead of after
    // the next step.
    TriggerEvents::Flush();
}

void PhysicsSystem::ColliderDisabled(Collider2D* c) {
    auto* rec = static_cast<ColliderRecord*>(c->physicsData);
    if (!rec) return;
    // Has to come before the erase below, which frees the record.
    PhysicsInternals::ClearRecord(rec);
    c->physicsData = nullptr;
    P().records.erase(c->GetInstanceID());
    TriggerEvents::Flush();
}

void PhysicsSystem::JointEnabled(Joint2D* j) {
    EnsureInstalled();
    if (std::find(P().joints.begin(), P().joints.end(), j) == P().joints.end())
        P().joints.push_back(j);
}

// Also called from the destructor, so it has to cope with a joint that is not registered or was
// already let go.
void PhysicsSystem::JointDisabled(Joint2D* j) {
    PhysicsInternals::DestroyJoint(j);
    std::erase(P().joints, j);
}

// Gives the body at once, for callers that cannot wait for the next sync, or null while the
// component is not registered or not active.
b2Body* PhysicsSystem::EnsureBody(Rigidbody2D* rb) {
    if (rb->body_) return rb->body_;
    if (!rb->registered_ || !rb->isActiveAndEnabled()) return nullptr;
    PhysicsInternals::SyncBody(rb);
    // Its shapes now, so that mass and impulses are right from the first call.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->attachedRigidbody() == rb &&
            std::find(Collider2D::all().begin(), Collider2D::all().end(), c) !=
                Collider2D::all().end())
            PhysicsInternals::SyncCollider(c);
    // Same order as in Sync: shapes, mass, then what was pending.
    PhysicsInternals::ApplyMass(rb);
    PhysicsInternals::ApplyPending(rb);
    return rb->body_;
}

Collider2D* PhysicsSystem::ColliderOf(const b2Fixture* f) {
    ColliderRecord* r = f ? RecordOf(f) : nullptr;
    return r ? r->collider.get() : nullptr;
}

int PhysicsSystem::WorldCount() {
    return static_cast<int>(P().worlds.size());
}

b2World* PhysicsSystem::WorldAt(int i) {
    // An index out of range throws.
    return P().worlds.at(static_cast<size_t>(i))->world.get();
}

b2World* PhysicsSystem::WorldOf(int sceneHandle, bool create) {
    PhysicsWorld* w =
        create ? PhysicsInternals::World(sceneHandle) : PhysicsInternals::FindWorld(sceneHandle);
    return w ? w->world.get() : nullptr;
}

Vec2 PhysicsSystem::GravityOf(int sceneHandle) {
    auto it = P().gravity.find(sceneHandle);
    return it != P().gravity.end() ? it->second : Physics2D::defaultGravity;
}

void PhysicsSystem::SetGravityOf(int sceneHandle, Vec2 g) {
    // Stored even when the scene has no world yet; World reads it on creation.
    P().gravity[sceneHandle] = g;
    if (PhysicsWorld* w = PhysicsInternals::FindWorld(sceneHandle)) w->world->SetGravity(B2(g));
}

int PhysicsSystem::AddFixedUpdate(const Object* owner, std::function<void(float)> fn) {
    EnsureInstalled();
    State& s = P();
    FixedHook h{s.nextFixed++, owner != nullptr, {}, std::move(fn)};
    // Held weakly, so the hook does not keep the owner's token alive and is dropped once that
    // expires.
    if (owner) h.owner = owner->LifeToken();
    s.fixed.push_back(std::move(h));
    return s.fixed.back().id;
}

void PhysicsSystem::RemoveFixedUpdate(int id) {
    // An unknown id changes nothing.
    std::erase_if(P().fixed, [id](const FixedHook& h) { return h.id == id; });
}

void PhysicsSystem::ApplyPending(Rigidbody2D* rb) {
    PhysicsInternals::ApplyPending(rb);
}

}  // namespace wx
