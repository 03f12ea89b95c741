#pragma once
// Internal to the runtime: the Box2D worlds behind the physics components. Components tell it
// when they switch off; everything else is brought in line before each step (Sync), so
// objects may be made, moved, re-parented or moved between scenes freely between steps.
#include <functional>

#include "platform/math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace wx {

class Collider2D;
class Joint2D;
class Object;
class Rigidbody2D;
struct PhysicsWorld;

class PhysicsSystem {
public:
    // Hooks the fixed step into the frame (once per process).
    static void EnsureInstalled();
    static void StepFrame(double gameDelta);
    static void Step(float dt);
    static void Sync();

    static void BodyEnabled(Rigidbody2D* rb);
    static void BodyDisabled(Rigidbody2D* rb);
    static void ColliderDisabled(Collider2D* c);
    static void JointEnabled(Joint2D* j);
    static void JointDisabled(Joint2D* j);

    // Makes the body of an enabled component now, if it can (null otherwise).
    static b2Body* EnsureBody(Rigidbody2D* rb);
    // Replays what was asked of a body before it existed.
    static void ApplyPending(Rigidbody2D* rb);
    // Writes the body's placement to its transform.
    static void WriteBack(Rigidbody2D* rb);

    static Collider2D* ColliderOf(const b2Fixture* f);
    // The worlds of loaded scenes, oldest first.
    static int WorldCount();
    static b2World* WorldAt(int i);
    static b2World* WorldOf(int sceneHandle, bool create);
    static Vec2 GravityOf(int sceneHandle);
    static void SetGravityOf(int sceneHandle, Vec2 g);
    static int AddFixedUpdate(const Object* owner, std::function<void(float)> fn);
    static void RemoveFixedUpdate(int id);
};

}  // namespace wx
