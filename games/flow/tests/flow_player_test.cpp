// Plays Flow from outside, as a child at the screen would: from the splash to Brann's menu and
// his Flow card, then every grid by reading the dots on screen (where each coloured friend sits),
// finding that grid among the known ones and drawing its solution with press, moves and
// release. A first play is the tutorial; play-again from the finish screen then starts a second
// play, which shuffles the other grids. The saved profile records Flow as won.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/nrbf/user_format.h"
#include "games/flow/level_file.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;
using Dot = std::tuple<int, int, int>;  // x, y, colour

struct Screen {
    std::string level;                                           // the level object's path
    std::map<std::pair<int, int>, std::pair<int, int>> centres;  // cell -> screen point
    std::set<Dot> dots;
    int width = 0, height = 0;
};

Screen Read(const nlohmann::json& dump) {
    Screen s;
    std::map<std::string, std::pair<int, int>> cellOf;
    for (const auto& f : GameDriver::WithComponent(dump, "Flow::Cell")) {
        int x = f.fields.value("x", 0), y = f.fields.value("y", 0);
        cellOf[f.path] = {x, y};
        s.width = std::max(s.width, x + 1);
        s.height = std::max(s.height, y + 1);
        s.level = f.path.substr(0, f.path.find('/'));
    }
    for (const auto& o : dump["objects"]) {
        std::string path = o.value("path", "");
        auto it = cellOf.find(path);
        if (it != cellOf.end() && o.contains("rect")) {
            const auto& r = o["rect"];
            s.centres[it->second] = {static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
                                     static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2)};
        }
        // A dot's colour is the picture it shows: "flow_ball_<colour>".
        std::string sprite = o.value("sprite", "");
        if (sprite.rfind("flow_ball_", 0) == 0) {
            auto cell = cellOf.find(path.substr(0, path.rfind('/')));
            if (cell != cellOf.end())
                s.dots.insert(
                    {cell->second.first, cell->second.second, std::stoi(sprite.substr(10))});
        }
    }
    return s;
}

const Flow::LevelData* Known(const Flow::LevelSet& set, const Screen& s) {
    for (const auto* list : {&set.tutorial, &set.levels})
        for (const auto& l : *list) {
            if (l.width != s.width || l.height != s.height) continue;
            std::set<Dot> dots;
            for (const auto& d : l.dots) dots.insert({d.x, d.y, d.id});
            if (dots == s.dots) return &l;
        }
    return nullptr;
}

std::vector<std::pair<int, int>> Pipe(const Flow::LevelData& l, int id) {
    std::vector<std::pair<int, int>> out;
    for (const auto& d : l.dots) {
        if (d.id != id) continue;
        int px = -1, py = -1, x = d.x, y = d.y;
        while (true) {
            out.emplace_back(x, y);
            int nx = -1, ny = -1;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int ax = x + dx, ay = y + dy;
                if (ax < 0 || ay < 0 || ax >= l.width || ay >= l.height) continue;
                if (l.solution[ay][ax] != id || (ax == px && ay == py)) continue;
                nx = ax;
                ny = ay;
            }
            if (nx < 0) break;
            px = x;
            py = y;
            x = nx;
            y = ny;
        }
        break;
    }
    return out;
}

bool Shown(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return o.value("active", true);
    return false;
}

std::string At(const Screen& s, std::pair<int, int> cell) {
    auto p = s.centres.at(cell);
    return std::to_string(p.first) + " " + std::to_string(p.second);
}

// Draws every grid until the finish screen; the names of the grids drawn, in order.
std::vector<std::string> PlayRun(GameDriver& game, const Flow::LevelSet& set) {
    std::vector<std::string> played;
    for (int round = 0; round < 8; ++round) {
        nlohmann::json dump = game.Dump();
        if (dump.is_null() || Shown(dump, "FinishScreen/Win")) break;
        Screen s = Read(dump);
        const Flow::LevelData* l = Known(set, s);
        if (!l) {
            ADD_FAILURE() << "a grid on screen that no known grid matches: " << s.level;
            break;
        }
        played.push_back(l->name);
        for (int id = 0; id < l->colours(); ++id) {
            auto pipe = Pipe(*l, id);
            game.Send("press " + At(s, pipe.front()));
            for (size_t i = 1; i < pipe.size(); ++i) game.Send("move " + At(s, pipe[i]));
            game.Send("release " + At(s, pipe.back()));
        }
        game.Send("wait 1");
    }
    return played;
}

TEST(FlowPlayer, TheTutorialThenAShuffledPlayFromTheSplash) {
    Flow::LevelSet set =
        Flow::LevelFile::Load(std::string(WHEELIX_GAME_DIR) + "/assets/levels.json");
    ASSERT_FALSE(set.levels.empty());
    fs::path data = fs::temp_directory_path() / ("wheelix-flow-player-" + std::to_string(getpid()));
    fs::remove_all(data);
    std::vector<std::string> first, second;
    {
        GameDriver game(WHEELIX_BINARY,
                        {"--headless", "--seed", "8", "--data-dir", (data / "data").string(),
                         "--cache-dir", (data / "cache").string()});
        game.SendAll(e2e::WalkToGame(0, 2, "Flow"));
        game.Send("wait 0.5");
        first = PlayRun(game, set);
        game.Send("expect-object FinishScreen/Win 3");
        game.Send("wait 2");
        // Play again: the scene reloads and, the tutorial done, deals shuffled grids.
        game.Send("tap-object FinishScreen/PlayAgain");
        game.Send("wait 2");
        second = PlayRun(game, set);
        game.Send("expect-object FinishScreen/Win 3");
        game.Send("wait 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    EXPECT_EQ(first, (std::vector<std::string>{"tutorial_1", "tutorial_2", "tutorial_3",
                                               "tutorial_4", "tutorial_0"}));
    ASSERT_EQ(second.size(), 5u);
    for (const auto& name : second) EXPECT_EQ(name.rfind("grid_", 0), 0u) << name;

    auto user = e2e::ReadSavedUser((data / "data").string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Flow"));
    fs::remove_all(data);
}

}  // namespace
