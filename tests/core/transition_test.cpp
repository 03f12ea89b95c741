#include "core/transition.h"

#include <string>
#include <vector>

#include "core/manager_scenes.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layer.h"
#include "scenes/scenes.h"
#include "tests/support/core_fixture.h"

namespace {

class TransitionTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scenes::RegisterTransition();
        // The menu has a full-screen button the curtain must cover.
        wx::SceneManager::Register("Menu", [](wx::Scene) {
            wx::GameObject* canvas = wx::GameObject::Create("MenuCanvas");
            canvas->AddComponent<wx::Canvas>();
            wx::GameObject* b = wx::GameObject::Create("Play", canvas);
            b->AddComponent<wx::RectTransform>()->Stretch();
            b->AddComponent<wx::Image>();
            b->AddComponent<wx::Button>();
        });
        RegisterEmpty("Maze");
        ManagerScenes::Initialize();
        wx::SceneManager::LoadSceneNow("Menu");
    }
};

// A tap that asks for a game not built (the final game on an old build) leaves the screen as it
// was: each curtain opens again and takes its empty scene with it.
TEST_F(TransitionTest, AMissingSceneLeavesNothingBehind) {
    auto loaded = [] {
        std::string names;
        for (wx::Scene sc : wx::SceneManager::LoadedScenes())
            if (sc.rootCount() > 0 || sc.name() != "DontDestroyOnLoad") names += sc.name() + " ";
        return names;
    };
    const std::string before = loaded();
    wx::LogCapture log;
    for (int tap = 0; tap < 3; ++tap) Transition::Load("Rainbow");
    Steps(120);
    EXPECT_EQ(loaded(), before);
    EXPECT_EQ(wx::FindObject("Transition"), nullptr);
    EXPECT_EQ(ManagerScenes::activeScene, "Menu");
    EXPECT_EQ(log.Count("Transition: no scene named \"Rainbow\""), 3);

    // Registered when the tap came, gone by the time the curtain asks for it.
    wx::SceneManager::Register("Gone", [](wx::Scene) {});
    Transition::Load("Gone");
    wx::SceneManager::ClearRegistry();
    scenes::RegisterTransition();
    wx::SceneManager::Register("Menu", [](wx::Scene) {});
    Steps(120);
    EXPECT_EQ(loaded(), before);
    EXPECT_EQ(wx::FindObject("Transition"), nullptr);
    EXPECT_EQ(ManagerScenes::activeScene, "Menu");
}

TEST_F(TransitionTest, LoadingMazeThroughTheCurtain) {
    wx::LogCapture log;
    Transition::Load("Maze");
    EXPECT_EQ(Transition::sceneToLoad, "Maze");

    std::vector<std::string> actives;
    double loadedAt = -1, closedAtLoad = -1, goneAt = -1;
    std::string blocker;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        if (actives.empty() || actives.back() != ManagerScenes::activeScene)
            actives.push_back(ManagerScenes::activeScene);
        wx::GameObject* curtain = wx::FindObject("Transition");
        if (curtain && blocker.empty()) {
            // Over the menu's button, the curtain takes the press (laid out first, as every
            // frame does before its pointer events).
            wx::UILayer::Layout();
            wx::GameObject* top = wx::EventSystem::RaycastTop({667, 375});
            blocker = top ? top->name : "nothing";
        }
        if (loadedAt < 0 && ManagerScenes::activeScene == "Maze") {
            loadedAt = wx::Time::time();
            // The closing animation has played to its end when the new screen arrives.
            if (curtain) {
                auto* g = curtain->GetComponentInChildren<wx::SkeletonGraphic>();
                auto entry = g->animationState().GetCurrent(0);
                closedAtLoad =
                    entry && entry->animationName() == "in" && entry->isComplete() ? 1 : 0;
            }
        }
        if (loadedAt >= 0 && goneAt < 0 && !curtain) goneAt = wx::Time::time();
    }
    EXPECT_EQ(actives, (std::vector<std::string>{"Menu", "Maze"}))
        << "the curtain overlay never becomes the active scene";
    EXPECT_EQ(ManagerScenes::previousScene, "Menu");
    EXPECT_EQ(blocker, "Curtain");
    EXPECT_EQ(closedAtLoad, 1.0f) << "the new screen arrives behind a closed curtain";
    // Closing (0.333 s) before the load, then 0.242 s and 0.333 s of opening after it.
    EXPECT_GT(loadedAt, 0.333);
    EXPECT_LT(loadedAt, 0.333 + 0.1);
    EXPECT_NEAR(goneAt - loadedAt, 0.242 + 0.333, 0.05);
    EXPECT_EQ(log.Count("Transition: Start"), 1);
    EXPECT_EQ(log.Count("Transition: Load completed"), 1);
    EXPECT_EQ(wx::FindObject("MazeRoot")->scene(), wx::SceneManager::GetActiveScene());
}

}  // namespace
