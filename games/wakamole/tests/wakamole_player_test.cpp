// A player from outside: the program runs from a fresh data folder and this test plays it as a
// child would, reading the screen after every few frames: from the splash to Tobo's menu, then
// a tap on every mole that stands out of its hole, until the finish screen. The profile on disk
// must then record the game as won. Any seed does: nothing is recorded in advance.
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

const nlohmann::json* Component(const nlohmann::json& o, const std::string& type) {
    if (!o.contains("components")) return nullptr;
    for (const auto& c : o["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(WakamolePlayer, HitsTheMolesItSeesFromTheSplashToTheWin) {
    fs::path data = fs::temp_directory_path() / ("wheelix-wakamole-" + std::to_string(getpid()));
    fs::remove_all(data);
    bool won = false;
    int throws = 0;
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "23", "--data-dir", data.string(),
                                         "--cache-dir", (data / "cache").string()});
        ASSERT_TRUE(game.SendAll(e2e::WalkToGame(3, 1, "Wakamole")));  // Tobo's second game
        std::map<std::string, int> upSince;
        for (int frame = 0; frame < 60 * 90 && !won; frame += 4) {
            nlohmann::json d = game.Dump();
            ASSERT_TRUE(d.is_object()) << "the program has gone";
            std::map<std::string, const nlohmann::json*> byPath;
            bool ready = false;
            for (const auto& o : d["objects"]) {
                byPath[o.value("path", "")] = &o;
                if (const auto* c = Component(o, "Wakamole::Controler")) {
                    ready = c->at("fields").value("canThrow", false);
                    won = c->at("fields").value("gameFinished", false);
                }
            }
            // The mole up the shortest time has the longest left before it sinks.
            std::string best;
            int bestSince = -1;
            for (const auto& [path, o] : byPath) {
                if (path.rfind("Spots/Spot", 0) != 0 || path.find('/', 6) != std::string::npos)
                    continue;
                const auto* spot = Component(*o, "Wakamole::Spot");
                auto t = byPath.find(path + "/Target");
                bool up = spot && spot->at("fields").value("hittable", false) &&
                          t != byPath.end() &&
                          t->second->at("position")[1].get<double>() >
                              (*o)["position"][1].get<double>() - 0.5;
                if (!up) {
                    upSince.erase(path);
                    continue;
                }
                int since = upSince.emplace(path, frame).first->second;
                if (since > bestSince) {
                    bestSince = since;
                    best = path;
                }
            }
            if (!best.empty() && ready) {
                const auto& r = (*byPath[best + "/Target"])["rect"];
                int x = static_cast<int>(std::lround(r[0].get<double>() + r[2].get<double>() / 2));
                int y =
                    static_cast<int>(std::lround(r[1].get<double>() + r[3].get<double>() * 0.45));
                game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
                throws += 1;
            }
            game.Send("frames 4");
        }
        ASSERT_TRUE(won) << "not won after " << throws << " throws";
        EXPECT_TRUE(game.Send("expect-object FinishScreen 3"));
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    auto user = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Wakamole"));
    fs::remove_all(data);
}

}  // namespace
