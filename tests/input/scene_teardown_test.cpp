// What a scene leaves behind when it goes: nothing freed may stay where the frame looks.
#include <algorithm>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Leaves something behind when it goes, as a game's "spawn a puff on removal" does.
class Spawner : public Component {
public:
    enum class When { Disable, Destroy } when = When::Destroy;
    static inline Ref<GameObject> spawned;
    static inline const void* spawnedCollider = nullptr;
    static inline const void* spawnedBody = nullptr;
    static inline const void* spawnedCamera = nullptr;
    void OnDisable() override {
        if (when == When::Disable) Spawn();
    }
    void OnDestroy() override {
        if (when == When::Destroy) Spawn();
    }

private:
    void Spawn() {
        GameObject* go = GameObject::Create("Leftover");
        spawnedCollider = go->AddComponent<BoxCollider2D>();
        spawnedBody = go->AddComponent<Rigidbody2D>();
        spawnedCamera = go->AddComponent<Camera>();
        spawned = go;
    }
};

class SceneTeardownTest : public wxtest::RuntimeTest,
                          public ::testing::WithParamInterface<Spawner::When> {};

TEST_P(SceneTeardownTest, ObjectsMadeWhileASceneGoesDoNotStayRegisteredOnceFreed) {
    Spawner::When when = GetParam();
    SceneManager::Register("Old", [when](Scene) {
        GameObject::Create("Thing")->AddComponent<Spawner>()->when = when;
    });
    SceneManager::Register("New", [](Scene) { GameObject::Create("Fresh"); });
    SceneManager::LoadSceneNow("Old");
    Step();
    Spawner::spawned = nullptr;
    Spawner::spawnedCollider = Spawner::spawnedBody = Spawner::spawnedCamera = nullptr;
    SceneManager::LoadSceneAsync("New");
    Steps(2);
    ASSERT_NE(Spawner::spawnedCollider, nullptr) << "the old scene's teardown ran";
    // The leftover went with the scene it was made in; whatever happened to it, nothing that
    // was freed may still be listed.
    if (!Spawner::spawned) {
        const auto& all = Collider2D::all();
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
                         ::testing::Values(Spawner::When::Disable, Spawner::When::Destroy));

}  // namespace
