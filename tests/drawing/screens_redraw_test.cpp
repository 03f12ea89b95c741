// The screens a child goes through, played headless with every frame checked against a whole
// redraw of the same frame, pixel for pixel: the lobby's breathing figures and drifting clouds,
// the carousel turning, Pim's menu, Memory's cards flipping and the finish screen's confetti.
// The program itself compares (WHEELIX_CHECK_DRAWING) and fails its run on a frame that differs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_driver.h"
#include "tests/e2e/memory_play.h"

namespace {

using e2e::GameDriver;
namespace fs = std::filesystem;

TEST(ScreensRedraw, EveryFrameOfTheMenusAndMemoryMatchesItsWholeRedraw) {
    fs::path dir = fs::temp_directory_path() / ("wheelix-redraw-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string log = (dir / "run.log").string();
    setenv("WHEELIX_CHECK_DRAWING", "1", 1);
    {
        GameDriver game(WHEELIX_BINARY, {"--headless", "--mute", "--seed", "5", "--data-dir",
                                         (dir / "data").string(), "--log", log});
        ASSERT_TRUE(game.Send("expect-scene Lobby 15"));
        game.Send("wait 3");
        game.Send("tap-object Canvas/Play");
        game.Send("expect-scene Menu 3");
        game.Send("wait 1");
        for (int i = 0; i < 2; ++i) {  // the carousel turns to Pim, drawn all the way round
            game.Send("tap-object PanelBottom/ZoneForward");
            game.Send("wait 1");
        }
        game.Send("tap-object ZoneCentre");
        game.Send("expect-scene CharacterMenu 3");
        game.Send("wait 2");
        game.Send("tap-object Canvas/Buttons/Game1");
        game.Send("expect-scene Memory 3");
        game.Send("wait 1");
        ASSERT_TRUE(e2e::PlayMemory(game)) << "Memory was not won by tapping its cards";
        game.Send("wait 3");  // the finish screen, its figure and confetti
        EXPECT_EQ(game.Finish(), 0) << "a frame differed from its whole redraw (see " << log << ")";
    }
    unsetenv("WHEELIX_CHECK_DRAWING");

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string all = text.str();
    ASSERT_TRUE(std::regex_search(
        all, m, std::regex(R"(Drawing check: (\d+) frames compared, (\d+) differ)")))
        << "the run did not check its drawing";
    EXPECT_GT(std::stoi(m[1]), 1000);
    EXPECT_EQ(std::stoi(m[2]), 0);
    // The check means something only where frames were drawn in part.
    ASSERT_TRUE(
        std::regex_search(all, m, std::regex(R"(Drawing: (\d+) frames unchanged, (\d+) in part)")));
    EXPECT_GT(std::stoi(m[2]), 500);
    fs::remove_all(dir);
}

}  // namespace
