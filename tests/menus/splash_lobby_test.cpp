// The splash's timing and veil, and the lobby's back key.
#include "menus/lobby.h"
#include "menus/splash.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/menus/menus_fixture.h"

namespace {

using menustest::MenusTest;

TEST(SplashVeil, FadesLinearlyAndEndsExactlyOnItsTarget) {
    EXPECT_EQ(Menu::Splash::Veil(0, true), (wx::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(Menu::Splash::Veil(0.25f, true).a, 0.5f);
    EXPECT_EQ(Menu::Splash::Veil(0.51f, true), (wx::Color{1, 1, 1, 0}));
    EXPECT_EQ(Menu::Splash::Veil(0.7f, false), (wx::Color{1, 1, 1, 1}));
}

class SplashTest : public MenusTest {
protected:
    void BuildSplash() {
        wx::SceneManager::Register("SplashUnderTest", [this](wx::Scene) {
            wx::GameObject* canvas = wx::GameObject::Create("Canvas");
            canvas->AddComponent<wx::Canvas>();
            wx::GameObject* veil = wx::GameObject::Create("Foreground", canvas);
            veil->AddComponent<wx::RectTransform>()->Stretch();
            splash = wx::GameObject::Create("Splash")->AddComponent<Menu::Splash>();
            splash->foreground = veil->AddComponent<wx::Image>();
            splash->panel1 = wx::GameObject::Create("Panel1", canvas);
            splash->panel2 = wx::GameObject::Create("Panel2", canvas);
        });
        wx::SceneManager::LoadSceneNow("SplashUnderTest");
    }
    Menu::Splash* splash = nullptr;
};

TEST_F(SplashTest, ShowsBothPanelsAndLoadsTheLobbyAfterAboutSevenAndAHalfSeconds) {
    BuildSplash();
    Step();
    EXPECT_TRUE(splash->panel1->activeSelf());
    EXPECT_FALSE(splash->panel2->activeSelf());
    EXPECT_FLOAT_EQ(splash->foreground->color.a, 1);
    ASSERT_TRUE(StepUntil([&] { return wx::Time::time() >= 1.0; }));
    EXPECT_FLOAT_EQ(splash->foreground->color.a, 0) << "the first fade is over";
    ASSERT_TRUE(StepUntil([&] { return splash->panel2->activeSelf(); }));
    EXPECT_NEAR(wx::Time::time(), 3.0, 0.1);
    EXPECT_FALSE(splash->panel1->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return wx::Time::time() >= 7.4; }));
    EXPECT_TRUE(ManagerScenes::additiveScenes.empty()) << "not yet";
    ASSERT_TRUE(StepUntil([&] { return !ManagerScenes::additiveScenes.empty(); }, 60));
    EXPECT_NEAR(wx::Time::time(), 7.55, 0.1);
    EXPECT_EQ(Transition::sceneToLoad, "Lobby");
}

TEST_F(SplashTest, TheBackKeyDoesNothingOnTheSplash) {
    BuildSplash();
    Step();
    wx::Input::OnKey(wx::Key::Escape, true);
    Step();
    EXPECT_FALSE(wx::Application::quitRequested());
}

TEST_F(MenusTest, EscapeOnTheLobbyQuitsAtOnce) {
    wx::SceneManager::Register("LobbyUnderTest", [](wx::Scene) {
        wx::GameObject::Create("Lobby")->AddComponent<Lobby>();
    });
    wx::SceneManager::LoadSceneNow("LobbyUnderTest");
    Step();
    EXPECT_FALSE(wx::Application::quitRequested());
    wx::LogCapture log;
    wx::Input::OnKey(wx::Key::Escape, true);
    Step();
    EXPECT_TRUE(wx::Application::quitRequested());
    EXPECT_EQ(log.Count("####### Application quit. Bye!"), 1);
}

TEST_F(MenusTest, PlayLoadsTheMenu) {
    wx::SceneManager::Register("LobbyUnderTest", [](wx::Scene) {
        wx::GameObject::Create("Lobby")->AddComponent<Lobby>();
    });
    wx::SceneManager::LoadSceneNow("LobbyUnderTest");
    Step();
    wx::FindObject("Lobby")->GetComponent<Lobby>()->PlayCallback();
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    ASSERT_EQ(ManagerScenes::additiveScenes.size(), 1u);
}

}  // namespace
