// What a scene leaves behind when it goes: nothing freed may stay where the frame looks.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene.h"
#include "platform/world.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Says goodbye: what is made during a teardown is torn down too, not just freed.
class Farewell : public Component {
public:
    // Static because the component is gone by the time the count is read. Tests set it to 0 before
    // the teardown they measure.
    static inline int heard = 0;
    void OnDestroy() override { ++heard; }
};

// Leaves something behind when it goes, as a game's "spawn a puff on removal" does.
class Spawner : public Component {
public:
    // Picks the callback that spawns, and whether the leftover is a root object or a child of the
    // object being destroyed.
    enum class When { Disable, Destroy, DestroyAsChild } when = When::Destroy;
    // The Ref tells whether the leftover still lives. The pointers beside it may outlive what they
    // point to, so they are kept as bare addresses, to be looked up in the registries and never
    // followed.
    static inline Ref<GameObject> spawned;
    static inline const void* spawnedCollider = nullptr;
    static inline const void* spawnedBody = nullptr;
    static inline const void* spawnedCamera = nullptr;
    void OnDisable() override {
        // A teardown runs both OnDisable and OnDestroy. The two opposite checks let just one of
        // them spawn, which the expected count of 1 depends on.
        if (when == When::Disable) Spawn();
    }
    void OnDestroy() override {
        if (when != When::Disable) Spawn();
    }

private:
    void Spawn() {
        // In the child case the new object is hung on a parent whose destruction has already
        // begun, so a list of children taken beforehand would miss it.
        GameObject* go =
            GameObject::Create("Leftover", when == When::DestroyAsChild ? gameObject() : nullptr);
        spawnedCollider = go->AddComponent<BoxCollider2D>();
        spawnedBody = go->AddComponent<Rigidbody2D>();
        spawnedCamera = go->AddComponent<Camera>();
        go->AddComponent<Farewell>();
        spawned = go;
    }
};

class SceneTeardownTest : public wxtest::RuntimeTest,
                          public ::testing::WithParamInterface<Spawner::When> {};

TEST_P(SceneTeardownTest, ObjectsMadeWhileASceneGoesDoNotStayRegisteredOnceFreed) {
    Spawner::When when = GetParam();
    // `when` is captured by value because the builder runs later, when the scene is loaded.
    SceneManager::Register("Old", [when](Scene) {
        GameObject::Create("Thing")->AddComponent<Spawner>()->when = when;
    });
    SceneManager::Register("New", [](Scene) { GameObject::Create("Fresh"); });
    SceneManager::LoadSceneNow("Old");
    Step();
    // Cleared once the old scene is up, so a pointer set afterwards can only come from its
    // teardown.
    Spawner::spawned = nullptr;
    Spawner::spawnedCollider = Spawner::spawnedBody = Spawner::spawnedCamera = nullptr;
    Farewell::heard = 0;
    SceneManager::LoadSceneAsync("New");
    Steps(2);
    ASSERT_NE(Spawner::spawnedCollider, nullptr) << "the old scene's teardown ran";
    EXPECT_EQ(Farewell::heard, 1) << "the leftover went with its scene";
    // The leftover went with the scene it was made in; whatever happened to it, nothing that
    // was freed may still be listed.
    if (!Spawner::spawned) {
        const auto& all = Collider2D::all();
        // The new scene makes no collider or camera of its own, so a match could not be a new
        // object that happened to get the same address.
        EXPECT_EQ(std::find(all.begin(), all.end(), Spawner::spawnedCollider), all.end());
        const auto& cams = Camera::allCameras();
        EXPECT_EQ(std::find(cams.begin(), cams.end(), Spawner::spawnedCamera), cams.end());
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "New");
    // The next frames walk the registries (physics sync, hit tests, Start, Update).
    Input::OnPointer(PointerAction::Down, {667, 375});
    Steps(3);
    for (Collider2D* c : Collider2D::all()) EXPECT_NE(c->gameObject(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, SceneTeardownTest,
                         ::testing::Values(Spawner::When::Disable, Spawner::When::Destroy,
                                           Spawner::When::DestroyAsChild));

// Makes another of itself whenever it goes.
class Phoenix : public Component {
public:
    static inline std::vector<const void*> colliders;
    // Each destruction adds one more object to destroy, so a teardown that repeats until nothing
    // is left would never end. The address of every collider made is kept for the check
    // afterwards.
    void OnDestroy() override {
        GameObject* go = GameObject::Create("Phoenix");
        colliders.push_back(go->AddComponent<CircleCollider2D>());
        go->AddComponent<Phoenix>();
    }
};

// There is no fixture here, so the test resets the engine itself at both ends and clears the scene
// registry when done.
TEST(SceneTeardownLimitTest, ATeardownThatNeverStopsMakingObjectsEndsAndLeavesNothingListed) {
    wx::Engine::ResetForTests();
    SceneManager::Register("Old",
                           [](Scene) { GameObject::Create("First")->AddComponent<Phoenix>(); });
    // Left empty, so that any collider found later must be a leftover.
    SceneManager::Register("New", [](Scene) {});
    SceneManager::LoadSceneNow("Old");
    Phoenix::colliders.clear();
    {
        // The capture lives only in this block, around the one load whose warning is wanted.
        LogCapture log;
        SceneManager::LoadSceneNow("New");
        bool told = false;
        for (const std::string& t : log.texts())
            told |= t.find("keep being made") != std::string::npos;
        EXPECT_TRUE(told);
    }
    // More than ten objects shows that the teardown went through many rounds before giving up,
    // rather than stopping at the first leftover.
    EXPECT_GT(Phoenix::colliders.size(), 10u);
    const auto& all = Collider2D::all();
    for (const void* c : Phoenix::colliders)
        EXPECT_EQ(std::find(all.begin(), all.end(), c), all.end());
    wx::Engine::ResetForTests();
    SceneManager::ClearRegistry();
}

class DestroyedObjectTest : public wxtest::RuntimeTest {};

// The same child case as above, but through Destroy on one object while its scene stays, so no
// scene change can sweep up what was missed.
TEST_F(DestroyedObjectTest, AChildMadeInOnDestroyIsTornDownWithItsParent) {
    GameObject* thing = GameObject::Create("Thing");
    thing->AddComponent<Spawner>()->when = Spawner::When::DestroyAsChild;
    Step();
    Spawner::spawnedCollider = nullptr;
    Farewell::heard = 0;
    Destroy(thing);
    Step();
    ASSERT_NE(Spawner::spawnedCollider, nullptr);
    EXPECT_EQ(Farewell::heard, 1);
    EXPECT_FALSE(Spawner::spawned);
    const auto& all = Collider2D::all();
    EXPECT_EQ(std::find(all.begin(), all.end(), Spawner::spawnedCollider), all.end());
    const auto& cams = Camera::allCameras();
    EXPECT_EQ(std::find(cams.begin(), cams.end(), Spawner::spawnedCamera), cams.end());
    // The test makes no other objects, so even one component left alive would show here.
    EXPECT_EQ(World::liveComponents(), 0);
}

}  // namespace
