// Each registered game opens through the program's start-up, names itself by its key, and a win
// (the W key) runs Main's whole end sequence: the finish screen over the game and the win in the
// profile on disk.
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/game_keys.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "core/nrbf/user_format.h"
#include "games/registry.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "scenes/scenes.h"
#include "tests/support/core_fixture.h"

namespace {

// Each registry entry gets a full run: the fixture clears the scene registry and registers the
// shared scenes and the games afresh, then the test boots the entry's scene, presses W and follows
// the win outwards. It looks for it first in the log, then as an object in the scene, then in
// ManagerUser, and last in the file on disk. The log checks depend on SetUp lowering the level to
// Debug before the boot. The plain test beside it needs no runtime and compares the registry and
// GameKeys as data.
class EveryGameTest : public coretest::CoreTest,
                      public ::testing::WithParamInterface<games::Entry> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Main reports its steps at debug level.
        wx::Debug::SetLevel(wx::LogLevel::Debug);
        // The flag belongs to the type and not to an object, so it outlives a runtime. It is put
        // down here and again after the teardown, so one test's shutdown cannot carry into the
        // next.
        Singleton<Main>::Quitting(false);
        wx::SceneManager::ClearRegistry();
        scenes::RegisterAll();
        games::RegisterAll();
    }
    void TearDown() override {
        // Main stays across loads: it goes with the runtime, and the next test makes its own.
        CoreTest::TearDown();
        Singleton<Main>::Quitting(false);
    }
    // Goes root by root and returns the first Level found. Null means none yet, which the test
    // uses to keep stepping.
    static Level* FindLevel() {
        for (wx::GameObject* root : wx::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto levels = root->GetComponentsInChildren<Level>(true); !levels.empty())
                return levels.front();
        return nullptr;
    }
};

TEST(GameRegistry, EveryFolderHasItsOwnKeyAndTheMenusKnowTheSeventeen) {
    std::set<std::string> keys, folders;
    for (const games::Entry& e : games::All()) {
        // insert reports false for a key already in the set, so one call both collects the key and
        // catches a repeat.
        EXPECT_TRUE(keys.insert(e.key).second) << e.key << " is registered twice";
        EXPECT_TRUE(folders.insert(e.folder).second) << e.folder;
        EXPECT_NE(e.registerScenes, nullptr) << e.key;
    }
    // A set drops repeats, so its size equals kCount only if the list holds that many different
    // keys.
    std::set<std::string> menu(GameKeys::kAll.begin(), GameKeys::kAll.end());
    EXPECT_EQ(menu.size(), static_cast<size_t>(GameKeys::kCount));
    EXPECT_FALSE(menu.count(GameKeys::kFinal));
    EXPECT_TRUE(GameKeys::IsGame("Memory"));
    EXPECT_FALSE(GameKeys::IsGame("Rainbow"));
    EXPECT_FALSE(GameKeys::IsGame("NewGameTest"));
}

TEST_P(EveryGameTest, OpensAndAWinIsRecordedAndHandedToTheFinishScreen) {
    const games::Entry& game = GetParam();
    wx::LogCapture log;
    scenes::Boot(game.key);
    ASSERT_TRUE(
        StepUntil([&] { return wx::SceneManager::GetActiveScene().name() == game.key; }, 900))
        << game.key << " never became the active scene";
    ASSERT_TRUE(StepUntil([] { return FindLevel() != nullptr; }, 60)) << "no Level in " << game.key;
    Level* level = FindLevel();
    EXPECT_EQ(level->gameName, game.key) << "a game's key is both its scene name and its gameName";
    Steps(30);
    EXPECT_TRUE(log.Contains(std::string("Main: OnStartLevel ") + game.key));

    wx::Input::OnKey(wx::Key::W, true);
    Step();
    wx::Input::OnKey(wx::Key::W, false);
    Steps(5);
    EXPECT_TRUE(log.Contains(std::string("Main: OnEndLevel ") + game.key + " won"));
    EXPECT_TRUE(log.Contains(std::string("Main: finish screen requested over ") + game.key));
    ASSERT_TRUE(StepUntil([] { return wx::FindObject("FinishScreen") != nullptr; }, 300))
        << "the finish screen never opened over " << game.key;
    EXPECT_TRUE(ManagerUser::GameCompleted(game.key));

    // The file is read and parsed afresh: a win held only in memory would pass the check above and
    // fail here.
    std::ifstream in(ManagerUser::SavePath(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto saved = nrbf::ParseUser(bytes);
    ASSERT_TRUE(saved.ok()) << saved.error();
    const auto& done = saved.value().gamesCompleted;
    EXPECT_NE(std::find(done.begin(), done.end(), game.key), done.end()) << "not in the save file";
}

// The key becomes part of the test's name. GoogleTest wants such names unique and made of letters,
// digits and underscores, so the keys must keep to that.
INSTANTIATE_TEST_SUITE_P(Registered, EveryGameTest, ::testing::ValuesIn(games::All()),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
