// Pixels of UI pictures: partial fills, masks by shape and by rectangle, and the cache that keeps
// a masked picture while nothing under it changes.
#include "platform/effects/mask_compositor.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "tests/support/test_runtime.h"
#include "tests/ui/ui_fixture.h"

using namespace wx;
using namespace wxtest;

namespace {

using UIRenderTest = RenderTest;

// Checks the pixels of UI images that are partly filled, cut by a mask's shape or clipped to a
// rectangle, and counts how often masked pictures are composed. Each test builds a small tree
// under a canvas, calls Step() and Render(), and reads points on either side of an expected edge.
// Points are written as offsets from the screen centre (667, 375) with y down, while the builders
// place things with y up. Where no picture reaches, the screen stays black.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    // Points of a 200 x 200 image centred on the screen, (dx, dy) from its centre in screen
    // pixels (y down), that must be filled and that must stay empty.
    int inX, inY, outX, outY;
};

TEST_F(UIRenderTest, HalfAFillDrawsHalfTheImage) {
    const FillCase cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, -60, 0, 60, 0},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, 60, 0, -60, 0},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, 0, 60, 0, -60},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0, -60, 0, 60},
        // Clockwise from the bottom sweeps through the left side.
        {"radial from the bottom", Image::FillMethod::Radial360, 0, -60, -10, 60, -10},
        {"radial from the top", Image::FillMethod::Radial360, 2, 60, 10, -60, 10},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the previous case's canvas has to go before the next
        // image is drawn in the same place.
        Engine::ResetForTests();
        GameObject* canvas = MakeCanvas();
        Image* img = MakeImage("Fill", canvas, {0, 0}, {200, 200}, Color(1, 0, 0));
        img->sprite = SquareSprite();
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        // The image spans x 567 to 767 and y 275 to 475, so half a linear fill ends on a centre
        // line. Half a radial fill started at the top or bottom covers one side, and the points 60
        // to the left and right tell which.
        img->fillAmount = 0.5f;
        Step();
        Render();
        EXPECT_EQ(PixelAt(667 + c.inX, 375 + c.inY), kRed);
        EXPECT_EQ(PixelAt(667 + c.outX, 375 + c.outY), kBlack);
        // The edge of a linear fill is at the middle, within a pixel.
        if (c.method == Image::FillMethod::Horizontal) {
            // For origin 0 the filled half ends at 667, so 665 is red and 669 is black; for origin
            // 1 the two swap.
            EXPECT_EQ(PixelAt(667 + (c.origin == 0 ? -2 : 2), 375), kRed);
            EXPECT_EQ(PixelAt(667 + (c.origin == 0 ? 2 : -2), 375), kBlack);
        }
        // An amount of zero must leave nothing behind, not even a sliver at the origin. The point
        // tested is the one that was filled before.
        img->fillAmount = 0;
        Render();
        EXPECT_EQ(PixelAt(667 + c.inX, 375 + c.inY), kBlack);
    }
}

TEST_F(UIRenderTest, MaskKeepsChildrenInsideItsShape) {
    GameObject* canvas = MakeCanvas();
    Image* frame = MakeImage("Frame", canvas, {0, 0}, {200, 200}, Color(0, 0, 1));
    frame->sprite = CircleSprite();
    Mask* mask = frame->gameObject()->AddComponent<Mask>();
    // Hidden, the frame still gives the mask its shape but adds no blue of its own.
    mask->showMaskGraphic = false;
    Image* fill = MakeImage("Fill", frame->gameObject(), {0, 0}, {400, 400}, Color(0, 1, 0));
    Step();
    Render();
    EXPECT_EQ(PixelAt(667, 375), kGreen);
    EXPECT_EQ(PixelAt(667 + 95, 375), kGreen);  // inside the circle, near its edge
    // The circle's radius is 100, and this point is about 130 from the centre although it is
    // within the frame's rectangle. It shows that the sprite's shape does the cutting, not the
    // rectangle.
    EXPECT_EQ(PixelAt(667 + 92, 375 - 92), kBlack)
        << "the rectangle's corner is outside the circle";
    EXPECT_EQ(PixelAt(667 + 150, 375), kBlack) << "the child is larger than the mask";
    EXPECT_EQ(PixelAt(667 - 150, 375 + 150), kBlack);

    // Shown, the mask's own picture lies under its children.
    mask->showMaskGraphic = true;
    // The child now spans x 667 to 867. Left of the centre just the frame is left to see; right of
    // it the child covers the frame, and past the radius of 100 it is still cut.
    fill->gameObject()->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {100, 0}, {200, 400});
    Step();
    Render();
    EXPECT_EQ(PixelAt(667 - 50, 375), kBlue);
    EXPECT_EQ(PixelAt(667 + 50, 375), kGreen);
    EXPECT_EQ(PixelAt(667 + 150, 375), kBlack);
}

TEST_F(UIRenderTest, AProgressBarFillStaysInsideItsRoundedFrame) {
    GameObject* canvas = MakeCanvas();
    Image* frame = MakeImage("Frame", canvas, {0, 0}, {400, 100}, Color::White());
    frame->sprite =
        Sprite::FromSvg("pill", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">
<rect width="400" height="100" rx="50" fill="#fff"/></svg>)");
    frame->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Image* fill = MakeImage("Fill", frame->gameObject(), {0, 0}, {400, 100}, Color(1, 0, 0));
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.5f;
    Step();
    Render();
    EXPECT_EQ(PixelAt(667 - 100, 375), kRed);
    EXPECT_EQ(PixelAt(667 + 100, 375), kBlack);
    // The left end is a half circle of radius 50 around 150 left of the centre. This point is 48
    // across and 48 up from there, about 68 away, so it is cut. The point at -190 is 40 away and
    // stays.
    EXPECT_EQ(PixelAt(667 - 198, 375 - 48), kBlack) << "the rounded corner cuts the fill";
    EXPECT_EQ(PixelAt(667 - 190, 375), kRed);
}

TEST_F(UIRenderTest, MaskedPictureIsReusedUntilSomethingChanges) {
    GameObject* canvas = MakeCanvas();
    Image* frame = MakeImage("Frame", canvas, {0, 0}, {200, 200}, Color::White());
    frame->sprite = CircleSprite();
    frame->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Image* fill = MakeImage("Fill", frame->gameObject(), {0, 0}, {200, 200}, Color(0, 1, 0));
    fill->type = Image::Type::Filled;
    Step();
    Render();
    // The count is a running total, so it is read after the first picture has been composed and
    // later values are compared with it.
    int64_t composed = MaskCompositor::composeCount();
    for (int i = 0; i < 5; ++i) {
        Step();
        Render();
    }
    // Frames in which nothing under the mask changes must not compose again.
    EXPECT_EQ(MaskCompositor::composeCount(), composed);
    EXPECT_EQ(PixelAt(667, 375), kGreen);
    fill->fillAmount = 0.25f;
    Step();
    Render();
    // Exactly one more: the change is noticed, and one new picture is enough for it.
    EXPECT_EQ(MaskCompositor::composeCount(), composed + 1);
    // A quarter of 200 fills x 567 to 616, so 617 is the first pixel past it. It was green in the
    // kept picture.
    EXPECT_EQ(PixelAt(667 - 50, 375), kBlack) << "the new fill shows, not the kept picture";
    frame->gameObject()->transform().localPosition += Vec2{10, 0};
    Step();
    Render();
    // Moving the mask itself also makes the kept picture out of date, even though the child's own
    // properties are the same.
    EXPECT_EQ(MaskCompositor::composeCount(), composed + 2);
}

TEST_F(UIRenderTest, RectMask2DClipsDrawingToItsRectangle) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeRect("View", canvas, {0, 0}, {200, 100});
    view->AddComponent<RectMask2D>();
    MakeImage("Inner", view, {0, 0}, {400, 400}, Color(1, 0, 0));
    // A sibling after the clipped subtree is not clipped.
    MakeImage("After", canvas, {300, 0}, {50, 50}, Color(0, 1, 0));
    Step();
    Render();
    // The view reaches 100 across and 50 down from the centre, so (95, 45) is just inside it. The
    // next two points are 5 pixels past its right and top edges, where the larger image would
    // still draw.
    EXPECT_EQ(PixelAt(667 + 95, 375 + 45), kRed);
    EXPECT_EQ(PixelAt(667 + 105, 375), kBlack);
    EXPECT_EQ(PixelAt(667, 375 - 55), kBlack);
    EXPECT_EQ(PixelAt(667 + 300, 375), kGreen);
}

TEST_F(UIRenderTest, MaskInsideAClippedViewStaysClipped) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeRect("View", canvas, {0, 0}, {200, 100});
    view->AddComponent<RectMask2D>();
    Image* frame = MakeImage("Frame", view, {0, 0}, {300, 300}, Color::White());
    // The mask's shape fills its whole 300 x 300 frame, so any cut inside that area comes from the
    // view's rectangle.
    frame->sprite = SquareSprite();
    frame->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage("Fill", frame->gameObject(), {0, 0}, {300, 300}, Color(1, 0, 0));
    MakeImage("Later", view, {0, 0}, {300, 20}, Color(0, 1, 0));
    Step();
    Render();
    // This point is inside the view and 40 below the centre, clear of the green strip, which
    // reaches just 10 up and down.
    EXPECT_EQ(PixelAt(667 + 90, 375 + 40), kRed);
    EXPECT_EQ(PixelAt(667 + 120, 375), kBlack);
    EXPECT_EQ(PixelAt(667 + 90, 375), kGreen);
    // The strip is 300 wide and would reach 150, so black at 120 means that drawing the masked
    // picture did not end the view's clip.
    EXPECT_EQ(PixelAt(667 + 120, 375 + 2), kBlack) << "the clip holds after the masked picture";
}

}  // namespace
