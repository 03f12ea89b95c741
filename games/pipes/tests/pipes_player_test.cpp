// A child's whole way to a won Pipes run, played from outside: splash, lobby, the carousel on
// Brann, his menu, the Pipes card; then for each of the five grids the player reads how every
// piece is turned (its openings, as its picture shows them), finds a way for the water from
// the tap to the flowers, and taps each piece on it until it lies right. The finish screen
// comes up and the profile on disk records "Pipes".
//
// With WHEELIX_WRITE_SCRIPTS=1 it also writes the commands it sent as games/pipes/e2e/win.script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Sides in the order n, s, e, w.
using Openings = std::array<bool, 4>;
enum Side { N = 0, S = 1, E = 2, W = 3 };
constexpr Side kOpposite[4] = {S, N, W, E};

// A quarter turn as the game makes it: each opening moves one side counter-clockwise.
Openings Turn(const Openings& o) {
    return {o[E], o[W], o[S], o[N]};
}

struct Cell {
    std::string path;
    Openings open{};
};

struct Grid {
    int w = 0, h = 0;
    std::map<std::pair<int, int>, Cell> cells;  // (row, col)
};

const nlohmann::json* Fields(const nlohmann::json& dump, const std::string& type) {
    if (!dump.is_object()) return nullptr;
    for (const auto& o : dump["objects"]) {
        auto comps = o.find("components");
        if (comps == o.end()) continue;
        for (const auto& c : *comps) {
            auto fields = c.find("fields");
            if (c.value("type", "") == type && fields != c.end()) return &*fields;
        }
    }
    return nullptr;
}

bool ReadGrid(const nlohmann::json& dump, Grid& g) {
    g = Grid{};
    for (const auto& p : GameDriver::WithComponent(dump, "Pipes::Piece")) {
        if (p.fields.value("turning", false)) return false;
        int row = p.fields.value("row", 0), col = p.fields.value("col", 0);
        g.cells[{row, col}] = {p.path,
                               {p.fields.value("n", false), p.fields.value("s", false),
                                p.fields.value("e", false), p.fields.value("w", false)}};
        g.w = std::max(g.w, col + 1);
        g.h = std::max(g.h, row + 1);
    }
    return !g.cells.empty() && static_cast<int>(g.cells.size()) == g.w * g.h;
}

// A way for the water: each cell it crosses with the sides it comes in and goes out by.
struct Step {
    int row, col;
    Side in, out;
};

bool Search(const Grid& g, int row, int col, Side in, std::vector<Step>& way,
            std::vector<std::vector<bool>>& used) {
    if (row < 0 || col < 0 || row >= g.h || col >= g.w || used[row][col]) return false;
    const Openings& o = g.cells.at({row, col}).open;
    int count = o[0] + o[1] + o[2] + o[3];
    bool straight = count == 2 && ((o[N] && o[S]) || (o[E] && o[W]));
    std::vector<Side> outs;
    for (Side s : {N, S, E, W}) {
        if (s == in) continue;
        if (count != 2 || (straight ? s == kOpposite[in] : s != kOpposite[in])) outs.push_back(s);
    }
    used[row][col] = true;
    for (Side out : outs) {
        way.push_back({row, col, in, out});
        if (row == 0 && col == g.w - 1 && out == E) return true;
        int dr = out == N ? 1 : out == S ? -1 : 0, dc = out == E ? 1 : out == W ? -1 : 0;
        if (Search(g, row + dr, col + dc, kOpposite[out], way, used)) return true;
        way.pop_back();
    }
    used[row][col] = false;
    return false;
}

class Player {
public:
    explicit Player(GameDriver& g) : game_(g) {}
    bool Send(const std::string& cmd) { return game_.Send(cmd); }

    // Turns the pieces of the grid on screen until the water gets through.
    bool PlayGrid(int level) {
        nlohmann::json dump;
        Grid g;
        for (int tries = 0; tries < 20; ++tries) {
            dump = game_.Dump();
            const nlohmann::json* ctl = Fields(dump, "Pipes::Controller");
            if (ctl && ctl->value("currentLevel", 0) == level && !ctl->value("solved", true) &&
                ReadGrid(dump, g))
                break;
            g = Grid{};
            Send("wait 0.5");
        }
        if (g.cells.empty()) return false;
        std::vector<Step> way;
        std::vector<std::vector<bool>> used(g.h, std::vector<bool>(g.w, false));
        if (!Search(g, g.h - 1, 0, N, way, used)) return false;
        for (const Step& st : way) {
            const Cell& cell = g.cells.at({st.row, st.col});
            Openings want{};
            want[st.in] = want[st.out] = true;
            Openings now = cell.open;
            int taps = 0;
            while (now != want && taps < 4) {
                now = Turn(now);
                ++taps;
            }
            if (now != want) return false;
            for (int i = 0; i < taps; ++i) {
                Send("tap-object " + cell.path);
                Send("frames 20");  // a quarter turn takes a quarter of a second
            }
        }
        Send("frames 10");
        dump = game_.Dump();
        const nlohmann::json* ctl = Fields(dump, "Pipes::Controller");
        return ctl && (ctl->value("solved", false) || ctl->value("gameFinished", false));
    }

private:
    GameDriver& game_;
};

const char* kScriptHead =
    "#! --seed 6\n"
    "#! won\n"
    "# From the splash to Brann's menu and the Pipes card, then five grids turned right by\n"
    "# tapping their pieces. Written by games/pipes/tests/pipes_player_test.cpp, which reads\n"
    "# the pieces' turns on screen (WHEELIX_WRITE_SCRIPTS=1 writes this file again): the seed\n"
    "# fixes the grids, so the same taps win the same run.\n";

TEST(PipesPlayer, FromTheSplashFiveGridsAreWonByTurningThePiecesOnTheWay) {
    fs::path data =
        fs::temp_directory_path() / ("wheelix-pipes-player-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    {
        GameDriver game(WHEELIX_BINARY,
                        {"--headless", "--seed", "6", "--data-dir", (data / "data").string(),
                         "--cache-dir", (data / "cache").string(), "--log",
                         (data / "run.log").string(), "--log-level", "debug"});
        Player p(game);
        for (const auto& c : e2e::WalkToGame(0, 1, "Pipes")) p.Send(c);  // Brann's second game
        for (int level = 1; level <= 5; ++level) {
            ASSERT_TRUE(p.PlayGrid(level)) << "grid " << level << " was not solved";
            p.Send("wait 2.5");
        }
        p.Send("expect-log \"Level End\" 2");
        p.Send("expect-object FinishScreen 3");
        p.Send("wait 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
        e2e::WriteScriptIfAsked(game, WHEELIX_GAME_DIR, "win", kScriptHead);
    }
    // What the child hears on the way: the music, the spoken instruction and the game's sounds,
    // counted from the card's tap on (the menus have music of their own).
    auto log = wx::Storage::ReadFile((data / "run.log").string());
    ASSERT_TRUE(log);
    size_t from = log->find("ClickCharacterMenuButton scene: Pipes");
    ASSERT_NE(from, std::string::npos);
    for (const char* clip :
         {"music_game", "instruction_pipes", "pipes_turn", "pipes_water", "stars"})
        EXPECT_NE(log->find(std::string("ManagerSound: play ") + clip, from), std::string::npos)
            << clip;
    auto user = e2e::ReadSavedUser((data / "data").string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Pipes"));
    fs::remove_all(data);
}

}  // namespace
