// A window resized while a screen is open shows what that screen shows when loaded at the new
// size: the world (the character's side, the carousel, the lobby's friends) and the UI move
// together. Each screen is opened at 1334 x 750, resized live to 4:3 and to an ultra-wide
// 2560 x 1080, and compared there with the same screen loaded at that size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
using nlohmann::json;

struct Size {
    int w, h;
    std::string text() const { return std::to_string(w) + "x" + std::to_string(h); }
};

struct Screen {
    const char* scene;
    std::vector<std::string> setup;  // after the scene is up, before looking
    // Objects that must stand where a fresh load puts them: by screen rectangle (pictures that
    // do not move on their own) or by world position (animated figures, whose drawn bounds
    // change with the animation).
    std::vector<std::string> byRect;
    std::vector<std::string> byPosition;
    // Touch targets that must lie wholly on screen.
    std::vector<std::string> onScreen;
};

const Screen kScreens[] = {
    {"Lobby",
     {"wait 1"},
     {"Decor/Sky", "Canvas/Play"},
     {"Friends/brann", "Friends/sola", "Friends/tobo", "Friends/marro"},
     {"Canvas/Play"}},
    {"Menu",
     {"wait 1.5"},
     {"PanelBottom/Stage", "PanelBottom/ZoneForward/Arrow", "PanelBottom/ZoneBack/Arrow",
      "Decor/LeftEdge/Sun"},
     {"Items/Item1", "Items/Item4", "PanelBottom/ZoneLeft", "PanelBottom/ZoneRight"},
     {"PanelBottom/ZoneForward/Arrow", "PanelBottom/ZoneBack/Arrow"}},
    {"CharacterMenu",
     {"wait 1"},
     {"Lateral", "Canvas/Figure", "Canvas/Buttons/Game0", "Canvas/Buttons/Game1",
      "Canvas/Buttons/Game3"},
     {},
     {"Canvas/Buttons/Game0", "Canvas/Buttons/Game1", "Canvas/Buttons/Game2",
      "Canvas/Buttons/Game3"}},
    {"Memory",
     {"wait 2.5"},
     {"Cards/Card01", "Cards/Card04"},
     {},
     {"Cards/Card01", "Cards/Card04"}},
    // During the count before the flight: the boy keeps his distance from the left edge.
    {"Helicopter", {"wait 0.5"}, {}, {"Level/Boy"}, {"Level/Boy"}},
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.scene;
}

const json* Find(const json& dump, const std::string& path) {
    if (!dump.is_object()) return nullptr;
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

// A folder of this run's own: other runs of these tests (other build folders) may be going on at
// the same time, and the program keeps one data folder to one instance.
std::string DataFolder(const std::string& name) {
    return ::testing::TempDir() + "wheelix_live_resize_" + std::to_string(getpid()) + "_" + name;
}

std::vector<std::string> Start(const Screen& s) {
    std::vector<std::string> out{std::string("expect-scene ") + s.scene + " 10"};
    out.insert(out.end(), s.setup.begin(), s.setup.end());
    return out;
}

// `frames` more frames before the dump, so that a screen loaded at its size is looked at when the
// one resized live is: what breathes with the clock is compared at the same moment.
json Open(const Screen& s, Size at, const std::string& data, std::vector<Size> resizes = {},
          int frames = 0) {
    GameDriver game("" WHEELIX_BINARY, {"--headless", "--data-dir", data, "--seed", "7", "--window",
                                        at.text(), "--scene", s.scene});
    game.SendAll(Start(s));
    for (Size r : resizes) {
        game.Send("resize " + std::to_string(r.w) + " " + std::to_string(r.h));
        game.Send("frames 2");
    }
    if (frames > 0) game.Send("frames " + std::to_string(frames));
    json dump = game.Dump();
    EXPECT_EQ(game.Finish(), 0) << s.scene << " at " << at.text();
    return dump;
}

class LiveResize : public ::testing::TestWithParam<Screen> {};

TEST_P(LiveResize, LooksAsIfLoadedAtTheNewSize) {
    const Screen& s = GetParam();
    const std::string data = DataFolder(s.scene);
    // 4:3 straight from the reference, and the ultra-wide one by way of 4:3.
    const std::vector<std::vector<Size>> ways = {{{800, 600}}, {{800, 600}, {2560, 1080}}};
    for (const auto& way : ways) {
        Size to = way.back();
        SCOPED_TRACE(std::string(s.scene) + " resized live to " + to.text());
        json resized = Open(s, {1334, 750}, data, way);
        json loaded = Open(s, to, data, {}, 2 * static_cast<int>(way.size()));
        ASSERT_TRUE(resized.is_object() && loaded.is_object());
        EXPECT_EQ(resized["screen"], loaded["screen"]);
        for (const std::string& p : s.byRect) {
            const json* a = Find(resized, p);
            const json* b = Find(loaded, p);
            ASSERT_TRUE(a && b && a->contains("rect") && b->contains("rect")) << p;
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR((*a)["rect"][i].get<double>(), (*b)["rect"][i].get<double>(), 1.5)
                    << p << " rect[" << i << "]";
        }
        for (const std::string& p : s.byPosition) {
            const json* a = Find(resized, p);
            const json* b = Find(loaded, p);
            ASSERT_TRUE(a && b) << p;
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR((*a)["position"][i].get<double>(), (*b)["position"][i].get<double>(),
                            0.01)
                    << p << " position[" << i << "]";
        }
        const double w = resized["screen"][0].get<double>(), h = resized["screen"][1].get<double>();
        for (const std::string& p : s.onScreen) {
            const json* a = Find(resized, p);
            ASSERT_TRUE(a && a->contains("rect")) << p;
            const json& r = (*a)["rect"];
            EXPECT_GE(r[0].get<double>(), 0) << p;
            EXPECT_GE(r[1].get<double>(), 0) << p;
            EXPECT_LE(r[0].get<double>() + r[2].get<double>(), w) << p;
            EXPECT_LE(r[1].get<double>() + r[3].get<double>(), h) << p;
        }
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveResize, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.scene); });

// The character stands on the hill of its side after the window is made wide: the figure (UI,
// kept at the left edge by the canvas) and the side (world) move together.
TEST(LiveResizeCharacterMenu, TheCharacterStaysOnItsHill) {
    const std::string data = DataFolder("hill");
    json dump = Open(kScreens[2], {1334, 750}, data, {{2560, 1080}});
    const json* side = Find(dump, "Lateral");
    const json* figure = Find(dump, "Canvas/Figure");
    ASSERT_TRUE(side && figure);
    // The hill's top is at 210 of the side's 460 units across.
    double hill = (*side)["rect"][0].get<double>() + (*side)["rect"][2].get<double>() * 210 / 460;
    double feet = (*figure)["rect"][0].get<double>() + (*figure)["rect"][2].get<double>() / 2;
    EXPECT_NEAR(feet, hill, 0.1 * (*side)["rect"][2].get<double>());
    EXPECT_LE((*side)["rect"][0].get<double>(), 0) << "the side reaches the window's left edge";
    std::filesystem::remove_all(data);
}

}  // namespace
