// A player from outside: the program runs from a fresh data folder and this test plays it as a
// child would, reading the screen every few frames: from the splash to Tobo's menu, then a tap
// on every fruit whose picture shows it ripe (never a flower, a green or a rotting one), until
// the finish screen. The profile on disk must then record the game as won. Any seed does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

bool Ripe(const std::string& picture) {
    return picture == "apple_3" || picture == "tomato_3" || picture == "plum_3";
}

TEST(FarmPlayer, PicksTheRipeFruitItSeesFromTheSplashToTheWin) {
    fs::path data = fs::temp_directory_path() / ("wheelix-farm-" + std::to_string(getpid()));
    fs::remove_all(data);
    bool won = false;
    int taps = 0;
    std::vector<std::string> tapped;
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "31", "--data-dir", data.string(),
                                         "--cache-dir", (data / "cache").string()});
        ASSERT_TRUE(game.SendAll(e2e::WalkToGame(3, 0, "Farm")));  // Tobo's first game
        for (int frame = 0; frame < 60 * 120 && !won; frame += 6) {
            nlohmann::json d = game.Dump();
            ASSERT_TRUE(d.is_object()) << "the program has gone";
            const nlohmann::json* ripe = nullptr;
            for (const auto& o : d["objects"]) {
                std::string path = o.value("path", "");
                if (o.contains("components"))
                    for (const auto& c : o["components"])
                        if (c.value("type", "") == "Farm::Controller")
                            won = c["fields"].value("gameFinished", false);
                bool fruit = path.find("/Spot") != std::string::npos && path.size() > 8 &&
                             path.compare(path.size() - 8, 8, "/Picture") == 0;
                if (!ripe && fruit && Ripe(o.value("sprite", "")) &&
                    o.value("color", nlohmann::json::array({1, 1, 1, 1}))[3].get<double>() > 0.99)
                    ripe = &o;
            }
            if (ripe && !won) {
                const auto& r = (*ripe)["rect"];
                int x = static_cast<int>(std::lround(r[0].get<double>() + r[2].get<double>() / 2));
                int y = static_cast<int>(std::lround(r[1].get<double>() + r[3].get<double>() / 2));
                tapped.push_back(ripe->value("sprite", ""));
                game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
                taps += 1;
            }
            game.Send("frames 6");
        }
        ASSERT_TRUE(won) << "not won after " << taps << " taps";
        EXPECT_TRUE(game.Send("expect-object FinishScreen 3"));
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    for (const auto& t : tapped) EXPECT_TRUE(Ripe(t)) << t;
    auto user = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Farm"));
    fs::remove_all(data);
}

}  // namespace
