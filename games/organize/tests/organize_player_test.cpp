// A player from outside: the program runs from a fresh data folder and this test plays it as a
// child would: from the splash to Tobo's menu, then it drags each ball it sees onto the wagon
// of the same colour, read from the pictures (ball_N onto wagon_N); first one ball goes onto a
// wagon of another colour and is lost with a wrong answer. The profile on disk must then
// record the game as won. Any seed does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

struct Seen {
    struct Ball {
        std::string colour;
        double x, y, w, h;
    };
    std::vector<Ball> balls;
    std::map<std::string, std::pair<int, int>> wagons;  // colour -> centre
    bool finished = false;
    int catched = 0;
};

Seen Look(const nlohmann::json& d) {
    Seen s;
    for (const auto& o : d["objects"]) {
        std::string path = o.value("path", "");
        std::string sprite = o.value("sprite", "");
        if (o.contains("rect")) {
            const auto& r = o["rect"];
            if (path.rfind("Balls/Ball", 0) == 0 && sprite.rfind("ball_", 0) == 0)
                s.balls.push_back({sprite.substr(5), r[0].get<double>(), r[1].get<double>(),
                                   r[2].get<double>(), r[3].get<double>()});
            if (path.rfind("Train/Wagon", 0) == 0 && sprite.rfind("wagon_", 0) == 0)
                s.wagons[sprite.substr(6)] = {
                    static_cast<int>(std::lround(r[0].get<double>() + r[2].get<double>() / 2)),
                    static_cast<int>(std::lround(r[1].get<double>() + r[3].get<double>() / 2))};
        }
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c.value("type", "") == "Organize::Controller") {
                    s.finished = c["fields"].value("gameFinished", false);
                    s.catched = c["fields"].value("ballsCatched", 0);
                }
    }
    return s;
}

bool Apart(const Seen::Ball& a, const Seen::Ball& b) {
    return a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
}

TEST(OrganizePlayer, SortsTheBallsItSeesFromTheSplashToTheWin) {
    fs::path data = fs::temp_directory_path() / ("wheelix-organize-" + std::to_string(getpid()));
    fs::remove_all(data);
    bool wrongTried = false;
    {
        GameDriver game(WHEELIX_BINARY,
                        {"--headless", "--seed", "43", "--log-level", "debug", "--data-dir",
                         data.string(), "--cache-dir", (data / "cache").string()});
        ASSERT_TRUE(game.SendAll(e2e::WalkToGame(3, 2, "Organize")));  // Tobo's game
        Seen s;
        for (int step = 0; step < 200; ++step) {
            nlohmann::json d = game.Dump();
            ASSERT_TRUE(d.is_object()) << "the program has gone";
            s = Look(d);
            if (s.finished) break;
            // A ball partly under another is not the one a finger would pick up.
            const Seen::Ball* pick = nullptr;
            for (const auto& b : s.balls) {
                bool clear = true;
                for (const auto& o : s.balls) clear &= &o == &b || Apart(o, b);
                if (clear) {
                    pick = &b;
                    break;
                }
            }
            if (!pick || s.wagons.size() != 4) {
                game.Send("wait 0.5");
                continue;
            }
            std::string target = pick->colour;
            if (!wrongTried) target = pick->colour == "0" ? "1" : "0";
            int x = static_cast<int>(std::lround(pick->x + pick->w / 2));
            int y = static_cast<int>(std::lround(pick->y + pick->h / 2));
            auto [wx, wy] = s.wagons[target];
            int before = s.catched;
            game.Send("drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(wx) + " " + std::to_string(wy) + " 0.4");
            game.Send("frames 20");
            if (!wrongTried) {
                EXPECT_TRUE(
                    game.Send("expect-log \"ManagerSound: play wrong_answer on channel 1\" 1"));
                EXPECT_EQ(Look(game.Dump()).catched, before) << "a wrong wagon catches nothing";
                wrongTried = true;
            }
        }
        ASSERT_TRUE(s.finished) << "not won; " << s.catched << " balls sorted";
        EXPECT_TRUE(game.Send("expect-object FinishScreen 3"));
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    auto user = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Organize"));
    fs::remove_all(data);
}

}  // namespace
