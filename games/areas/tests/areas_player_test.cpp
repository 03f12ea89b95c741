// A player that paints from what it sees: from the splash through Sola's menu to Area painting,
// then, for every picture, it takes a screenshot, reads the colour of each area off the coloured
// example pinned beside the board, picks the pot of that colour and taps the area. It never
// reads which colour is right from the game itself. The saved profile records the win.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

struct Rgb {
    float r = 0, g = 0, b = 0;
};

const nlohmann::json* Find(const nlohmann::json& dump, const std::string& suffix) {
    for (const auto& o : dump["objects"]) {
        std::string p = o.value("path", "");
        if (p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &o;
    }
    return nullptr;
}

// The pixel at a point of a screenshot (automation pixels, origin top left).
bool PixelAt(const std::string& png, float x, float y, Rgb& out) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    bool ok = px >= 0 && py >= 0 && px < s->w && py < s->h;
    if (ok) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + py * s->pitch;
        out = {row[px * 4] / 255.0f, row[px * 4 + 1] / 255.0f, row[px * 4 + 2] / 255.0f};
    }
    SDL_FreeSurface(s);
    return ok;
}

// Paints the picture on screen; false when there is none or the screen cannot be read.
bool PaintWhatTheExampleShows(GameDriver& game, const std::string& shot, int& painted) {
    game.Send("wait 1.5");  // the stars of the last picture have fallen
    game.Send("screenshot " + shot);
    nlohmann::json dump = game.Dump();
    auto areas = GameDriver::WithComponent(dump, "Areas::Painter");
    if (areas.empty()) return false;
    // The picture on the board is the parent of its areas; its rectangle is its whole drawing.
    std::string picture = areas.front().path.substr(0, areas.front().path.find('/'));
    const nlohmann::json* board = nullptr;
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == picture) board = &o;
    const nlohmann::json* example = Find(dump, "ReferenceCard/Reference");
    if (!board || !example || !board->contains("rect") || !example->contains("rect")) return false;
    auto b = (*board)["rect"], e = (*example)["rect"];
    struct Pot {
        std::string path;
        Rgb color;
    };
    std::vector<Pot> pots;
    for (const auto& p : GameDriver::WithComponent(dump, "Areas::ColorButton")) {
        const nlohmann::json* o = Find(dump, p.path);
        auto c = (*o)["color"];
        pots.push_back({p.path, {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()}});
    }
    if (pots.empty()) return false;
    for (const auto& area : areas) {
        float x = area.fields["tapX"], y = area.fields["tapY"];
        // The same place on the example: the board's picture and the example are one drawing
        // at two sizes.
        float u = (x - b[0].get<float>()) / b[2].get<float>();
        float v = (y - b[1].get<float>()) / b[3].get<float>();
        Rgb seen;
        if (!PixelAt(shot, e[0].get<float>() + u * e[2].get<float>(),
                     e[1].get<float>() + v * e[3].get<float>(), seen))
            return false;
        auto distance = [&](const Pot& p) {
            return std::hypot(p.color.r - seen.r, p.color.g - seen.g, p.color.b - seen.b);
        };
        const Pot& best = *std::min_element(
            pots.begin(), pots.end(), [&](auto& a, auto& c) { return distance(a) < distance(c); });
        EXPECT_LT(distance(best), 0.08f)
            << area.path << ": no pot has the example's colour " << seen.r << " " << seen.g << " "
            << seen.b << " at " << e[0].get<float>() + u * e[2].get<float>() << ","
            << e[1].get<float>() + v * e[3].get<float>();
        game.Send("tap-object " + best.path);
        game.Send("frames 6");
        game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
        game.Send("frames 6");
        ++painted;
    }
    game.Send("wait 1.2");
    return true;
}

TEST(AreasPlayer, PaintsEveryPictureFromItsExampleAndTheWinIsSaved) {
    fs::path data =
        fs::temp_directory_path() / ("wheelix-areas-player-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string shot = (data / "screen.png").string();
    GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "11", "--log-level", "debug",
                                     "--data-dir", (data / "data").string()});
    ASSERT_TRUE(game.SendAll(e2e::WalkToGame(1, 2, "Areas")));  // Sola's third game
    int pictures = 0, painted = 0;
    for (int guard = 0; guard < 8; ++guard) {
        nlohmann::json dump = game.Dump();
        ASSERT_FALSE(dump.is_null()) << "the program ended";
        if (Find(dump, "FinishScreen/Back")) break;
        auto ctl = GameDriver::WithComponent(dump, "Areas::Controller");
        ASSERT_EQ(ctl.size(), 1u);
        if (ctl[0].fields.value("gameFinished", false)) {
            game.Send("wait 1");
            continue;
        }
        ASSERT_TRUE(PaintWhatTheExampleShows(game, shot, painted));
        ++pictures;
    }
    game.Send("expect-object FinishScreen 3");
    game.Send("expect-log \"Main: OnEndLevel Areas won\" 1");
    // The program's stdin reader must see the end of its input while the program still runs
    // (it keeps a pointer to the script runner, which is freed on the way out).
    game.Send("wait 1");
    EXPECT_EQ(game.Finish(), 0) << "an expectation failed";
    EXPECT_EQ(pictures, 4);
    EXPECT_GE(painted, 4 * 6);

    auto user = e2e::ReadSavedUser((data / "data").string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Areas"));
    fs::remove_all(data);
}

}  // namespace
