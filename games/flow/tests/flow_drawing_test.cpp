// What a finger drawing a pipe costs on screen: each step of the pipe repaints the cell it
// reached and the bar back to the cell before, not the grid lines it crosses, whichever way it
// goes. A frame repainted past that is paid for sixty times a second while a child draws.
#include <gtest/gtest.h>

#include <memory>

#include "games/flow/tests/flow_fixture.h"
#include "platform/engine.h"
#include "platform/sdl/graphics.h"

namespace {

using flowtest::FlowTest;

class FlowDrawingTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        wx::GraphicsConfig cfg;
        cfg.headless = true;
        graphics = std::make_unique<wx::Graphics>();
        ASSERT_TRUE(graphics->Init(cfg));
    }
    void TearDown() override {
        FlowTest::TearDown();
        graphics.reset();
    }
    // A few frames as the screen shows them, so that what stays put is drawn at its size.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            wx::Engine::Render(*graphics);
        }
    }
    std::unique_ptr<wx::Graphics> graphics;
};

TEST_F(FlowDrawingTest, APipeStepRepaintsItsCellNotTheGridLinesItCrosses) {
    ASSERT_NE(Load(), nullptr);
    Frames(30);
    // The first grid: red dots at (0,3) and (3,3), blue at (0,2) and (3,2). Red goes right
    // across a standing line, then down across a lying one, then right again.
    struct Move {
        int x, y;
        const char* what;
    };
    const Move moves[] = {
        {1, 3, "a lying bar over a standing line"},
        {1, 2, "a standing bar over a lying line"},
        {2, 2, "a lying bar beside a standing one"},
        {2, 1, "a standing bar, one row further down"},
    };
    Press(0, 3);
    Frames(20);
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        MoveTo(m.x, m.y);
        wx::Engine::Render(*graphics);
        ASSERT_TRUE(CellAt(m.x, m.y)->pathTransform->activeSelf());
        // A cell is 150 px square, 2.2 % of the 1334 x 750 screen: its wash and bar, with the
        // tutorial hand moving nearby, come to 6-11 %. A grid line crossed is 600 px tall, and
        // repainting it whole as well comes to 18 % at least.
        EXPECT_LT(graphics->lastDamageFraction(), 0.15f);
        Frames(20);
    }
    Release();
}

}  // namespace
