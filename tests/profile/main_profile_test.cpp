// The profile as the program's start-up and a won play use it.
#include <string>
#include <vector>

#include "core/level.h"
#include "core/main.h"
#include "core/manager_money.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "platform/audio/audio_device.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "tests/profile/profile_fixture.h"
#include "tests/support/sound_probe.h"

namespace profiletest {
namespace {

// Adds nothing to Level: the tests finish a play by calling End themselves, with true for a win.
class Game : public Level {};

class MainProfileTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The managers keep their state in statics that outlive a test, so each one is put back to
        // a known value before the scenes are registered.
        ManagerScenes::Reset();
        Singleton<Main>::Quitting(false);
        wx::AudioDevice::Init(wx::AudioMode::None);
        ManagerSound::MUTED = false;
        // With zero here, the saved amounts above zero that are expected after start-up have to
        // come from the loaded profile.
        ManagerMoney::Money = 0;
        ManagerMoney::MaximumMoney = 0;
        wx::SceneManager::Register("First", [](wx::Scene) {
            wx::GameObject* go = wx::GameObject::Create("Main");
            go->AddComponent<Main>()->SoundSource = ManagerSoundSource::CreateTemplate(go);
        });
        wx::SceneManager::Register("Maze", [](wx::Scene) {
            // The name set here is the one a win records in gamesCompleted and Scores.
            wx::GameObject::Create("Controller")->AddComponent<Game>()->gameName = "Maze";
        });
        for (const char* name : {"Desplegable", "FinishScreen", "CharacterMenu"})
            wx::SceneManager::Register(name, [](wx::Scene) {});
    }
    void TearDown() override {
        ProfileTest::TearDown();
        ManagerScenes::Reset();
        ManagerSound::MUTED = false;
        // The source pointer and the narrations are static too; they are dropped before the audio
        // device shuts down, so the next test does not begin with sounds from this one.
        ManagerSound::Source = nullptr;
        ManagerSound::Narrations.clear();
        wx::AudioDevice::Shutdown();
    }
    // Loads the Maze scene and returns its level, or null if no controller was built, so callers
    // assert on the result. The load is asynchronous and needs a few steps to finish. Asking for
    // the base type Level finds the Game component.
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
    // Saved as true on purpose, so that the false expected after start-up shows the value in the
    // file being overridden.
    saved.Advertisment = true;
    saved.gamesCompleted = {"Memory"};
    saved.Scores = {Score("Memory", 1, 1)};
    Write(SaveFile(), Serialize(saved));

    wx::SceneManager::LoadSceneAsync("First");
    Steps(3);
    ASSERT_NE(Main::Instance(), nullptr);
    // Main points at the manager's own profile and holds no copy, so a change made through either
    // is seen by both.
    EXPECT_EQ(Main::Instance()->UserInfo, &ManagerUser::UserInfo);
    EXPECT_TRUE(ManagerUser::READY);
    EXPECT_EQ(ManagerUser::UserInfo.Language, "fr");
    EXPECT_FALSE(ManagerUser::UserInfo.Advertisment) << "adverts are off in this program";

    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        Level* game = Play();
        ASSERT_NE(game, nullptr);
        // Created after Play, inside the loop, so it counts only the saves that End makes for this
        // one play.
        Counter saves(ManagerUser::OnDataSave);
        game->End(true);
        EXPECT_EQ(saves.count, 2) << "once for the score, once after it";
        const std::vector<std::string> games{"Memory", "Maze"};
        // The first win adds Maze with a counter of 1. The second finds the record, raises the
        // counter to 2 and leaves the list of games as it was.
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
    // The file is compared byte for byte, so even a rewrite with other contents that raised no
    // event would show.
    EXPECT_EQ(Read(SaveFile()), before);
}

// The saved purse and the saved silence are what the child finds on the next start: the coins
// as they were, never past the ceiling once they change, and the music quiet if it was muted.
TEST_F(MainProfileTest, StartUpSeedsTheCoinsAndTheMuteFromTheSavedProfile) {
    struct Case {
        int money;
        bool muted;
        // Five coins turn 42 into 47, but 97 would become 102 and stops at 99, and 99 stays where
        // it is.
        int afterFive;  // the balance once five coins are won
    } cases[] = {{0, false, 5}, {42, true, 47}, {97, false, 99}, {99, true, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << (c.muted ? " muted" : ""));
        // Each round plays a fresh start of the program, so the profile and the mute left by the
        // round before are cleared first.
        ManagerUser::ResetForTests();
        ManagerSound::MUTED = false;
        User saved;
        saved.Money = c.money;
        saved.Muted = c.muted;
        Write(SaveFile(), Serialize(saved));

        wx::SceneManager::LoadSceneAsync("First");
        Steps(3);
        ASSERT_NE(Main::Instance(), nullptr);
        EXPECT_EQ(ManagerMoney::Money, c.money);
        EXPECT_EQ(ManagerSound::MUTED, c.muted);
        ManagerSoundSource* music = ManagerSound::PlayBackground(soundprobe::Silent("music"));
        ASSERT_NE(music, nullptr);
        // Muted music still gets a source; the silence is a volume of 0, which is why the pointer
        // is expected in both cases.
        EXPECT_EQ(music->source->volume, c.muted ? 0.0f : 1.0f);
        ManagerSoundSource* effect = ManagerSound::PlayEffect(soundprobe::Silent("pop"));
        EXPECT_EQ(effect->source->volume, 1.0f) << "muting silences the music only";
        ManagerMoney::Add(5);
        EXPECT_EQ(ManagerMoney::Money, c.afterFive);
        // A change of balance is copied into the profile as well, so that a save carries it.
        EXPECT_EQ(ManagerUser::UserInfo.Money, c.afterFive);

        // The next start of the program.
        wx::Destroy(wx::FindObject("Main"));
        // Destruction takes effect during a step; the old Main has to be gone before the next
        // round builds another.
        Step();
    }
}

}  // namespace
}  // namespace profiletest
