/*
 * Runs scene loads through the static ManagerScenes and checks the bookkeeping they leave: active
 * and previous scene, the list of overlays, and the pending merge. LoadSceneNow takes effect at
 * once, so its result is checked straight away, while requests made through ManagerScenes get two
 * Steps first. The tests load "Menu" directly to give the manager an active scene, and one asks
 * for a merge before that happens.
 */
#include "core/manager_scenes.h"

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"

namespace {

class ManagerScenesTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The tests use "Nope" and "NoSuchScene" as unknown names, so neither may be added here.
        for (const char* n : {"Menu", "Maze", "X", "A", "B"}) RegisterEmpty(n);
        ManagerScenes::Initialize();
    }
};

TEST_F(ManagerScenesTest, TheFirstNotificationNamesTheSceneAndLeavesAPendingMergeAlone) {
    ManagerScenes::LoadSceneAdditiveMerge("A");  // asked for before any scene was reported
    wx::SceneManager::LoadSceneNow("Menu");
    EXPECT_EQ(ManagerScenes::activeScene, "Menu");
    EXPECT_TRUE(ManagerScenes::actionOnLoad) << "the first notification neither runs nor clears it";
    Steps(2);
    EXPECT_FALSE(ManagerScenes::actionOnLoad);
    wx::GameObject* a = wx::FindObject("ARoot");
    ASSERT_NE(a, nullptr);
    // The root now belongs to "Menu" rather than "A", which shows the merge ran once the overlay
    // arrived.
    EXPECT_EQ(a->scene().name(), "Menu");
}

TEST_F(ManagerScenesTest, OverlaysLeaveTheActiveSceneAndSingleLoadsShiftIt) {
    wx::SceneManager::LoadSceneNow("Menu");
    ManagerScenes::LoadSceneAdditive("X", true);
    Steps(2);
    EXPECT_EQ(ManagerScenes::activeScene, "Menu");
    EXPECT_EQ(ManagerScenes::lastAdditive.name(), "X");
    ManagerScenes::LoadScene("Maze");
    Steps(2);
    EXPECT_EQ(ManagerScenes::activeScene, "Maze");
    EXPECT_EQ(ManagerScenes::previousScene, "Menu");
    ManagerScenes::ReloadScene();
    Steps(2);
    EXPECT_EQ(ManagerScenes::previousScene, "Maze");
    // The name is "Maze" before and after the reload, so this handle comparison is what would
    // catch a stale scene object.
    EXPECT_EQ(ManagerScenes::activeSceneObject, wx::SceneManager::GetActiveScene());
}

TEST_F(ManagerScenesTest, UnloadSceneAdditiveTakesTheNewestMatchOrAllNewestFirst) {
    wx::SceneManager::LoadSceneNow("Menu");
    // The list becomes X A X A X A, so the matches are not adjacent and xs ends up oldest first,
    // with xs[2] the newest.
    for (int i = 0; i < 3; ++i) {
        ManagerScenes::LoadSceneAdditive("X", false);
        ManagerScenes::LoadSceneAdditive("A", false);
    }
    Steps(2);
    ASSERT_EQ(ManagerScenes::additiveScenes.size(), 6u);
    std::vector<wx::Scene> xs;
    for (auto& a : ManagerScenes::additiveScenes) {
        ASSERT_TRUE(a.scene.IsValid()) << a.name << " got no scene from its notification";
        if (a.name == "X") xs.push_back(a.scene);
    }
    ASSERT_EQ(xs.size(), 3u);

    auto one = ManagerScenes::UnloadSceneAdditive("X", false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->scene(), xs[2]);
    // The record leaves the list during the call, 6 to 5, but the scene's own unloading is checked
    // only after the steps.
    EXPECT_EQ(ManagerScenes::additiveScenes.size(), 5u);
    Steps(2);
    EXPECT_FALSE(xs[2].IsValid());
    EXPECT_TRUE(xs[1].IsValid());

    // Put the third back, then take all of them.
    ManagerScenes::LoadSceneAdditive("X", false);
    Steps(2);
    // The list is now X A X A A X, so back() is the X just loaded.
    wx::Scene newest = ManagerScenes::additiveScenes.back().scene;
    auto all = ManagerScenes::UnloadSceneAdditive("X", true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->scene(), newest);
    EXPECT_EQ(all[1]->scene(), xs[1]);
    EXPECT_EQ(all[2]->scene(), xs[0]);
    EXPECT_EQ(ManagerScenes::additiveScenes.size(), 3u);
    for (auto& a : ManagerScenes::additiveScenes) EXPECT_EQ(a.name, "A");
    EXPECT_TRUE(ManagerScenes::UnloadSceneAdditive("Nope", true).empty());
}

TEST_F(ManagerScenesTest, TwoMergesInOneFrameMergeOnlyTheFirstArrival) {
    wx::SceneManager::LoadSceneNow("Menu");
    ManagerScenes::LoadSceneAdditiveMerge("A");
    ManagerScenes::LoadSceneAdditiveMerge("B");
    Steps(2);
    wx::GameObject* a = wx::FindObject("ARoot");
    wx::GameObject* b = wx::FindObject("BRoot");
    ASSERT_TRUE(a && b);
    // The first arrival uses up the one pending action, leaving none for "B".
    EXPECT_EQ(a->scene(), ManagerScenes::activeSceneObject);
    EXPECT_EQ(b->scene().name(), "B") << "the second overlay stays a scene of its own";
    EXPECT_EQ(ManagerScenes::lastAdditive, b->scene());
    EXPECT_FALSE(ManagerScenes::actionOnLoad);
}

TEST_F(ManagerScenesTest, AMergeOfAnUnknownSceneLeavesNothingPendingForTheNextOverlay) {
    wx::SceneManager::LoadSceneNow("Menu");
    wx::LogCapture log;
    ManagerScenes::LoadSceneAdditiveMerge("NoSuchScene");
    // Checked before any step: a failed request must leave nothing pending by the time it returns.
    EXPECT_FALSE(ManagerScenes::actionOnLoad);
    ManagerScenes::LoadSceneAdditive("X", false);
    Steps(2);
    EXPECT_EQ(wx::FindObject("XRoot")->scene().name(), "X") << "an unrelated overlay was swallowed";
}

}  // namespace
