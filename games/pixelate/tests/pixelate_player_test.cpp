// The guessing game played from outside the program, as a child at the screen would: from the
// splash through the menus to the game; at each question it takes a picture of the screen,
// shrinks the blocky big picture and each choice card to a few cells of colour, and taps the
// card that looks most alike, until the finish screen. The saved profile must then record the
// game as won. Only the screen is read: the dump gives where things are drawn, not which
// picture is hidden.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

constexpr int kCells = 6;
using Grid = std::array<std::array<float, 3>, kCells * kCells>;

struct Box {
    float x, y, w, h;  // screen pixels, y down
};

bool RectOf(const nlohmann::json& dump, const std::string& path, Box& b) {
    for (const auto& o : dump["objects"]) {
        if (o.value("path", "") != path || !o.contains("rect")) continue;
        const auto& r = o["rect"];
        b = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        return true;
    }
    return false;
}

// The mean colour of each cell of a box of the screen picture.
Grid Cells(SDL_Surface* s, Box b) {
    Grid g{};
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx) {
            int x0 = static_cast<int>(b.x + b.w * cx / kCells),
                x1 = static_cast<int>(b.x + b.w * (cx + 1) / kCells);
            int y0 = static_cast<int>(b.y + b.h * cy / kCells),
                y1 = static_cast<int>(b.y + b.h * (cy + 1) / kCells);
            double sum[3] = {0, 0, 0};
            int n = 0;
            for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
                for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
                    const uint8_t* p = px + y * s->pitch + x * 4;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k];
                    ++n;
                }
            for (int k = 0; k < 3; ++k)
                g[cy * kCells + cx][k] = n ? static_cast<float>(sum[k] / n) : 0;
        }
    return g;
}

// How unalike two grids are, over the cells that agree best (a hand over a card spoils a few).
float Distance(const Grid& a, const Grid& b) {
    std::vector<float> d;
    for (size_t i = 0; i < a.size(); ++i) {
        float s = 0;
        for (int k = 0; k < 3; ++k) s += (a[i][k] - b[i][k]) * (a[i][k] - b[i][k]);
        d.push_back(s);
    }
    std::sort(d.begin(), d.end());
    float sum = 0;
    for (size_t i = 0; i < d.size() * 7 / 10; ++i) sum += d[i];
    return sum;
}

// Answers questions until the finish screen, counting the taps.
bool Play(GameDriver& rec, const fs::path& dir, int& taps) {
    std::string shot = (dir / "screen.png").string();
    for (int question = 0; question < 30; ++question) {
        nlohmann::json dump = rec.Dump();
        if (dump.is_null()) return false;
        if (!GameDriver::FindPath(dump, "FinishScreen/Win").empty()) return true;
        Box big;
        if (!RectOf(dump, "Pixelate/Picture", big)) {
            ADD_FAILURE() << "no big picture on screen";
            return false;
        }
        // Only the window of the frame shows the picture: the middle of the drawn square.
        float m = big.w * 0.1f;
        big = {big.x + m, big.y + m, big.w - 2 * m, big.h - 2 * m};
        // A child looks for a moment while the blocks get finer.
        rec.Send("wait 2");
        rec.Send("screenshot " + shot, false);
        rec.Dump();  // the picture is on disk once the program answers again
        SDL_Surface* raw = IMG_Load(shot.c_str());
        if (!raw) {
            ADD_FAILURE() << "no screenshot: " << IMG_GetError();
            return false;
        }
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        Grid hidden = Cells(s, big);
        int best = -1;
        float bestD = 0;
        for (int i = 1; i <= 4; ++i) {
            Box card;
            std::string path = "Pixelate/Choices/Choice" + std::to_string(i) + "/Picture";
            if (!RectOf(dump, path, card)) continue;
            // The card shows the whole picture; the big one only its middle.
            float cm = card.w * (0.2f / 4.4f);
            card = {card.x + cm, card.y + cm, card.w - 2 * cm, card.h - 2 * cm};
            float d = Distance(hidden, Cells(s, card));
            if (best < 0 || d < bestD) {
                best = i;
                bestD = d;
            }
        }
        SDL_FreeSurface(s);
        if (best < 0) return false;
        rec.Send("tap-object Pixelate/Choices/Choice" + std::to_string(best));
        // The picture comes clear for a second, then the next question (or the win) comes.
        rec.Send("wait 2.7");
        ++taps;
    }
    return false;
}

// The head of the end-to-end script the play is written to (WHEELIX_WRITE_SCRIPTS=1).
const char* kScriptHead =
    "#! --seed 6\n"
    "#! won\n"
    "# The guessing game from the splash to the win. The cards tapped were chosen by the player "
    "test\n"
    "# (tests/pixelate_player_test.cpp) from screenshots alone: the blocky picture and each card "
    "shrunk\n"
    "# to a few cells of colour and compared. With the seed fixed the same questions come each "
    "run;\n"
    "# WHEELIX_WRITE_SCRIPTS=1 writes this file again.\n";

TEST(PixelatePlayer, RecognisesEachHiddenPictureFromTheScreenAndWins) {
    fs::path data = fs::temp_directory_path() / ("wheelix-pixelate-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    int taps = 0;
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "6", "--log-level", "debug",
                                         "--data-dir", (data / "data").string()});
        GameDriver& rec = game;
        for (const auto& c : e2e::WalkToGame(2, 3, "Pixelate")) rec.Send(c);  // Pim's fourth
        rec.Send("wait 0.5");
        ASSERT_TRUE(Play(rec, data, taps)) << "the questions did not end on the won finish screen";
        rec.Send("expect-object FinishScreen/Win");
        rec.Send("expect-log \"GOOD ANSWER\" 1");
        rec.Send("expect-log \"Main: OnEndLevel Pixelate won\" 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
        e2e::WriteScriptIfAsked(game, WHEELIX_GAME_DIR, "win", kScriptHead);
    }
    // Every picture differs enough from the others to be told from its blocks: six questions,
    // six right answers.
    EXPECT_EQ(taps, 6);
    auto user = e2e::ReadSavedUser((data / "data").string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Pixelate"));
    fs::remove_all(data);
}

}  // namespace
