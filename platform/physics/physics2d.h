#pragma once
// The 2D physics settings and queries. Each scene has its own world; the worlds step together
// at a fixed rate in game time, and queries look into every loaded scene's world.
#include <functional>
#include <limits>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace wx {

class Collider2D;
class Object;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // Seconds of game time per step, and the most steps one frame may take (a slow frame
    // drops the rest rather than falling further behind).
    static inline float fixedDeltaTime = 0.02f;
    static inline int maxStepsPerFrame = 4;
    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;
    // Gravity of worlds whose scene sets none.
    static inline Vec2 defaultGravity{0, -9.81f};
    static inline bool queriesHitTriggers = true;

    static Vec2 gravity(Scene scene);
    static void SetGravity(Scene scene, Vec2 g);
    // The scene being built, else the active one (as for new objects).
    static Vec2 gravity() { return gravity(SceneManager::CreationScene()); }
    static void SetGravity(Vec2 g) { SetGravity(SceneManager::CreationScene(), g); }

    static Collider2D* OverlapPoint(Vec2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
    static Collider2D* OverlapCircle(Vec2 center, float radius);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
    // The nearest shape along the ray (direction need not be unit length).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    // Runs before every physics step with the step's seconds, as long as `owner` lives (null:
    // until removed). Forces added here act on that step.
    static int AddFixedUpdate(const Object* owner, std::function<void(float dt)> fn);
    static void RemoveFixedUpdate(int id);

    // Brings the worlds in line with the objects now (queries do this themselves).
    static void SyncTransforms();
    // Steps the worlds once by `dt`, outside the frame's clock (tests, tools).
    static void Simulate(float dt);
    // Bodies and shapes in all worlds (dump, tests).
    static int bodyCount();
};

}  // namespace wx
