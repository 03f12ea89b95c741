// Pim flown from outside the program, as a child at the screen would: from the splash through
// the menus to the helicopter, holding and letting go of the screen to keep the helicopter
// between the hills, trees, clouds and birds drawn ahead of it, steering through the coins,
// until the rainbow at the end and the finish screen. The saved profile must then record the
// game as won. The player reads only what is drawn: the rectangles of the pictures on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

struct Box {
    float x0, y0, x1, y1;  // screen pixels, y down
};

bool RectOf(const nlohmann::json& o, Box& b) {
    if (!o.contains("rect")) return false;
    const auto& r = o["rect"];
    b = {r[0].get<float>(), r[1].get<float>(), r[0].get<float>() + r[2].get<float>(),
         r[1].get<float>() + r[3].get<float>()};
    return true;
}

const nlohmann::json* Find(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

// What a prop looks like to the player: something to avoid or a coin to fly through.
struct Seen {
    Box box;
    bool coin;
};

std::vector<Seen> Ahead(const nlohmann::json& dump) {
    std::vector<Seen> out;
    for (const auto& p : GameDriver::WithComponent(dump, "Helicopter::Prop")) {
        std::string type = p.fields.value("type", "");
        if (type == "Loading" || p.fields.value("touched", false)) continue;
        const nlohmann::json* o = Find(dump, p.path);
        Box b;
        if (!o || !RectOf(*o, b)) continue;
        out.push_back({b, type == "Coin"});
    }
    return out;
}

// The height to aim the helicopter at: clear of what is ahead, through coins when they are
// on the way, and not far from where it is.
float Target(const std::vector<Seen>& seen, const Box& heli, float current, float screenH) {
    const float half = 70;  // the helicopter's half height, with a margin
    float best = current, bestCost = 1e9f;
    for (float y = 150; y <= screenH - 130; y += 8) {
        float cost = 0.002f * std::fabs(y - current);
        for (const Seen& s : seen) {
            if (s.box.x1 < heli.x0 - 10 || s.box.x0 > heli.x1 + 360) continue;
            float near = std::max(0.0f, s.box.x0 - heli.x1) / 360.0f;  // 0 close, 1 far
            if (s.coin) {
                float cy = (s.box.y0 + s.box.y1) / 2;
                cost -= (1 - near) * 0.6f * std::max(0.0f, 1 - std::fabs(cy - y) / 90);
                continue;
            }
            // Art is drawn a little larger than what touches.
            float shrinkY = (s.box.y1 - s.box.y0) * 0.08f;
            float top = s.box.y0 + shrinkY, bottom = s.box.y1 - shrinkY;
            float gap = std::max(top - (y + half), (y - half) - bottom);
            if (gap < 0)
                cost += 100 + (-gap);
            else if (gap < 40)
                cost += (40 - gap) * 0.05f;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = y;
        }
    }
    return best;
}

// Flies until the finish screen shows or the play is lost; true when the finish shows a win.
bool Fly(GameDriver& rec, int& hits) {
    bool holding = false;
    float lastY = -1;
    const float pressX = 900, pressY = 520;
    for (int step = 0; step < 2400; ++step) {
        nlohmann::json dump = rec.Dump();
        if (dump.is_null()) return false;
        if (!GameDriver::FindPath(dump, "FinishScreen/Win").empty() ||
            !GameDriver::FindPath(dump, "FinishScreen/Lose").empty())
            break;
        const nlohmann::json* boy = Find(dump, "Level/Boy");
        Box heli;
        if (!boy || !RectOf(*boy, heli)) {
            rec.Send("frames 3");
            continue;
        }
        float y = (heli.y0 + heli.y1) / 2;
        float vy = lastY < 0 ? 0 : y - lastY;  // pixels per step, down positive
        lastY = y;
        float target = Target(Ahead(dump), heli, y, dump["screen"][1].get<float>());
        // Lift when below the aim, counting the way it is already going.
        bool up = (y + 4 * vy) > target;
        if (up != holding) {
            holding = up;
            rec.Send((up ? "press " : "release ") + std::to_string(static_cast<int>(pressX)) + " " +
                     std::to_string(static_cast<int>(pressY)));
        }
        rec.Send("frames 3");
    }
    if (holding) rec.Send("release 900 520");
    rec.Send("wait 2");
    nlohmann::json end = rec.Dump();
    for (const auto& c : GameDriver::WithComponent(end, "Helicopter::Controller"))
        hits = 3 - c.fields.value("lifes", 0);
    return !GameDriver::FindPath(end, "FinishScreen/Win").empty();
}

// The head of the end-to-end script the play is written to (WHEELIX_WRITE_SCRIPTS=1).
const char* kScriptHead =
    "#! --seed 5\n"
    "#! won\n"
    "# Pim flies from the splash through the menus to the rainbow, holding and letting go of the\n"
    "# screen. The presses were chosen by the player test (tests/helicopter_player_test.cpp) from\n"
    "# the pictures on screen; with the seed and the fixed step the same play comes out each "
    "time.\n"
    "# WHEELIX_WRITE_SCRIPTS=1 regenerates it.\n";

TEST(HelicopterPlayer, FliesFromTheMenusThroughTheAreasToTheRainbowAndWins) {
    fs::path data = fs::temp_directory_path() / ("wheelix-heli-" + std::to_string(getpid()));
    fs::remove_all(data);
    int hits = 0;
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "5", "--log-level", "debug",
                                         "--data-dir", data.string()});
        GameDriver& rec = game;
        for (const auto& c : e2e::WalkToGame(2, 0, "Helicopter")) rec.Send(c);  // Pim's first
        ASSERT_TRUE(Fly(rec, hits)) << "the flight did not end on the won finish screen";
        rec.Send("expect-object FinishScreen/Win");
        rec.Send("expect-log \"Main: OnEndLevel Helicopter won\" 1");
        EXPECT_EQ(game.Finish(), 0) << "an expectation failed (WHEELIX_E2E_VERBOSE=1 shows which)";
        // The same play as a static script for the end-to-end suite.
        e2e::WriteScriptIfAsked(game, WHEELIX_GAME_DIR, "win", kScriptHead);
    }
    EXPECT_LT(hits, 3);
    auto user = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Helicopter"));
    fs::remove_all(data);
}

}  // namespace
