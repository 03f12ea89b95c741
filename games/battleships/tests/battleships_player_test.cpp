// Plays Battleships from outside, as a child at the screen would: from the splash to Brann's
// menu, ships dragged from the panel onto the own sea, then shots at the device's sea chosen
// from what the screen shows (the splashes, the hit marks, the ships once sunk), never from
// where the device's ships lie. One match is won by hunting around each hit; another is lost on
// purpose by firing away from every hit. Each checks the finish screen's view and the saved
// profile. With WHEELIX_WRITE_SCRIPTS=1 it also writes what it played as the folder's e2e
// scripts (e2e/won.script, e2e/lost.script), which replay the same match from the same seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;
using CellXY = std::pair<int, int>;  // (x, y), row 0 at the top

// A match runs for minutes of game time (each turn waits out the device's); 20 frames a second
// are enough for the taps and drags and keep the run short.
constexpr int kFps = 20;

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

const nlohmann::json* Find(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

bool RectOf(const nlohmann::json& o, Rect& r) {
    if (!o.contains("rect") || o["rect"].size() != 4) return false;
    r = {o["rect"][0].get<double>(), o["rect"][1].get<double>(), o["rect"][2].get<double>(),
         o["rect"][3].get<double>()};
    return r.w > 0 && r.h > 0;
}

bool Active(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = Find(dump, path);
    return o && o->value("active", true);
}

class Player {
public:
    Player(GameDriver& g, bool toWin) : game_(g), toWin_(toWin) {}

    bool Send(const std::string& c) {
        played.push_back(c);
        return game_.Send(c);
    }
    std::vector<std::string> played;

    void WalkToTheGame() {
        for (const auto& c : e2e::WalkToGame(0, 3, "Battleships")) Send(c);
        Send("wait 1.5");
    }

    // The screen centre of a cell of a board, read from the dump.
    bool CellCentre(const nlohmann::json& dump, const std::string& board, int x, int y, Rect& r) {
        const nlohmann::json* o =
            Find(dump, board + "/Grid/Cell " + std::to_string(y) + ", " + std::to_string(x));
        return o && RectOf(*o, r);
    }

    void PlaceShips() {
        nlohmann::json dump = game_.Dump();
        // Top-left cells: the boat, the submarine and the liner down the left, the canoe on the
        // right.
        const CellXY at[] = {{0, 0}, {0, 2}, {0, 4}, {9, 0}};
        for (int i = 0; i < 4; ++i) {
            Rect r;
            ASSERT_TRUE(CellCentre(dump, "FirstBoard", at[i].first, at[i].second, r));
            Send("drag-object Panel/Entries/Entry" + std::to_string(i) + " " +
                 std::to_string(static_cast<int>(r.cx())) + " " +
                 std::to_string(static_cast<int>(r.cy())) + " 0.6");
            Send("wait 0.4");
        }
        // The last ship starts the firing a second later; the boards take their places.
        Send("wait 2");
    }

    // What the device's sea shows: the cells fired at, and the hits on ships not yet sunk.
    void Read(const nlohmann::json& dump, std::set<CellXY>& tried, std::set<CellXY>& openHits) {
        std::vector<std::pair<CellXY, Rect>> cells;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                Rect r;
                if (CellCentre(dump, "SecondBoard", x, y, r)) cells.push_back({{x, y}, r});
            }
        auto cellUnder = [&](double sx, double sy) -> CellXY {
            for (auto& [c, r] : cells)
                if (sx >= r.x && sx < r.x + r.w && sy >= r.y && sy < r.y + r.h) return c;
            return {-1, -1};
        };
        for (const auto& o : dump["objects"]) {
            std::string path = o.value("path", "");
            Rect r;
            if (path.rfind("SecondBoard/Marks/", 0) == 0 &&
                path.find('/', 18) == std::string::npos) {
                const nlohmann::json* pic = Find(dump, path + "/Picture");
                if (!pic || !RectOf(*pic, r)) continue;
                CellXY c = cellUnder(r.cx(), r.cy());
                tried.insert(c);
                for (const auto& comp : o["components"])
                    if (comp.value("type", "") == "Battleships::Mark" &&
                        comp["fields"].value("hit", false))
                        openHits.insert(c);
            }
            // A sunk ship shows its picture: every cell under it was hit.
            if (path.rfind("SecondBoard/Placements/", 0) == 0 && path.size() > 5 &&
                path.compare(path.size() - 5, 5, "/Ship") == 0) {
                bool shown = false;
                for (const auto& comp : o["components"])
                    if (comp.value("type", "") == "SpriteRenderer")
                        shown = comp.value("enabled", true);
                if (!shown || !RectOf(o, r)) continue;
                for (auto& [c, cr] : cells)
                    if (cr.cx() > r.x && cr.cx() < r.x + r.w && cr.cy() > r.y &&
                        cr.cy() < r.y + r.h)
                        tried.insert(c);
            }
        }
    }

    CellXY Choose(const std::set<CellXY>& tried, const std::set<CellXY>& openHits) {
        auto untried = [&](CellXY c) {
            return c.first >= 0 && c.first < 10 && c.second >= 0 && c.second < 10 &&
                   !tried.count(c);
        };
        if (toWin_) {
            // Around a hit first, along the line of two hits when there is one.
            for (CellXY h : openHits)
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (openHits.count({h.first - dx, h.second - dy}) &&
                        untried({h.first + dx, h.second + dy}))
                        return {h.first + dx, h.second + dy};
            for (CellXY h : openHits)
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (untried({h.first + dx, h.second + dy}))
                        return {h.first + dx, h.second + dy};
            for (CellXY c : hunt_)
                if ((c.first + c.second) % 2 == 0 && untried(c)) return c;
            for (CellXY c : hunt_)
                if (untried(c)) return c;
            return {-1, -1};
        }
        // Losing on purpose: as far from every hit as the sea allows.
        CellXY best{-1, -1};
        int bestDistance = -1;
        for (CellXY c : hunt_) {
            if (!untried(c)) continue;
            int d = 100;
            for (CellXY h : openHits)
                d = std::min(d, std::abs(h.first - c.first) + std::abs(h.second - c.second));
            if (d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    }

    // Fires until the finish screen shows; the view it shows ("Win" or "Lose").
    std::string Fire() {
        std::mt19937 rng(7);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) hunt_.push_back({x, y});
        std::shuffle(hunt_.begin(), hunt_.end(), rng);
        for (int shot = 0; shot < 101; ++shot) {
            nlohmann::json dump = game_.Dump();
            if (dump.is_null()) return "gone";
            if (Active(dump, "FinishScreen/Win")) return "Win";
            if (Active(dump, "FinishScreen/Lose")) return "Lose";
            std::set<CellXY> tried, openHits;
            Read(dump, tried, openHits);
            CellXY c = Choose(tried, openHits);
            Rect r;
            if (c.first < 0 || !CellCentre(dump, "SecondBoard", c.first, c.second, r)) {
                Send("wait 1");
                continue;
            }
            Send("tap " + std::to_string(static_cast<int>(r.cx())) + " " +
                 std::to_string(static_cast<int>(r.cy())));
            // The shot, the device's turn and the boards' moves.
            Send("wait 3.8");
        }
        return "none";
    }

private:
    GameDriver& game_;
    bool toWin_;
    std::vector<CellXY> hunt_;
};

bool ProfileRecords(const fs::path& data, const std::string& key) {
    auto user = e2e::ReadSavedUser(data.string());
    return user.ok() && e2e::SavedAsWon(user.value(), key);
}

void WriteScript(const std::string& name, int seed, bool won,
                 const std::vector<std::string>& cmds) {
    const char* write = std::getenv("WHEELIX_WRITE_SCRIPTS");
    if (!write || std::string(write) != "1") return;
    std::ofstream f(std::string(WHEELIX_GAME_DIR) + "/e2e/" + name + ".script");
    f << "#! --seed " << seed << " --fps " << kFps << "\n#! " << (won ? "won" : "not-won") << "\n";
    f << "# Written by games/battleships/tests/battleships_player_test.cpp "
         "(WHEELIX_WRITE_SCRIPTS=1):\n"
         "# a match "
      << (won ? "won by hunting around each hit" : "lost on purpose by firing away from every hit")
      << ", each shot chosen from what the\n# screen showed. The seed fixes the device's fleet "
         "and shots, so the replay is the same match.\n";
    for (const auto& c : cmds) f << c << "\n";
    f << "quit\n";
}

struct Match {
    const char* name;
    int seed;
    bool toWin;
};

class BattleshipsPlayer : public ::testing::TestWithParam<Match> {};

TEST_P(BattleshipsPlayer, PlaysAMatchFromTheSplashToTheFinishScreen) {
    const Match m = GetParam();
    int seed = m.seed;
    if (const char* s = std::getenv("BATTLESHIPS_SEED")) seed = std::atoi(s);
    fs::path data = fs::temp_directory_path() /
                    ("wheelix-battleships-" + std::string(m.name) + "-" + std::to_string(getpid()));
    fs::remove_all(data);
    std::string view;
    std::vector<std::string> played;
    {
        GameDriver game(
            WHEELIX_BINARY,
            {"--headless", "--seed", std::to_string(seed), "--fps", std::to_string(kFps),
             "--data-dir", (data / "data").string(), "--cache-dir", (data / "cache").string()});
        Player player(game, m.toWin);
        player.WalkToTheGame();
        player.PlaceShips();
        view = player.Fire();
        player.Send(std::string("expect-object FinishScreen/") + (m.toWin ? "Win" : "Lose") + " 3");
        player.Send("wait 1");
        played = player.played;
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
    }
    EXPECT_EQ(view, m.toWin ? "Win" : "Lose") << "seed " << seed;
    EXPECT_EQ(ProfileRecords(data / "data", "Battleships"), m.toWin);
    if (view == (m.toWin ? "Win" : "Lose")) WriteScript(m.name, seed, m.toWin, played);
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Matches, BattleshipsPlayer,
                         ::testing::Values(Match{"won", 3, true}, Match{"lost", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
