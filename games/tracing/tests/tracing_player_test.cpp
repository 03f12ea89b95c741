// A player that traces from what it sees: from the splash through Sola's menu to Tracing
// letters in Russian, it looks for the one guide pointer showing, presses it when it starts a
// stroke and otherwise slides the held finger onto it, a few pixels a frame; at the end of a
// stroke it lifts. Nothing but the pointers on screen guides it. The saved profile records the
// win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>

#include "core/nrbf/user_format.h"
#include "platform/storage.h"
#include "tests/e2e/game_driver.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

struct Finger {
    float x = 0, y = 0;
    bool down = false;
};

std::string At(float x, float y) {
    return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
}

TEST(TracingPlayer, TracesEveryLetterFromThePointersOnScreenAndTheWinIsSaved) {
    fs::path data =
        fs::temp_directory_path() / ("wheelix-tracing-player-" + std::to_string(getpid()));
    fs::remove_all(data);
    GameDriver game(WHEELIX_BINARY, {"--headless", "--seed", "12", "--lang", "ru", "--log-level",
                                     "debug", "--data-dir", data.string()});
    ASSERT_TRUE(game.SendAll(e2e::WalkToGame(1, 3, "Tracing")));  // Sola's fourth game
    Finger f;
    int strokes = 0;
    bool finished = false;
    for (int step = 0; step < 3000 && !finished; ++step) {
        nlohmann::json dump = game.Dump();
        ASSERT_FALSE(dump.is_null()) << "the program ended";
        auto ctl = GameDriver::WithComponent(dump, "Tracing::Controller");
        ASSERT_EQ(ctl.size(), 1u);
        if (ctl[0].fields.value("gameFinished", false)) {
            finished = true;
            break;
        }
        // The pointer showing (the dump lists only what is active).
        const nlohmann::json* shown = nullptr;
        int type = -1;
        for (const auto& p : GameDriver::WithComponent(dump, "Tracing::Pointers")) {
            for (const auto& o : dump["objects"])
                if (o.value("path", "") == p.path && o.contains("rect")) shown = &o;
            type = p.fields.value("pointerType", -1);
        }
        if (!shown) {
            // Between two letters, or a section flashing before it is taken back.
            if (f.down) game.Send("release " + At(f.x, f.y));
            f.down = false;
            game.Send("frames 10");
            continue;
        }
        auto r = (*shown)["rect"];
        float x = r[0].get<float>() + r[2].get<float>() / 2;
        float y = r[1].get<float>() + r[3].get<float>() / 2;
        if (type == 0 || !f.down) {
            if (f.down) game.Send("release " + At(f.x, f.y));
            game.Send("press " + At(x, y));
            game.Send("frames 2");
            f = {x, y, true};
            strokes += type == 0;
            continue;
        }
        // Slide onto it, six pixels a frame, until close to its middle.
        float d = std::hypot(x - f.x, y - f.y);
        int n = std::max(1, static_cast<int>(std::ceil((d - 30) / 6)));
        for (int k = 1; k <= n; ++k) {
            float t = std::min(1.0f, k * 6 / std::max(d, 1.0f));
            game.Send("move " + At(f.x + (x - f.x) * t, f.y + (y - f.y) * t));
        }
        float t = std::min(1.0f, n * 6 / std::max(d, 1.0f));
        f.x += (x - f.x) * t;
        f.y += (y - f.y) * t;
        game.Send("frames 1");
    }
    EXPECT_TRUE(finished);
    EXPECT_GE(strokes, 4);
    game.Send("expect-object FinishScreen 3");
    game.Send("expect-log \"Main: OnEndLevel Tracing won\" 1");
    // The program's stdin reader must see the end of its input while the program still runs.
    game.Send("wait 1");
    EXPECT_EQ(game.Finish(), 0) << "an expectation failed";

    auto user = e2e::ReadSavedUser(data.string());
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_EQ(user.value().Language, "ru");
    EXPECT_TRUE(e2e::SavedAsWon(user.value(), "Tracing"));
    fs::remove_all(data);
}

}  // namespace
