// A screen laid out for the game area's size is laid out again when the area changes, once per
// real change, and never after the object that holds the layout is gone.
#include "platform/screen_layout.h"

#include <vector>

#include "platform/object.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

class ScreenLayoutTest : public wxtest::RuntimeTest {};

TEST_F(ScreenLayoutTest, RunsWhenAddedAndAgainOnEachRealChangeOfSize) {
    Screen::SetSize(1334, 750);
    GameObject* host = GameObject::Create("Host");
    std::vector<int> widths;
    ScreenLayout::Add(host, [&] { widths.push_back(Screen::width()); });
    EXPECT_EQ(widths, (std::vector<int>{1334})) << "laid out at once, as the builder ran";
    Screen::SetSize(800, 600);
    Screen::SetSize(800, 600);  // the same size again: nothing changed
    Screen::SetSize(2560, 1080);
    EXPECT_EQ(widths, (std::vector<int>{1334, 800, 2560}));
}

TEST_F(ScreenLayoutTest, AHiddenObjectIsLaidOutTooAndAGoneOneIsNot) {
    Screen::SetSize(1334, 750);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* gone = GameObject::Create("Gone");
    int hiddenRuns = 0, goneRuns = 0;
    ScreenLayout::Add(hidden, [&] { ++hiddenRuns; });
    ScreenLayout::Add(gone, [&] { ++goneRuns; });
    Destroy(gone);
    Step();
    Screen::SetSize(1024, 768);
    EXPECT_EQ(hiddenRuns, 2) << "shown again later, it must already fit the new screen";
    EXPECT_EQ(goneRuns, 1);
}

// The offscreen screen resized as a window would be: the game area takes the new size within
// the supported shapes, with bars beyond them, and the layouts hear of it.
class OffscreenResize : public wxtest::RenderTest {};

TEST_F(OffscreenResize, TheGameAreaFollowsAndTheLayoutsHearOfIt) {
    GameObject* host = GameObject::Create("Host");
    int runs = 0;
    ScreenLayout::Add(host, [&] { ++runs; });
    int64_t serial = graphics->serial();
    struct Case {
        int w, h;    // asked for
        int gw, gh;  // game area
    };
    const Case cases[] = {
        {800, 600, 800, 600},      // 4:3
        {2560, 1080, 2560, 1080},  // sold as 21:9
        {3840, 1080, 2592, 1080},  // 32:9: bars at the sides
        {600, 800, 600, 450},      // portrait: bars above and below
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(graphics->Resize(c.w, c.h));
        EXPECT_EQ(Screen::width(), c.gw) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::height(), c.gh) << c.w << "x" << c.h;
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(graphics->renderer(), &ow, &oh);
        EXPECT_EQ(ow, c.w);
        EXPECT_EQ(oh, c.h);
    }
    EXPECT_EQ(runs, 1 + 4);
    EXPECT_NE(graphics->serial(), serial) << "textures of the old surface are not reused";
}

}  // namespace
