// The profile as the program's start-up and a won play use it.
#include <string>
#include <vector>

#include "core/level.h"
#include "core/main.h"
#include "core/manager_scenes.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "tests/profile/profile_fixture.h"

namespace profiletest {
namespace {

class Game : public Level {};

class MainProfileTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ManagerScenes::Reset();
        Singleton<Main>::Quitting(false);
        wx::SceneManager::Register(
            "First", [](wx::Scene) { wx::GameObject::Create("Main")->AddComponent<Main>(); });
        wx::SceneManager::Register("Maze", [](wx::Scene) {
            wx::GameObject::Create("Controller")->AddComponent<Game>()->gameName = "Maze";
        });
        for (const char* name : {"Desplegable", "FinishScreen", "CharacterMenu"})
            wx::SceneManager::Register(name, [](wx::Scene) {});
    }
    void TearDown() override {
        ProfileTest::TearDown();
        ManagerScenes::Reset();
    }
    Level* Play() {
        wx::SceneManager::LoadSceneAsync("Maze");
        Steps(3);
        wx::GameObject* go = wx::FindObject("Controller");
        return go ? go->GetComponent<Level>() : nullptr;
    }
};

TEST_F(MainProfileTest, StartUpLoadsTheProfileAndEachWonPlayIsSaved) {
    User saved;
    saved.Language = "fr";
    saved.Advertisment = true;
    saved.gamesCompleted = {"Memory"};
    saved.Scores = {Score("Memory", 1, 1)};
    Write(SaveFile(), Serialize(saved));

    wx::SceneManager::LoadSceneAsync("First");
    Steps(3);
    ASSERT_NE(Main::Instance(), nullptr);
    EXPECT_EQ(Main::Instance()->UserInfo, &ManagerUser::UserInfo);
    EXPECT_TRUE(ManagerUser::READY);
    EXPECT_EQ(ManagerUser::UserInfo.Language, "fr");
    EXPECT_FALSE(ManagerUser::UserInfo.Advertisment) << "adverts are off in this program";

    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        Level* game = Play();
        ASSERT_NE(game, nullptr);
        Counter saves(ManagerUser::OnDataSave);
        game->End(true);
        EXPECT_EQ(saves.count, 2) << "once for the score, once after it";
        const std::vector<std::string> games{"Memory", "Maze"};
        const std::vector<Score> scores{Score("Memory", 1, 1), Score("Maze", 1, play)};
        EXPECT_EQ(ManagerUser::UserInfo.gamesCompleted, games) << "a game enters once";
        EXPECT_EQ(ManagerUser::UserInfo.Scores, scores);
        auto onDisk = Parse(Read(SaveFile()));
        ASSERT_TRUE(onDisk.has_value());
        EXPECT_EQ(*onDisk, ManagerUser::UserInfo);
        Steps(2);
    }

    const std::string before = Read(SaveFile());
    Level* game = Play();
    ASSERT_NE(game, nullptr);
    Counter saves(ManagerUser::OnDataSave);
    game->End(false);
    EXPECT_EQ(saves.count, 0) << "a lost play records nothing";
    EXPECT_EQ(Read(SaveFile()), before);
}

}  // namespace
}  // namespace profiletest
