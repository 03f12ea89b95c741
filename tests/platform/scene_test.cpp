/*
 * Exercises loading, merging and unloading scenes and the notification sent after a load. The
 * fixture registers three scenes whose builders each create one object named after the scene with
 * "Root" added, so finding that object tells whether a scene's content exists. LoadSceneNow
 * finishes within the call, while the async requests need Steps, and the returned operation
 * reports progress, completion and failure.
 */
#include "platform/scene.h"

#include <string>
#include <vector>

#include "platform/object.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

class SceneTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        for (const char* name : {"A", "B", "Overlay"}) {
            std::string n = name;
            // The builder runs long after the loop has moved on, so it holds its own copy of the
            // name.
            SceneManager::Register(n, [n](Scene) { GameObject::Create(n + "Root"); });
        }
    }
};

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadSceneNow("A");
    auto op = SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    // Set before any Step, so the load has no chance to activate first. Five frames are more than
    // a load needs, yet it stays at 0.9 with no objects built; once allowed, a single frame
    // completes it.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    Steps(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(FindObject("OverlayRoot"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(FindObject("OverlayRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A") << "additive keeps the active scene";
}

TEST_F(SceneTest, TheLoadNotificationComesAfterTheNewObjectsExist) {
    std::vector<std::string> seen;
    SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode) {
        // The lookup happens inside the notification, so the text records whether the scene's root
        // existed at that very moment.
        seen.push_back(s.name() + (FindObject(s.name() + "Root") ? ":has-objects" : ":empty"));
    });
    SceneManager::LoadSceneAsync("A");
    EXPECT_TRUE(seen.empty()) << "never inside the request";
    Steps(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"A:has-objects"}));
}

TEST_F(SceneTest, MergeMovesTheOverlayIntoTheActiveSceneAndSingleLoadsDropIt) {
    SceneManager::LoadSceneNow("A");
    Scene overlay = SceneManager::LoadSceneNow("Overlay", LoadSceneMode::Additive);
    SceneManager::MergeScenes(overlay, SceneManager::GetActiveScene());
    // The merged scene stops being valid as a handle, while its root lives on as part of the
    // active scene.
    EXPECT_FALSE(overlay.IsValid());
    EXPECT_EQ(FindObject("OverlayRoot")->scene(), SceneManager::GetActiveScene());
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> overlayRoot = FindObject("OverlayRoot");
    // Without a mode the load replaces what is there: A's root and the merged overlay root go, and
    // only the object marked to survive stays.
    SceneManager::LoadSceneAsync("B");
    Steps(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_FALSE(overlayRoot) << "merged objects leave with the scene they joined";
    EXPECT_EQ(FindObject("ARoot"), nullptr);
    EXPECT_EQ(FindObject("Kept"), kept);
}

TEST_F(SceneTest, TwoLoadsRequestedInOneFrameArriveInOrderInOneLaterFrame) {
    std::vector<std::string> seen;
    SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode) { seen.push_back(s.name()); });
    SceneManager::LoadSceneNow("A");
    // Clears the list so that only the two requests made below are compared.
    seen.clear();
    // Requested from inside a frame, as the game's components do.
    struct Requester : Component {
        void Update() override {
            // Update runs every frame; the flag keeps the pair of requests from being repeated in
            // the second Step, which must deliver exactly two loads.
            if (done) return;
            done = true;
            SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
            SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
        }
        bool done = false;
    };
    GameObject::Create("r")->AddComponent<Requester>();
    Step();  // the requests; their background part takes this frame
    EXPECT_TRUE(seen.empty());
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Overlay", "B"}));
}

TEST_F(SceneTest, UnloadingRemovesTheScenesObjectsAndUnknownNamesFailCleanly) {
    SceneManager::LoadSceneNow("A");
    Scene overlay = SceneManager::LoadSceneNow("Overlay", LoadSceneMode::Additive);
    Ref<GameObject> root = FindObject("OverlayRoot");
    auto op = SceneManager::UnloadSceneAsync(overlay);
    Steps(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(root);
    // Capturing starts after the unload, so the single expected line belongs to the failed
    // request.
    LogCapture log;
    // An unknown name still returns an operation. It is done and failed at once, without a Step,
    // and its scene is not valid.
    auto bad = SceneManager::LoadSceneAsync("Nope");
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    EXPECT_FALSE(bad->scene().IsValid());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
