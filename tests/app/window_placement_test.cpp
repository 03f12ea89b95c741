// Where the window opens: the first window's size on screens with and without panels, and a
// kept placement brought onto the displays there are now; and what the "window" section of the
// settings file gives back, damaged values included.
#include "platform/sdl/window_placement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/settings_file.h"

namespace {

constexpr double kGame = 1334.0 / 750.0;

bool Inside(const wx::WindowPlacement& p, const SDL_Rect& a) {
    return p.x >= a.x && p.y >= a.y && p.x + p.width <= a.x + a.w && p.y + p.height <= a.y + a.h;
}

TEST(WindowPlacement, TheFirstWindowIsTheLargestOfTheGamesShapeInNineTenthsOfTheUsableArea) {
    struct Case {
        SDL_Rect usable, screen;
        SDL_Rect want;
    } cases[] = {
        {{0, 0, 1024, 768}, {0, 0, 1024, 768}, {51, 125, 921, 518}},  // width binds
        {{0, 0, 800, 600}, {0, 0, 800, 600}, {40, 98, 720, 404}},
        {{0, 0, 1366, 736}, {0, 0, 1366, 768}, {94, 37, 1178, 662}},   // a panel below: height
        {{0, 32, 1366, 736}, {0, 0, 1366, 768}, {94, 69, 1178, 662}},  // a panel above
        {{0, 0, 768, 1024}, {0, 0, 768, 1024}, {38, 318, 691, 388}},   // a screen on its side
        {{1920, 0, 2560, 1440}, {1920, 0, 2560, 1440}, {2048, 72, 2304, 1295}},  // a second one
        // A usable area reaching past the screen (a stale work area): only the screen's part.
        {{0, 0, 3000, 2000}, {0, 0, 1024, 768}, {51, 125, 921, 518}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = wx::FirstWindowRect(c.usable, c.screen, kGame);
        EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}),
                  (std::array{c.want.x, c.want.y, c.want.w, c.want.h}))
            << c.usable.w << "x" << c.usable.h;
        EXPECT_LE(r.w, c.screen.w);
        EXPECT_LE(r.h, c.screen.h);
    }
}

TEST(WindowPlacement, AKeptPlacementComesBackWhollyOnTheDisplaysThereAreNow) {
    const std::vector<SDL_Rect> two = {{0, 0, 1366, 736}, {1366, 0, 1920, 1050}};
    struct Case {
        const char* what;
        wx::WindowPlacement kept;
        std::vector<SDL_Rect> displays;
        wx::WindowPlacement want;
    } cases[] = {
        {"on screen: as it was", {100, 50, 700, 420, true}, two, {100, 50, 700, 420, true}},
        {"on the second display", {1500, 100, 1200, 700, true}, two, {1500, 100, 1200, 700, true}},
        {"the second display is gone",
         {1500, 100, 1200, 700, true},
         {two[0]},
         {83, 18, 1200, 700, true}},
        {"larger than this display: a first window here",
         {0, 0, 1900, 1060, true},
         {two[0]},
         {94, 37, 1178, 662, true}},
        {"hanging off the bottom: centred",
         {100, 600, 700, 420, true},
         {two[0]},
         {333, 158, 700, 420, true}},
        {"no place kept: centred", {0, 0, 700, 420, false}, {two[0]}, {333, 158, 700, 420, true}},
    };
    for (const Case& c : cases) {
        const wx::WindowPlacement p = wx::FitToDisplays(c.kept, c.displays, kGame);
        EXPECT_EQ((std::array{p.x, p.y, p.width, p.height}),
                  (std::array{c.want.x, c.want.y, c.want.width, c.want.height}))
            << c.what;
        bool onOne = false;
        for (const SDL_Rect& a : c.displays) onOne = onOne || Inside(p, a);
        EXPECT_TRUE(onOne) << c.what;
    }
}

TEST(WindowPlacement, TheSettingsSectionGivesBackWhatWasKeptAndNothingDamaged) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("wheelix-window-" + std::to_string(::getpid()) + ".json");
    auto read = [&](const char* json) {
        std::ofstream(path) << json;
        wx::SettingsFile s(path.string());
        s.Load();
        return wx::ReadWindowPlacement(s);
    };
    wx::WindowPlacement p = read(
        R"({"window": {"x": -1200, "y": 40, "width": 800, "height": 450, "fullscreen": true}})");
    EXPECT_TRUE(p.positioned);
    EXPECT_EQ((std::array{p.x, p.y, p.width, p.height}), (std::array{-1200, 40, 800, 450}));
    EXPECT_TRUE(p.fullscreen);
    EXPECT_FALSE(p.maximized);
    // A size below the smallest window or of the wrong kind keeps nothing of the size; a place
    // with one coordinate missing is no place.
    for (const char* damaged :
         {R"({"window": {"width": 10, "height": 450}})",
          R"({"window": {"width": "wide", "height": 450}})", R"({"window": {"width": 800}})"}) {
        p = read(damaged);
        EXPECT_EQ(p.width, 0) << damaged;
        EXPECT_EQ(p.height, 0) << damaged;
    }
    p = read(R"({"window": {"x": 5, "width": 800, "height": 450}})");
    EXPECT_FALSE(p.positioned);

    // Written back: the other sections stay.
    std::ofstream(path) << R"({"parents": {"pin": "1234"}})";
    {
        wx::SettingsFile s(path.string());
        s.Load();
        wx::WriteWindowPlacement(s, {10, 20, 800, 450, true, false, true});
        ASSERT_TRUE(s.Save());
    }
    wx::SettingsFile s(path.string());
    s.Load();
    EXPECT_EQ(s.GetString("parents", "pin", ""), "1234");
    p = wx::ReadWindowPlacement(s);
    EXPECT_EQ((std::array{p.x, p.y, p.width, p.height}), (std::array{10, 20, 800, 450}));
    EXPECT_TRUE(p.maximized);
    std::filesystem::remove(path);
}

}  // namespace
