#include "core/main.h"

#include <string>

#include "core/level.h"
#include "core/manager_scenes.h"
#include "core/transition.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/support/core_fixture.h"

namespace {

class Game : public Level {};

// The program's shape: Main in the first scene, a game scene, and the overlays Main asks for.
class MainTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::SceneManager::Register("First", [](wx::Scene) {
            wx::GameObject::Create("Main")->AddComponent<Main>();
            wx::GameObject::Create("FirstScreen");
        });
        wx::SceneManager::Register("Play", [](wx::Scene) {
            auto* g = wx::GameObject::Create("Controller")->AddComponent<Game>();
            g->gameName = "Maze";
        });
        RegisterEmpty("Desplegable");
        RegisterEmpty("FinishScreen");
        RegisterEmpty("CharacterMenu");
        RegisterEmpty("Menu");
    }
    void StartProgram() {
        wx::SceneManager::LoadSceneAsync("First");
        Steps(3);
    }
    Level* OpenGame() {
        wx::SceneManager::LoadSceneAsync("Play");
        Steps(3);
        wx::GameObject* go = wx::FindObject("Controller");
        return go ? go->GetComponent<Level>() : nullptr;
    }
};

TEST_F(MainTest, StartUpRunsOnceAndLaysTheSideMenuIntoTheFirstScene) {
    wx::LogCapture log;
    wx::Screen::SetNeverSleep(false);
    StartProgram();
    ASSERT_NE(Main::Instance(), nullptr);
    EXPECT_EQ(log.Count("####### MAIN AWAKE #######"), 1);
    EXPECT_EQ(ManagerScenes::activeScene, "First");
    EXPECT_TRUE(wx::Screen::neverSleep());
    // The side menu came in additively and was merged into the first scene.
    wx::GameObject* menu = wx::FindObject("DesplegableRoot");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->scene(), ManagerScenes::activeSceneObject);
    EXPECT_FALSE(ManagerScenes::actionOnLoad);
    // Main subscribed its seven handlers, none to OnNext.
    EXPECT_EQ(Level::OnStart.count(), 1);
    EXPECT_EQ(Level::OnAnswerWrong.count(), 1);
    EXPECT_EQ(Level::OnNext.count(), 0);
    EXPECT_EQ(Main::Instance()->wrongColorStart, wx::Color(1, 0, 0, 0));
}

TEST_F(MainTest, ASecondMainIsDiscardedWithoutASecondStartUp) {
    StartProgram();
    Main* first = Main::Instance();
    wx::LogCapture log;
    wx::SceneManager::LoadSceneAsync("First");  // the first scene once more
    Steps(3);
    EXPECT_EQ(Main::Instance(), first);
    EXPECT_EQ(log.Count("####### MAIN AWAKE #######"), 0);
    EXPECT_EQ(Level::OnStart.count(), 1) << "the copy must not subscribe";
    int mains = 0;
    for (wx::Scene s : wx::SceneManager::LoadedScenes())
        for (wx::GameObject* r : s.GetRootGameObjects())
            mains += r->GetComponent<Main>() != nullptr;
    EXPECT_EQ(mains, 1);
    EXPECT_EQ(ManagerScenes::activeScene, "First");
    EXPECT_EQ(ManagerScenes::previousScene, "First");
}

TEST_F(MainTest, MainSurvivesEveryChangeOfScreen) {
    StartProgram();
    Main* m = Main::Instance();
    wx::Ref<Main> handle = m;
    OpenGame();
    EXPECT_TRUE(handle);
    EXPECT_EQ(Main::Instance(), m);
    EXPECT_EQ(ManagerScenes::activeScene, "Play");
    EXPECT_EQ(ManagerScenes::previousScene, "First");
}

TEST_F(MainTest, WinningByKeyRunsTheEndSequenceAndMergesTheFinishScreen) {
    for (wx::Key key : {wx::Key::W, wx::Key::L}) {
        StartProgram();
        Level* game = OpenGame();
        ASSERT_NE(game, nullptr);
        wx::LogCapture log;
        wx::Input::OnKey(key, true);
        Step();
        wx::Input::OnKey(key, false);
        EXPECT_EQ(game->victory, key == wx::Key::W);
        EXPECT_EQ(log.Count("Level End"), 1);
        EXPECT_TRUE(ManagerScenes::actionOnLoad) << "the finish screen's merge waits for its load";
        Steps(2);
        wx::GameObject* finish = wx::FindObject("FinishScreenRoot");
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->scene(), ManagerScenes::activeSceneObject)
            << "merged into the game's scene, so it goes with it";
        EXPECT_EQ(ManagerScenes::activeScene, "Play");
    }
}

TEST_F(MainTest, TheBackButtonGoesToTheMenuFromTheCharacterMenuElseToTheCharacterMenu) {
    StartProgram();
    Main* m = Main::Instance();
    m->OnClickBack(nullptr);
    EXPECT_EQ(Transition::sceneToLoad, "CharacterMenu");
    wx::SceneManager::LoadSceneAsync("CharacterMenu");
    Steps(3);
    ASSERT_EQ(ManagerScenes::activeScene, "CharacterMenu");
    m->OnClickBack(nullptr);
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    EXPECT_EQ(ManagerScenes::additiveScenes.back().name, "Transition");
}

TEST_F(MainTest, ALanguageChangeLoadsTheNarrationsOnce) {
    StartProgram();
    for (const char* code : {"fr", "ko"}) {
        SCOPED_TRACE(code);
        wx::Debug::SetLevel(wx::LogLevel::Debug);
        wx::LogCapture log;
        ManagerUser::ChangeLanguage(code);
        int loads = 0;
        for (const auto& line : log.texts())
            loads +=
                line.find("narrations of '" + std::string(code) + "' loaded") != std::string::npos;
        EXPECT_EQ(loads, 1);
    }
}

TEST_F(MainTest, AbsentLevelsAreIgnored) {
    StartProgram();
    Main* m = Main::Instance();
    m->OnStartLevel(nullptr);
    m->OnRestartLevel(nullptr);
    m->OnEndLevel(nullptr);
    EXPECT_FALSE(ManagerScenes::actionOnLoad);
}

}  // namespace
