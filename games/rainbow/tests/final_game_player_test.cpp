// The way to the final game and back, played from outside as a child would: a profile with all
// seventeen games won shows the tower alone on the main menu; a tap on it opens the final game;
// the player throws at the clouds it sees until the sky is blue, and the finish screen's back
// button returns to the main menu, with the final game's win kept on the device.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/game_keys.h"
#include "core/nrbf/user_format.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

void WriteProfile(const fs::path& data, const std::vector<std::string>& won) {
    User user;
    user.gamesCompleted = won;
    std::vector<uint8_t> bytes = nrbf::SerializeUser(user);
    fs::create_directories(data / "Saves");
    std::ofstream(data / "Saves" / "UserInfoWheelix.binary", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Throws at the clouds in sight, one tap per ready ball, until the play ends.
bool PlaySky(GameDriver& game) {
    for (int turn = 0; turn < 80; ++turn) {
        nlohmann::json dump = game.Dump();
        if (dump.is_null()) return false;
        auto ctl = GameDriver::WithComponent(dump, "Rainbow::Controller");
        if (ctl.empty()) return false;
        if (ctl[0].fields.value("gameFinished", false)) return true;
        float w = dump["screen"][0].get<float>(), h = dump["screen"][1].get<float>();
        // The back button in the corner is not a cloud to aim at.
        float bx = 0, by = 0, bw = 0, bh = 0;
        if (const nlohmann::json* b = Object(dump, "Canvas/BackButton"); b && b->contains("rect")) {
            const auto& r = (*b)["rect"];
            bx = r[0].get<float>() - 30;
            by = r[1].get<float>() - 30;
            bw = r[2].get<float>() + 60;
            bh = r[3].get<float>() + 60;
        }
        // The cloud in sight nearest to the launcher at the bottom middle, so nothing flies
        // in front of it.
        float best = 1e9f, x = 0, y = 0;
        for (const auto& cloud : GameDriver::WithComponent(dump, "Rainbow::Cloud")) {
            if (!cloud.fields.value("moving", false)) continue;
            const nlohmann::json* look = Object(dump, cloud.path + "/Look");
            if (!look || !look->contains("rect")) continue;
            const auto& r = (*look)["rect"];
            float cx = r[0].get<float>() + r[2].get<float>() / 2;
            float cy = r[1].get<float>() + r[3].get<float>() / 2;
            if (cx < 60 || cx > w - 60 || cy < 110 || cy > h * 0.7f) continue;
            if (cx >= bx && cx <= bx + bw && cy >= by && cy <= by + bh) continue;
            float d = std::hypot(cx - w / 2, cy - h);
            if (d < best) {
                best = d;
                x = cx;
                y = cy;
            }
        }
        if (best == 1e9f) {
            game.Send("wait 0.5");  // every cloud is drifting past the edges
            continue;
        }
        game.Send("tap " + std::to_string(static_cast<int>(x)) + " " +
                  std::to_string(static_cast<int>(y)));
        game.Send("wait 0.7");
    }
    return false;
}

// Every frame of the way is also checked against a whole redraw of it (WHEELIX_CHECK_DRAWING):
// the sky's clear colour, the sun's square and the drifting clouds are drawn in part.
TEST(FinalGame, AllSeventeenWonOpensTheSkyFromTheTowerAndComesBackToTheMenu) {
    fs::path data = fs::temp_directory_path() / ("wheelix-final-game-" + std::to_string(getpid()));
    fs::remove_all(data);
    std::vector<std::string> all(GameKeys::kAll.begin(), GameKeys::kAll.end());
    WriteProfile(data, all);
    const std::string log = (data / "run.log").string();
    setenv("WHEELIX_CHECK_DRAWING", "1", 1);
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "3", "--log-level", "debug",
                                         "--data-dir", data.string(), "--log", log});
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.Send("wait 1");
        game.Send("tap-object Canvas/Play");
        game.Send("expect-scene Menu 3");
        game.Send("wait 1.5");
        nlohmann::json menu = game.Dump();
        auto circular = GameDriver::WithComponent(menu, "Menu::CircularMenu");
        ASSERT_FALSE(circular.empty());
        EXPECT_TRUE(circular[0].fields.value("openFinalGame", false)) << "no final-game view";
        std::string tower = GameDriver::FindPath(menu, "/ZoneTower");
        ASSERT_FALSE(tower.empty());
        game.Send("tap-object " + tower);
        game.Send("expect-scene Rainbow 4");
        game.Send("expect-log \"Main: OnStartLevel Rainbow\" 2");
        game.Send("wait 1");
        ASSERT_TRUE(PlaySky(game)) << "the sky was not cleared by throwing at the clouds";

        nlohmann::json end = game.Dump();
        auto ctl = GameDriver::WithComponent(end, "Rainbow::Controller");
        ASSERT_FALSE(ctl.empty());
        EXPECT_TRUE(ctl[0].fields.value("victory", false));
        EXPECT_NEAR(ctl[0].fields.value("blueAlpha", 0.0f), 1.0f, 1e-4);
        EXPECT_NEAR(ctl[0].fields.value("greyAlpha", 1.0f), 0.0f, 1e-4);
        // What the child sees of it: the blue sky all round.
        auto sky = GameDriver::WithComponent(end, "Rainbow::Sky");
        ASSERT_FALSE(sky.empty());
        EXPECT_EQ(sky[0].fields.value("clear", 0), 0xdff3ff);
        game.Send("expect-object FinishScreen 3");
        game.Send("wait 1.5");
        nlohmann::json finish = game.Dump();
        std::string back = GameDriver::FindPath(finish, "FinishScreen/Back");
        ASSERT_FALSE(back.empty()) << "no finish screen";
        game.Send("tap-object " + back);
        game.Send("expect-scene Menu 4");
        game.Send("wait 1.5");
        nlohmann::json again = game.Dump();
        auto after = GameDriver::WithComponent(again, "Menu::CircularMenu");
        ASSERT_FALSE(after.empty());
        // With the final game won the carousel is back, the tower's light steady.
        EXPECT_FALSE(after[0].fields.value("openFinalGame", true));
        EXPECT_EQ(game.Finish(), 0)
            << "an expectation failed or a frame differed from its whole redraw (see " << log
            << "; WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    unsetenv("WHEELIX_CHECK_DRAWING");
    std::ifstream run(log);
    const std::string ran((std::istreambuf_iterator<char>(run)), std::istreambuf_iterator<char>());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        ran, m, std::regex(R"(Drawing check: (\d+) frames compared, (\d+) differ)")))
        << "the run did not check its drawing";
    EXPECT_GT(std::stoi(m[1]), 1000);
    EXPECT_EQ(std::stoi(m[2]), 0);
    ASSERT_TRUE(
        std::regex_search(ran, m, std::regex(R"(Drawing: (\d+) frames unchanged, (\d+) in part)")));
    EXPECT_GT(std::stoi(m[2]), 500)
        << "the check means something only where frames are drawn in part";
    std::ifstream prefs(data / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"FinalGameCompleted\""), std::string::npos) << text;
    fs::remove_all(data);
}

}  // namespace
