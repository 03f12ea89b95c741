// The parents' corner played from outside, as a parent and a child would: the side menu, the
// gate answered by reading its words, the page's limit and voice set by taps, a game ended by
// the limit, the rest screen after its finish screen, the gate letting play go on, and the
// settings found again in the file and on the page after a restart. Then the child lock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_driver.h"
#include "util/local_time.h"

namespace {

using e2e::GameDriver;
using nlohmann::json;
namespace fs = std::filesystem;

std::string Today() {
    return Quillon::LocalTime("%Y-%m-%d");
}

const json* Object(const json& dump, const std::string& suffix) {
    std::string path = GameDriver::FindPath(dump, suffix);
    if (path.empty()) return nullptr;
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

// The centre of what is drawn for an object, in script pixels.
bool Centre(const json& dump, const std::string& suffix, int& x, int& y) {
    const json* o = Object(dump, suffix);
    if (!o || !o->contains("rect")) return false;
    const auto& r = (*o)["rect"];
    x = int(r[0].get<double>() + r[2].get<double>() / 2);
    y = int(r[1].get<double>() + r[3].get<double>() / 2);
    return true;
}

json Fields(const json& dump, const std::string& type) {
    auto found = GameDriver::WithComponent(dump, type);
    return found.empty() ? json(nullptr) : found[0].fields;
}

// Answers the parental gate as a grown-up does: reads the number words and presses the digits.
bool AnswerGate(GameDriver& game) {
    game.Send("expect-object ParentalControl 4");
    game.Send("wait 0.5");
    json dump = game.Dump();
    const json* words = Object(dump, "ParentalControl/Panel/Challenge");
    if (!words) return false;
    static const std::map<std::string, int> kWords = {{"one", 1},   {"two", 2},   {"three", 3},
                                                      {"four", 4},  {"five", 5},  {"six", 6},
                                                      {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::istringstream in(words->value("text", ""));
    std::string w;
    int pressed = 0;
    while (in >> w) {
        auto it = kWords.find(w);
        if (it == kWords.end()) continue;
        game.Send("tap-object " +
                  GameDriver::FindPath(dump, "Numbers/Number" + std::to_string(it->second)));
        game.Send("wait 0.2");
        ++pressed;
    }
    return pressed > 0;
}

// Taps what is drawn for the object whose path ends with `suffix`, as it is now on screen.
bool TapNow(GameDriver& game, const std::string& suffix) {
    std::string path = GameDriver::FindPath(game.Dump(), suffix);
    return !path.empty() && game.Send("tap-object " + path) && game.Send("wait 0.3");
}

class ParentsCorner : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("wheelix-parents-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data / "Saves");
    }
    void TearDown() override { fs::remove_all(data); }
    void WriteSettings(const json& j) {
        std::ofstream(data / "Saves" / "settings.json") << j.dump();
    }
    json Settings() {
        std::ifstream in(data / "Saves" / "settings.json");
        return json::parse(in, nullptr, false);
    }
    std::vector<std::string> Flags() {
        return {"--headless", "--seed", "5", "--data-dir", data.string()};
    }
    fs::path data;
};

TEST_F(ParentsCorner, GateLimitAndVoiceThenTheRestScreenAfterAGameAndAllKeptOverARestart) {
    // Fourteen minutes and fifty seconds already played today; a window kept by another part.
    WriteSettings({{"play_time", {{"date", Today()}, {"seconds", 890}}},
                   {"window", {{"w", 1024}, {"h", 600}}}});
    {
        GameDriver game(WHEELIX_BINARY, Flags());
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.SendAll({"wait 1", "tap-object Canvas/Play", "expect-scene Menu 3", "wait 1",
                      "tap-object Desplegable/Options", "wait 0.6",
                      "tap-object Desplegable/Language/Parents"});
        ASSERT_TRUE(AnswerGate(game));
        game.Send("expect-scene Parents 4");
        game.Send("wait 1");

        ASSERT_TRUE(TapNow(game, "Tabs/PlayTime"));
        ASSERT_TRUE(TapNow(game, "PlayTime/Limit15"));
        ASSERT_TRUE(TapNow(game, "Tabs/Sound"));
        json page = game.Dump();
        const json* slider = Object(page, "Voice/Slider");
        ASSERT_NE(slider, nullptr);
        const auto& r = (*slider)["rect"];
        int x = int(r[0].get<double>() + r[2].get<double>() * 0.5);
        int y = int(r[1].get<double>() + r[3].get<double>() / 2);
        game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
        game.Send("wait 0.5");
        json fields = Fields(game.Dump(), "Menu::ParentsPage");
        EXPECT_EQ(fields.value("limitMinutes", -1), 15);
        EXPECT_EQ(fields.value("voice", -1), 50);
        json file = Settings();
        EXPECT_EQ(file["parents"]["limit_minutes"], 15);
        EXPECT_EQ(file["parents"]["voice"], 50);

        // Into Brann's maze; ten seconds of play are left.
        game.SendAll({"tap-object Parents/Close", "expect-scene Menu 4", "wait 1",
                      "tap-object ZoneCentre", "expect-scene CharacterMenu 3", "wait 1",
                      "tap-object Canvas/Buttons/Game0", "expect-scene Maze 5"});
        ASSERT_TRUE(game.Send("expect-log \"PlayTime: the day's play time is over\" 20"));
        game.Send("expect-object FinishScreen 3");
        game.Send("wait 1");
        json finish = game.Dump();
        ASSERT_TRUE(finish.is_object()) << "the limit did not end the game";
        EXPECT_FALSE(GameDriver::HasObject(finish, "Rest")) << "the finish screen is seen first";
        game.Send("expect-object Rest 8");
        game.Send("wait 1");
        json rest = game.Dump();
        ASSERT_TRUE(GameDriver::HasObject(rest, "Rest"));
        // A child's taps and back keys on the rest screen do nothing.
        game.SendAll(
            {"tap 300 300", "tap 667 500", "key Escape", "wait 0.5", "key Escape", "wait 1"});
        json still = game.Dump();
        ASSERT_TRUE(GameDriver::HasObject(still, "Rest")) << "a tap or a key took the rest away";
        EXPECT_EQ(still.value("activeScene", ""), "Maze");

        game.Send("tap-object Rest/Parents");
        ASSERT_TRUE(AnswerGate(game));
        game.Send("expect-log \"PlayTime: a parent lets play go on\" 3");
        game.Send("wait 1");
        json after = game.Dump();
        ASSERT_TRUE(after.is_object());
        EXPECT_FALSE(GameDriver::HasObject(after, "Rest"));
        // Play goes on: the maze again, and it is not ended at once.
        game.SendAll({"tap-object " + GameDriver::FindPath(after, "FinishScreen/Back"),
                      "expect-scene CharacterMenu 4", "wait 1", "tap-object Canvas/Buttons/Game0",
                      "expect-scene Maze 5", "wait 5"});
        json playing = game.Dump();
        ASSERT_TRUE(playing.is_object());
        EXPECT_EQ(playing.value("activeScene", ""), "Maze");
        EXPECT_FALSE(GameDriver::HasObject(playing, "FinishScreen"));
        EXPECT_FALSE(GameDriver::HasObject(playing, "Rest"));
        EXPECT_EQ(game.Finish(), 0);
    }
    json file = Settings();
    EXPECT_EQ(file["window"], json({{"w", 1024}, {"h", 600}})) << "another part's key is kept";
    EXPECT_EQ(file["play_time"]["date"], Today());
    {
        GameDriver again(WHEELIX_BINARY,
                         {"--headless", "--data-dir", data.string(), "--scene", "Parents"});
        ASSERT_TRUE(again.Send("expect-scene Parents 15"));
        again.Send("wait 0.5");
        json fields = Fields(again.Dump(), "Menu::ParentsPage");
        EXPECT_EQ(fields.value("limitMinutes", -1), 15);
        EXPECT_EQ(fields.value("voice", -1), 50);
        EXPECT_EQ(again.Finish(), 0);
    }
}

TEST_F(ParentsCorner, TheChildLockKeepsTheKeysAndTheTapsFromLeaving) {
    WriteSettings({{"parents", {{"child_lock", true}}}});
    GameDriver game(WHEELIX_BINARY, Flags());
    ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
    game.SendAll({"wait 1", "key Escape", "wait 0.5"});
    json lobby = game.Dump();
    ASSERT_TRUE(lobby.is_object()) << "Escape on the lobby quit through the lock";
    ASSERT_TRUE(GameDriver::HasObject(lobby, "ParentalControl")) << "Escape asks the gate";
    game.SendAll(
        {"tap-object " + GameDriver::FindPath(lobby, "ParentalControl/Panel/Close"), "wait 0.5"});
    for (const auto& c : e2e::WalkToGame(0, 0, "Maze")) game.Send(c);
    game.SendAll({"wait 1", "key W", "wait 1", "key L", "wait 1"});
    json keys = game.Dump();
    ASSERT_TRUE(keys.is_object());
    EXPECT_EQ(keys.value("activeScene", ""), "Maze");
    EXPECT_FALSE(GameDriver::HasObject(keys, "FinishScreen")) << "W or L ended the game";

    int x = 0, y = 0;
    ASSERT_TRUE(Centre(keys, "Desplegable/Back", x, y));
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    game.SendAll({"tap " + at, "wait 1.5"});
    json tapped = game.Dump();
    ASSERT_TRUE(tapped.is_object());
    EXPECT_EQ(tapped.value("activeScene", ""), "Maze") << "a tap left the game";

    // Held: the ring fills, and at one second the game is left.
    game.SendAll({"press " + at, "wait 0.5"});
    json half = game.Dump();
    json ring = Fields(half, "Menu::HoldRing");
    EXPECT_TRUE(ring.value("holding", false));
    EXPECT_NEAR(ring.value("progress", 0.0), 0.5, 0.1);
    EXPECT_TRUE(GameDriver::HasObject(half, "Desplegable/Back/HoldRing")) << "the ring shows";
    game.SendAll({"wait 0.6", "release " + at});
    EXPECT_TRUE(game.Send("expect-scene CharacterMenu 4"));
    game.Send("wait 1");
    EXPECT_TRUE(game.Dump().is_object()) << "the hold did not leave the game";
    // The menus around the games stay as a child knows them: a tap goes back.
    game.SendAll({"tap " + at, "expect-scene Menu 4"});
    EXPECT_TRUE(game.Dump().is_object()) << "a tap did not go back from the character menu";
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
