// The whole loop a child goes through, played from outside through the automation: splash,
// lobby, the carousel to Pim, Pim's menu, Memory won by tapping matching cards, the finish
// screen, back to the menu with Memory ticked, the language switched to Korean from the side
// menu; then a second start on the same data folder comes up in Korean with Memory kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <span>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

std::string FindPath(const nlohmann::json& dump, const std::string& suffix) {
    if (!dump.is_object()) return {};
    for (const auto& o : dump["objects"]) {
        std::string p = o.value("path", "");
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return p;
    }
    return {};
}

// Taps two face-down cards with the same picture, as long as any are left.
bool PlayMemory(GameDriver& game) {
    for (int turn = 0; turn < 60; ++turn) {
        nlohmann::json dump = game.Dump();
        if (dump.is_null()) return false;
        if (!FindPath(dump, "FinishScreen/Back").empty()) return true;
        std::map<std::string, std::vector<std::string>> byFace;
        for (const auto& card : GameDriver::WithComponent(dump, "Memory::Card")) {
            if (!card.fields.value("hidden", false) || card.fields.value("blocked", false) ||
                card.fields.value("fliping", false))
                continue;
            byFace[card.fields.value("face", "")].push_back(card.path);
        }
        bool tapped = false;
        for (auto& [face, paths] : byFace) {
            if (paths.size() < 2) continue;
            game.Send("tap-object " + paths[0]);
            game.Send("frames 30");
            game.Send("tap-object " + paths[1]);
            game.Send("frames 30");
            tapped = true;
            break;
        }
        if (!tapped) game.Send("wait 0.5");  // a stage is being dealt
    }
    return false;
}

TEST(FullLoop, FromTheSplashThroughMemoryToKoreanAndBack) {
    fs::path data = fs::temp_directory_path() / ("wheelix-full-loop-" + std::to_string(getpid()));
    fs::remove_all(data);
    const std::vector<std::string> flags = {"--headless", "--seed", "3", "--data-dir", data.string()};
    {
        GameDriver game(WHEELIX_BINARY, flags);
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.Send("wait 1");
        game.Send("tap-object Canvas/Play");
        game.Send("expect-scene Menu 3");
        game.Send("wait 0.8");
        for (int i = 0; i < 2; ++i) {  // two characters forward: Pim
            game.Send("tap-object PanelBottom/ZoneForward");
            game.Send("wait 0.9");
        }
        game.Send("tap-object ZoneCentre");
        game.Send("expect-scene CharacterMenu 3");
        game.Send("wait 1");
        game.Send("tap-object Canvas/Buttons/Game1");  // Pim's second game is Memory
        game.Send("expect-scene Memory 3");
        game.Send("wait 1");
        ASSERT_TRUE(PlayMemory(game)) << "Memory was not won by tapping its cards";

        game.Send("wait 1.5");
        nlohmann::json finish = game.Dump();
        ASSERT_FALSE(FindPath(finish, "FinishScreen/Win").empty()) << "no won view";
        game.Send("tap-object " + FindPath(finish, "FinishScreen/Back"));
        game.Send("expect-scene CharacterMenu 4");
        game.Send("wait 1");
        game.Send("expect-object Canvas/Buttons/Game1/Check");

        // Back to the carousel with the side menu; there it unfolds, its language button opens
        // the panel, and Korean is chosen.
        game.Send("tap-object Desplegable/Back");
        game.Send("expect-scene Menu 4");
        game.Send("wait 1");
        game.Send("tap-object Desplegable/Options");
        game.Send("wait 0.6");
        game.Send("tap-object Desplegable/Language");
        game.Send("wait 1");
        nlohmann::json panel = game.Dump();
        std::string korean = FindPath(panel, "/Languages/ko");
        ASSERT_FALSE(korean.empty()) << "the language panel did not open";
        game.Send("tap-object " + korean);
        game.Send("expect-log \"Language changed to: ko\" 2");
        game.Send("wait 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }

    auto bytes = wx::Storage::ReadFile((data / "Saves" / "UserInfoWheelix.binary").string());
    ASSERT_TRUE(bytes);
    auto user = nrbf::ParseUser(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_EQ(user.value().Language, "ko");
    const auto& done = user.value().gamesCompleted;
    EXPECT_NE(std::find(done.begin(), done.end(), "Memory"), done.end());
    bool scored = false;
    for (const auto& s : user.value().Scores) scored |= s.level == "Memory" && s.counter >= 1;
    EXPECT_TRUE(scored) << "the won play counts a score for its scene";

    {
        GameDriver again(WHEELIX_BINARY, flags);
        again.Send("expect-log \"LANGUAGE: ko\" 3");
        again.Send("expect-scene Lobby 15");
        EXPECT_EQ(again.Finish(), 0) << "the second start is not in Korean";
    }
    fs::remove_all(data);
}

}  // namespace
