#pragma once
// Internal to the runtime: what the physics keeps per scene and per collider.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/collider.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/trigger_events.h"

namespace wx {

struct PhysicsWorld;

// What the world holds for one enabled collider.
struct ColliderRecord {
    Ref<Collider2D> collider;
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    bool ownsBody = false;  // a static body of its own: the collider has no rigidbody
    Ref<Rigidbody2D> rigidbody;
    std::vector<b2Fixture*> fixtures;
    std::vector<float> signature;  // the shapes and surface the fixtures were made from
    Vec2 lastPosition{};
    float lastRotation = 0;
};

inline ColliderRecord* RecordOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Only records: handlers run after the step, when the world may be changed.
class ContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override { TriggerEvents::Note(c, +1); }
    void EndContact(b2Contact* c) override { TriggerEvents::Note(c, -1); }
};

struct PhysicsWorld {
    int scene = 0;
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;  // the fixed end of joints without a connected body
    ContactListener listener;
};

}  // namespace wx
