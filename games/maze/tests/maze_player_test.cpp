// A child's whole way to a won maze run, played from outside: splash, lobby, the carousel on
// Brann, his menu, the Maze card; then, for each of the five mazes, the player reads the walls
// drawn on screen, finds the way from the ball to the honey pot and drags the ball along it
// with one long press. The finish screen comes up and the profile on disk records "Maze".
//
// With WHEELIX_WRITE_SCRIPTS=1 it also writes the commands it sent (not its dumps) as
// games/maze/e2e/win.script: the run is repeatable under its fixed seed, so the script plays
// the same game again without reading the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

struct Pt {
    double x = 0, y = 0;
};

double Dist(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The centre of an object's screen rectangle (top-left origin, as the automation taps).
bool CentreOf(const nlohmann::json& dump, const std::string& path, Pt& out) {
    if (!dump.is_object()) return false;
    for (const auto& o : dump["objects"]) {
        if (o.value("path", "") != path || !o.contains("rect")) continue;
        const auto& r = o["rect"];
        out = {r[0].get<double>() + r[2].get<double>() / 2,
               r[1].get<double>() + r[3].get<double>() / 2};
        return true;
    }
    return false;
}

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

// What the screen shows of one maze: which edges have a wall, and where each cell is.
struct Board {
    int w = 0, h = 0;
    std::set<std::tuple<bool, int, int>> walls;   // (vertical, x, y)
    std::map<std::pair<int, int>, Pt> lowerEdge;  // horizontal segment (x, y) -> its centre
    Pt Cell(int c, int r) const {
        Pt a = lowerEdge.at({c, r}), b = lowerEdge.at({c, r + 1});
        return {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    std::pair<int, int> CellAt(Pt p) const {
        std::pair<int, int> best{0, 0};
        double bd = 1e18;
        for (int c = 0; c < w; ++c)
            for (int r = 0; r < h; ++r)
                if (double d = Dist(Cell(c, r), p); d < bd) {
                    bd = d;
                    best = {c, r};
                }
        return best;
    }
    bool Open(std::pair<int, int> a, std::pair<int, int> b) const {
        if (a.second == b.second)  // side by side: the right cell's left edge
            return !walls.count({true, std::max(a.first, b.first), a.second});
        return !walls.count({false, a.first, std::max(a.second, b.second)});
    }
    std::vector<std::pair<int, int>> Way(std::pair<int, int> from, std::pair<int, int> to) const {
        std::map<std::pair<int, int>, std::pair<int, int>> prev;
        std::deque<std::pair<int, int>> q{from};
        prev[from] = from;
        while (!q.empty()) {
            auto cell = q.front();
            q.pop_front();
            if (cell == to) break;
            const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                std::pair<int, int> n{cell.first + dc[k], cell.second + dr[k]};
                if (n.first < 0 || n.second < 0 || n.first >= w || n.second >= h) continue;
                if (prev.count(n) || !Open(cell, n)) continue;
                prev[n] = cell;
                q.push_back(n);
            }
        }
        std::vector<std::pair<int, int>> way;
        if (!prev.count(to)) return way;
        for (auto c = to; c != from; c = prev[c]) way.push_back(c);
        std::reverse(way.begin(), way.end());
        return way;
    }
};

bool ReadBoard(const nlohmann::json& dump, Board& b) {
    b = Board{};
    for (const auto& line : GameDriver::WithComponent(dump, "Maze::Line")) {
        bool vertical = line.fields.value("vertical", false);
        int x = line.fields.value("x", 0), y = line.fields.value("y", 0);
        if (line.fields.value("present", false)) b.walls.insert({vertical, x, y});
        if (vertical) {
            b.h = std::max(b.h, y + 1);
        } else {
            b.w = std::max(b.w, x + 1);
            Pt p;
            if (CentreOf(dump, line.path, p)) b.lowerEdge[{x, y}] = p;
        }
    }
    return b.w > 0 && b.h > 0 && static_cast<int>(b.lowerEdge.size()) == b.w * (b.h + 1);
}

class Player {
public:
    explicit Player(GameDriver& g) : game_(g) {}
    bool Send(const std::string& cmd) { return game_.Send(cmd); }
    nlohmann::json Dump() { return game_.Dump(); }

    int Solved() {
        nlohmann::json dump = Dump();
        const nlohmann::json* f = Fields(dump, "Maze::Controller");
        return f ? f->value("conterMaze", -1) : -1;
    }

    // Rolls the ball of the maze on screen to the pot; true once the maze counts as done.
    bool PlayMaze() {
        nlohmann::json dump = Dump();
        Board board;
        if (!ReadBoard(dump, board)) return false;
        const nlohmann::json* ctl = Fields(dump, "Maze::Controller");
        if (!ctl) return false;
        int before = ctl->value("conterMaze", 0);
        Pt ball, pot;
        if (!CentreOf(dump, "Ball", ball) || !CentreOf(dump, "Finish/Goal", pot)) return false;
        std::vector<std::pair<int, int>> way = board.Way(board.CellAt(ball), board.CellAt(pot));
        if (way.empty()) return false;
        double cell = Dist(board.Cell(0, 0), board.Cell(0, 1));
        char buf[96];
        std::snprintf(buf, sizeof buf, "press %.0f %.0f", ball.x, ball.y);
        Send(buf);
        for (auto [c, r] : way) {
            Pt target = board.Cell(c, r);
            std::snprintf(buf, sizeof buf, "move %.0f %.0f", target.x, target.y);
            Send(buf);
            for (int tries = 0; tries < 60; ++tries) {
                Send("frames 4");
                nlohmann::json now = Dump();
                const nlohmann::json* f = Fields(now, "Maze::Controller");
                if (f && f->value("conterMaze", 0) > before) break;
                Pt p;
                if (!CentreOf(now, "Ball", p) || Dist(p, target) < 0.3 * cell) break;
            }
        }
        std::snprintf(buf, sizeof buf, "release %.0f %.0f", pot.x, pot.y);
        for (int tries = 0; tries < 30 && Solved() <= before; ++tries) Send("frames 6");
        Send(buf);
        return Solved() > before;
    }

private:
    GameDriver& game_;
};

const char* kScriptHead =
    "#! --seed 5\n"
    "#! won\n"
    "# From the splash to Brann's menu and the Maze card, then five mazes won by dragging the\n"
    "# ball along the way. Written by games/maze/tests/maze_player_test.cpp, which reads the\n"
    "# walls on screen (WHEELIX_WRITE_SCRIPTS=1 writes this file again): the seed fixes the\n"
    "# mazes drawn and the physics, so the same drags win the same run.\n";

TEST(MazePlayer, FromTheSplashFiveMazesAreWonByDraggingTheBallAlongTheWay) {
    fs::path data = fs::temp_directory_path() / ("wheelix-maze-player-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    {
        GameDriver game(WHEELIX_BINARY,
                        {"--headless", "--seed", "5", "--data-dir", (data / "data").string(),
                         "--cache-dir", (data / "cache").string(), "--log",
                         (data / "run.log").string(), "--log-level", "debug"});
        Player p(game);
        for (const auto& c : e2e::WalkToGame(0, 0, "Maze")) p.Send(c);  // Brann's first game
        for (int maze = 0; maze < 5; ++maze) {
            ASSERT_TRUE(p.PlayMaze()) << "maze " << maze + 1 << " was not finished";
            p.Send("wait 1.5");
        }
        p.Send("expect-log \"Level End\" 2");
        p.Send("expect-object FinishScreen 3");
        p.Send("wait 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
        e2e::WriteScriptIfAsked(game, WHEELIX_GAME_DIR, "win", kScriptHead);
    }
    // What the child hears on the way: the music, the spoken instruction, the good answer and
    // the stars of each maze, counted from the card's tap on (the menus have sounds of their own).
    auto log = wx::Storage::ReadFile((data / "run.log").string());
    ASSERT_TRUE(log);
    size_t from = log->find("ClickCharacterMenuButton scene: Maze");
    ASSERT_NE(from, std::string::npos);
    for (const char* clip : {"music_game", "instruction_maze", "good_answer", "stars"})
        EXPECT_NE(log->find(std::string("ManagerSound: play ") + clip, from), std::string::npos)
            << clip;
    auto user = e2e::ReadSavedUser((data / "data").string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Maze"));
    fs::remove_all(data);
}

}  // namespace
