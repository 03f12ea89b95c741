// A child at Simon, played from outside through the automation: from the splash through the
// lobby, the carousel and Sola's menu to Simon; it watches which buttons light up (what is lit
// on screen, never the series the game keeps) and presses them back in the same order, to the
// win. A second start on the same data folder finds the game won before: it runs on and on,
// and a wrong press after the fifth series ends it, won.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;
using json = nlohmann::json;

const char* const kButtons[] = {"Red", "Blue", "Yellow", "Green"};

bool Has(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return true;
    return false;
}

int LitButton(const json& dump) {
    for (int i = 0; i < 4; ++i)
        if (Has(dump, std::string("Simon/Buttons/") + kButtons[i] + "/Highlight")) return i;
    return -1;
}

bool WalkToSimon(GameDriver& game) {
    return game.SendAll(e2e::WalkToGame(1, 1, "Simon"));
}

struct Outcome {
    bool won = false;
    int seriesRepeated = 0;
    size_t longest = 0;
    bool handSeen = false;
};

// Watches the lights; once they have been dark for a while the series is over and it is
// pressed back. With `stopAfter` series repeated, the next one is answered with a wrong button.
Outcome PlaySimon(GameDriver& game, int stopAfter) {
    Outcome out;
    game.Send("tap-object PlayButton");
    std::vector<int> seen;
    int lastLit = -1;
    double darkSince = -1;
    bool wrongSent = false;
    for (int step = 0; step < 20000; ++step) {
        json dump = game.Dump();
        if (dump.is_null()) break;
        if (Has(dump, "FinishScreen")) {
            game.Send("frames 10");
            out.won = Has(game.Dump(), "FinishScreen/Win");
            break;
        }
        double now = dump.value("time", 0.0);
        out.handSeen |= Has(dump, "Hand");
        int lit = LitButton(dump);
        if (lit >= 0 && lit != lastLit) seen.push_back(lit);
        if (lit >= 0) darkSince = -1;
        if (lit < 0 && darkSince < 0) darkSince = now;
        lastLit = lit;
        if (lit < 0 && !seen.empty() && now - darkSince > 0.8 && !wrongSent) {
            out.longest = std::max(out.longest, seen.size());
            if (out.seriesRepeated == stopAfter) {
                game.Send("tap-object Simon/Buttons/" + std::string(kButtons[(seen[0] + 1) % 4]));
                wrongSent = true;
            } else {
                for (int id : seen) {
                    game.Send("tap-object Simon/Buttons/" + std::string(kButtons[id]));
                    game.Send("wait 0.55");  // its own light goes out before the next press
                }
                ++out.seriesRepeated;
            }
            seen.clear();
            lastLit = -1;
            darkSince = -1;
            continue;
        }
        game.Send("frames 1");
    }
    return out;
}

bool SimonWon(const fs::path& data) {
    auto user = e2e::ReadSavedUser(data.string());
    return user.ok() && e2e::SavedAsWon(user.value(), "Simon");
}

TEST(SimonPlayer, RepeatsTheLightsToTheWinThenPlaysTheEndlessGameToAWrongPress) {
    fs::path dir = fs::temp_directory_path() / ("wheelix-simon-player-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::vector<std::string> flags = {"--headless", "--seed", "5", "--data-dir",
                                            (dir / "data").string()};
    {
        GameDriver game(WHEELIX_BINARY, flags);
        ASSERT_TRUE(WalkToSimon(game));
        Outcome first = PlaySimon(game, 100);
        EXPECT_TRUE(first.won);
        EXPECT_EQ(first.seriesRepeated, 5) << "the first game is five series";
        EXPECT_EQ(first.longest, 5u);
        EXPECT_TRUE(first.handSeen) << "the tutorial hand shows the first press";
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    EXPECT_TRUE(SimonWon(dir / "data"));
    {
        GameDriver game(WHEELIX_BINARY, flags);
        ASSERT_TRUE(WalkToSimon(game));
        // The endless game: past the fifth series, then a wrong press on the next.
        Outcome endless = PlaySimon(game, 6);
        EXPECT_TRUE(endless.won) << "the endless game ends won";
        EXPECT_EQ(endless.seriesRepeated, 6);
        EXPECT_EQ(endless.longest, 7u) << "the series grew past the fifth";
        EXPECT_FALSE(endless.handSeen) << "no hand once the game has been won";
        EXPECT_EQ(game.Finish(), 0);
    }
    fs::remove_all(dir);
}

}  // namespace
