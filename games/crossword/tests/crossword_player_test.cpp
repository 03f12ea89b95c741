// The symbol search played from outside the program, as a child at the screen would: from the
// splash through the menus to the game; on each board it reads the pictures drawn in the cells
// and in the target strip, finds the three in a line (forwards or backwards, across, down or
// on the diagonal) and traces them with one straight drag, until the finish screen. One wrong
// stroke on the way must make Pim shake his head and count nothing. The saved profile must
// then record the game as won.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

struct Cell {
    std::string sprite;
    float x = 0, y = 0;  // centre, screen pixels (script coordinates)
    bool shown = false;
};

bool HasPath(const nlohmann::json& dump, const std::string& suffix) {
    for (const auto& o : dump["objects"]) {
        std::string p = o.value("path", "");
        if (p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

// What the screen shows of an object: its picture, whether it is drawn opaque, and where.
bool Seen(const nlohmann::json& dump, const std::string& path, Cell& c) {
    for (const auto& o : dump["objects"]) {
        if (o.value("path", "") != path) continue;
        if (!o.contains("rect") || !o.contains("sprite")) return false;
        const auto& r = o["rect"];
        c.sprite = o["sprite"].get<std::string>();
        c.x = r[0].get<float>() + r[2].get<float>() / 2;
        c.y = r[1].get<float>() + r[3].get<float>() / 2;
        c.shown = o.contains("color") && o["color"][3].get<float>() > 0.99f && !c.sprite.empty();
        return true;
    }
    return false;
}

struct Stroke {
    int i0, j0, i1, j1;
    bool diagonal, reversed;
};

// Every straight run of three on the board that reads as the target.
std::vector<Stroke> Matches(const Cell board[4][4], const std::vector<std::string>& target) {
    std::vector<Stroke> out;
    const int dirs[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (auto& d : dirs) {
                int i2 = i + 2 * d[0], j2 = j + 2 * d[1];
                if (i2 < 0 || i2 > 3 || j2 < 0 || j2 > 3) continue;
                bool fwd = true, back = true;
                for (int s = 0; s < 3; ++s) {
                    const std::string& got = board[i + s * d[0]][j + s * d[1]].sprite;
                    fwd = fwd && got == target[s];
                    back = back && got == target[2 - s];
                }
                bool diag = d[0] != 0 && d[1] != 0;
                if (fwd) out.push_back({i, j, i2, j2, diag, false});
                if (back) out.push_back({i2, j2, i, j, diag, true});
            }
    return out;
}

struct Play {
    int strokes = 0, diagonals = 0, reversed = 0, wrong = 0;
};

bool PlayBoards(GameDriver& game, Play& play) {
    bool wrongDone = false;
    for (int turn = 0; turn < 60; ++turn) {
        nlohmann::json dump = game.Dump();
        if (dump.is_null()) return false;
        if (HasPath(dump, "FinishScreen/Win")) return true;
        Cell board[4][4];
        bool ready = true;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                std::string p =
                    "Crossword/Cells/Cell" + std::to_string(i) + std::to_string(j) + "/Symbol";
                ready = Seen(dump, p, board[i][j]) && board[i][j].shown && ready;
            }
        std::vector<std::string> target;
        for (int k = 1; k <= 3; ++k) {
            Cell slot;
            if (Seen(dump, "Crossword/Target/Slots/Slot" + std::to_string(k) + "/Image", slot))
                target.push_back(slot.sprite);
        }
        if (!ready || target.size() != 3) {
            game.Send("wait 0.3");  // the pictures are still changing
            continue;
        }
        std::vector<Stroke> found = Matches(board, target);
        if (found.empty()) return false;
        if (!wrongDone) {
            // Once, a stroke that stops one cell short: wrong, and nothing moves on.
            const Stroke& s = found.front();
            const Cell& a = board[s.i0][s.j0];
            const Cell& b = board[(s.i0 + s.i1) / 2][(s.j0 + s.j1) / 2];
            game.Send("drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                      std::to_string(b.x) + " " + std::to_string(b.y) + " 0.5");
            game.Send("expect-log \"Crossword: wrong stroke\" 1");
            game.Send("wait 1");
            wrongDone = true;
            ++play.wrong;
            continue;
        }
        // Try the diagonal and the backward readings when the board offers them.
        auto pick =
            std::max_element(found.begin(), found.end(), [&](const Stroke& x, const Stroke& y) {
                auto score = [&](const Stroke& s) {
                    return (s.diagonal && play.diagonals == 0 ? 2 : 0) +
                           (s.reversed && play.reversed == 0 ? 1 : 0);
                };
                return score(x) < score(y);
            });
        const Cell& a = board[pick->i0][pick->j0];
        const Cell& b = board[pick->i1][pick->j1];
        game.Send("drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                  std::to_string(b.x) + " " + std::to_string(b.y) + " 0.6");
        game.Send("expect-log \"Crossword: right stroke\" 1");
        play.strokes += 1;
        play.diagonals += pick->diagonal;
        play.reversed += pick->reversed;
        game.Send("wait 1");
    }
    return false;
}

// The head of the end-to-end script the play is written to (WHEELIX_WRITE_SCRIPTS=1).
const char* kScriptHead =
    "#! --seed 7\n"
    "#! won\n"
    "# The symbol search from the splash to the win: one stroke a cell short (wrong, Pim shakes "
    "his\n"
    "# head), then each target traced with one straight drag, among them a diagonal and a "
    "backward\n"
    "# one. The drags were chosen by the player test (tests/crossword_player_test.cpp) from the\n"
    "# pictures drawn; WHEELIX_WRITE_SCRIPTS=1 writes this again.\n";

TEST(CrosswordPlayer, TracesEachTargetOnTheBoardWithOneStraightDragAndWins) {
    fs::path data = fs::temp_directory_path() / ("wheelix-crossword-" + std::to_string(getpid()));
    fs::remove_all(data);
    Play play;
    {
        GameDriver driver(WHEELIX_BINARY, {"--headless", "--seed", "7", "--log-level", "debug",
                                           "--data-dir", data.string()});
        GameDriver& game = driver;
        for (const auto& c : e2e::WalkToGame(2, 2, "Crossword")) game.Send(c);  // Pim's third
        ASSERT_TRUE(PlayBoards(game, play)) << "the boards did not end on the won finish screen";
        game.Send("expect-object FinishScreen/Win");
        game.Send("expect-log \"Main: OnEndLevel Crossword won\" 1");
        EXPECT_EQ(driver.Finish(), 0)
            << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
        e2e::WriteScriptIfAsked(driver, WHEELIX_GAME_DIR, "win", kScriptHead);
    }
    EXPECT_EQ(play.strokes, 6);
    EXPECT_EQ(play.wrong, 1);
    EXPECT_GE(play.diagonals, 1) << "no board of this seed offered a diagonal";
    EXPECT_GE(play.reversed, 1) << "no board of this seed offered a backward reading";
    auto user = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Crossword"));
    fs::remove_all(data);
}

}  // namespace
