/*
 * Renders figures through the two components that show them, in the world and on a canvas, and
 * reads single pixels to check place, size and tint. One more test swaps the figure data under a
 * live component. The expected positions start from the screen's middle at (667, 375), with one
 * world unit taken as 100 pixels and pixel rows counted downwards.
 */
#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/skeleton/skeleton_fixture.h"
#include "tests/support/test_runtime.h"

using namespace wx;
using skeltest::TinyFigure;

namespace {

class SkeletonDraw : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->backgroundColor = Color::Black();
    }
};

// Picks one text field out of what a component reports and ignores the rest. The value stays from
// one Inspect to the next until it is overwritten.
struct FieldGrab : Inspector {
    std::string animation;
    void Field(std::string_view n, double) override { (void)n; }
    void Field(std::string_view n, int) override { (void)n; }
    void Field(std::string_view n, bool) override { (void)n; }
    void Field(std::string_view n, std::string_view v) override {
        if (n == "animation") animation = v;
    }
};

TEST_F(SkeletonDraw, AWorldFigureDrawsItsPartsOnItsBonesThroughTheCamera) {
    GameObject* go = GameObject::Create("Figure");
    go->transform().localPosition = {-3, 0};
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->skeletonData = TinyFigure();
    Step();
    Render();
    // The box hangs 50 figure pixels (0.5 units) above the feet; 100 figure pixels wide.
    EXPECT_EQ(PixelAt(667 - 300, 375 - 50), 0xFF0000u);
    // The box reaches 50 pixels from its centre, so 40 is inside it and 60, checked next, is
    // outside.
    EXPECT_EQ(PixelAt(667 - 300 + 40, 375 - 50 + 40), 0xFF0000u);
    EXPECT_EQ(PixelAt(667 - 300 + 60, 375 - 50), 0x000000u);
    // The spin turns the bone: a quarter turn at the end keeps a square square, so look at
    // the picture swap instead (the part stays), and at the tint.
    sa->color = {0, 1, 0, 1};
    // Drawn again without a step, so the new colour has to take effect in drawing alone.
    Render();
    // The tint multiplies: red (1, 0, 0) times green (0, 1, 0) is black.
    EXPECT_EQ(PixelAt(667 - 300, 375 - 50), 0x000000u);
    Rect r;
    ASSERT_TRUE(sa->ScreenBounds(Camera::main()->worldToScreen(), r));
    EXPECT_NEAR(r.width, 100, 0.5);
    // The box is centred at 367 and 100 wide, so its left edge is 317.
    EXPECT_NEAR(r.x, 667 - 300 - 50, 0.5);
}

TEST_F(SkeletonDraw, AUIFigureFitsItsFrameIntoItsRectangle) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Figure", canvas);
    go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {300, 0}, {200, 200});
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->skeletonData = TinyFigure();  // frame 100 x 100: drawn twice as big
    Step();
    Render();
    EXPECT_EQ(PixelAt(667 + 300, 375), 0xFF0000u);
    // The doubled frame reaches 100 pixels from its centre. 95 is inside, even towards a corner,
    // and 105 is outside.
    EXPECT_EQ(PixelAt(667 + 300 + 95, 375 + 95), 0xFF0000u);
    EXPECT_EQ(PixelAt(667 + 300 + 105, 375), 0x000000u);
    EXPECT_TRUE(g->raycastTarget);
}

TEST_F(SkeletonDraw, SwappingTheFigureKeepsTheComponentAndItsStateHandlers) {
    GameObject* go = GameObject::Create("Figure");
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->skeletonData = TinyFigure("first");
    sa->startingAnimation = "a";
    Step();
    std::vector<std::string> events;
    // Added before the swap and not added again, so anything recorded later shows that the
    // handlers outlived it.
    sa->animationState().Event.Add(
        [&](TrackEntry*, const SkeletonEvent& e) { events.push_back(e.name); });
    std::vector<std::string> ended;
    sa->animationState().End.Add([&](TrackEntry* e) { ended.push_back(e->animationName()); });
    FieldGrab dump;
    sa->Inspect(dump);
    EXPECT_EQ(dump.animation, "a");

    auto second = TinyFigure("second");
    second->animations.push_back(skeltest::Anim("only_here", 0.4f, {{0.1f, "here"}}));
    // The clip was added after TinyFigure had already prepared the data, so it is prepared a
    // second time.
    second->Prepare();
    sa->skeletonData = second;
    // Left in place, "a" would be the starting clip of the new figure too, and the track would not
    // be empty below.
    sa->startingAnimation.clear();
    sa->Initialize(true);
    // Initialising by force ends what was playing, and the old handlers still hear of it.
    EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
    EXPECT_EQ(sa->animationState().GetCurrent(0), nullptr);
    ASSERT_TRUE(sa->animationState().SetAnimation(0, "only_here", false));
    sa->animationState().AddAnimation(0, "b", true, 0);
    // Has to outlast the 0.4 s of "only_here", so that the queued "b" takes over.
    Steps(40);
    // No step runs between adding the handler and the swap, so the first name can only come from
    // the new figure.
    EXPECT_EQ(events.front(), "here");
    EXPECT_EQ(sa->CurrentAnimationName(), "b");
    EXPECT_EQ(go->GetComponent<SkeletonAnimation>(), sa);
    sa->Inspect(dump);
    EXPECT_EQ(dump.animation, "b");
    // Not re-initialised: nothing changes.
    sa->Initialize(false);
    EXPECT_EQ(sa->CurrentAnimationName(), "b");
}

}  // namespace
