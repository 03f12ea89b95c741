// A player from outside: the program runs from a fresh data folder and this test plays it as a
// child would: from the splash to Tobo's menu, then each sum is read from the board (the two
// numbers either side of the plus), the ball button pressed that many times and the check
// pressed; on the first sum it drops one ball too many first and sees the wrong answer undo
// it. The profile on disk must then record the game as won. Any seed does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <span>
#include <string>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

struct Board {
    std::string sum;     // the label, markup removed
    std::string result;  // the answer built so far
    bool finished = false;
};

Board Read(const nlohmann::json& d) {
    Board b;
    for (const auto& o : d["objects"]) {
        std::string path = o.value("path", "");
        if (path == "Canvas/Operation")
            b.sum = std::regex_replace(o.value("text", ""), std::regex("<[^>]*>"), "");
        if (path == "Canvas/Result") b.result = o.value("text", "");
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c.value("type", "") == "Operations::Controller")
                    b.finished = c["fields"].value("gameFinished", false);
    }
    return b;
}

TEST(OperationsPlayer, ReadsEachSumAndAnswersItFromTheSplashToTheWin) {
    fs::path data = fs::temp_directory_path() / ("wheelix-operations-" + std::to_string(getpid()));
    fs::remove_all(data);
    int sums = 0;
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "41", "--data-dir", data.string(),
                                         "--cache-dir", (data / "cache").string()});
        ASSERT_TRUE(game.SendAll(e2e::WalkToGame(3, 3, "Operations")));  // Tobo's game
        bool wrongTried = false;
        for (int round = 0; round < 12; ++round) {
            Board b = Read(game.Dump());
            if (b.finished) break;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(b.sum, m, std::regex(R"((\d+)\s*\+\s*(\d+)\s*=)")))
                << "the board shows no sum: " << b.sum;
            int answer = std::stoi(m[1]) + std::stoi(m[2]);
            auto press = [&](int n) {
                for (int i = 0; i < n; ++i) {
                    game.Send("tap-object AnswerButton");
                    game.Send("frames 6");
                }
            };
            if (!wrongTried) {
                press(answer + 1);
                EXPECT_EQ(Read(game.Dump()).result, std::to_string(answer + 1));
                game.Send("tap-object CheckButton");
                game.Send("frames 20");
                Board after = Read(game.Dump());
                EXPECT_EQ(after.result, "0") << "a wrong answer empties the box";
                EXPECT_EQ(after.sum, b.sum) << "and keeps the sum";
                wrongTried = true;
            }
            press(answer);
            EXPECT_EQ(Read(game.Dump()).result, std::to_string(answer));
            game.Send("tap-object CheckButton");
            game.Send("frames 40");
            sums += 1;
        }
        EXPECT_EQ(sums, 5);
        EXPECT_TRUE(game.Send("expect-object FinishScreen 3"));
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    auto user = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Operations"));
    fs::remove_all(data);
}

}  // namespace
