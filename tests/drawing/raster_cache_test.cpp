// What the raster cache holds: a big picture that keeps its size ends with one raster of that size
// (and one resampled copy where it is drawn squeezed), not also the step drawn meanwhile; a new
// screen lets go of the rasters its first frame did not draw, and a picture no sprite shows any
// more of its rasters at once; a big picture of one colour (a tint over the screen) holds a pixel,
// not megabytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/graphics.h"
#include "platform/sprite.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

const char* kPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
<rect width="100" height="50" fill="#4aa3f0"/><circle cx="50" cy="25" r="20" fill="#ffc93c"/></svg>)svg";

// A size the steps of a changing size pass through: drawn at it, a picture has one raster.
constexpr int kStep = 64;

class RasterCacheTest : public wxtest::RenderTest {
protected:
    // Draws each of `pictures` at w x h pixels for one frame.
    void Frame(const std::vector<SpritePtr>& pictures, float w, float h, bool newScreen = false) {
        graphics->BeginFrame(Color::Black());
        for (const SpritePtr& s : pictures) {
            SDL_Texture* tex = graphics->SpriteTexture(*s, w, h);
            Vec2 c[4] = {{10, 10}, {10 + w, 10}, {10 + w, 10 + h}, {10, 10 + h}};
            graphics->DrawQuad(tex, c, s->uvRect(), Color::White());
        }
        if (newScreen) graphics->ReleaseUndrawnAfterFrame();
        graphics->Present();
        graphics->TrimCaches();
    }
};

TEST_F(RasterCacheTest, APictureHeldStillKeepsOneRasterAndOneResampledCopy) {
    struct Case {
        const char* what;
        float w, h;
        size_t bytes;
    } cases[] = {
        // Big enough for their steps to matter: a background's.
        {"copied 1:1", 600, 300, 600 * 300 * 4},
        // Rasterised at the larger scale, 900 x 450, and resampled once to the size drawn.
        {"drawn squeezed", 900, 360, (900 * 450 + 900 * 360) * 4},
    };
    for (const Case& c : cases) {
        SpritePtr s = Sprite::FromSvg(c.what, kPicture);
        size_t most = 0;
        for (int i = 0; i < 40; ++i) {
            Frame({s}, c.w, c.h);
            most = std::max(most, graphics->rasterBytes());
        }
        EXPECT_EQ(graphics->rasterBytes(), c.bytes) << c.what;
        // Shown at one size from its first frame, it is rasterised at that size at once: a first
        // raster at a step of a changing size would be made again once the size held, and both
        // held meanwhile.
        EXPECT_EQ(most, c.bytes) << c.what;
        EXPECT_EQ(graphics->cachedTextures(), 1u) << c.what;
        // Its colours come through the rasteriser's byte order unchanged.
        EXPECT_EQ(PixelAt(12, 750 - 1 - 12), 0x4AA3F0u) << c.what;
        EXPECT_EQ(PixelAt(10 + static_cast<int>(c.w / 2), 750 - 1 - 10 - static_cast<int>(c.h / 2)),
                  0xFFC93Cu)
            << c.what;
        Frame({}, 0, 0, true);
        EXPECT_EQ(graphics->rasterBytes(), 0u) << c.what;
    }
}

// A half-clear tint as big as the screen is one pixel, and over a picture it shades it as its
// whole raster does where it is small enough to be rasterised.
TEST_F(RasterCacheTest, ABigPictureOfOneColourHoldsAPixelAndShadesWhatItCoversAsItsRasterWould) {
    SpritePtr tint = Sprite::FromSvg("tint", R"svg(<svg xmlns="http://www.w3.org/2000/svg"
        width="100" height="100"><rect width="100" height="100" fill="#3b2e4a"
        fill-opacity="0.45"/></svg>)svg");
    SpritePtr under = Sprite::FromSvg("under", kPicture);
    for (int i = 0; i < 40; ++i) Frame({under, tint}, 400, 200);
    const uint32_t rastered = PixelAt(12, 750 - 1 - 12);
    EXPECT_GE(graphics->rasterBytes(), 2u * 400 * 200 * 4) << "small enough to be rasterised";
    for (int i = 0; i < 40; ++i) Frame({under, tint}, 900, 450, i == 39);
    Frame({under, tint}, 900, 450);  // the small rasters let go
    EXPECT_LE(graphics->rasterBytes(), 900u * 450 * 4 + 16) << "the tint holds a raster";
    const uint32_t filled = PixelAt(12, 750 - 1 - 12);
    EXPECT_NE(filled, 0x4AA3F0u) << "the tint was not drawn";
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((filled >> shift) & 0xFF),
                    static_cast<int>((rastered >> shift) & 0xFF), 2)
            << shift;
}

TEST_F(RasterCacheTest, ABigPictureZoomingIsDrawnFromTheRasterItHasUntilItsSizeHolds) {
    SpritePtr board = Sprite::FromSvg("board", kPicture);
    Frame({board}, 1000, 500);
    for (float w = 1020; w <= 1200; w += 20) Frame({board}, w, w / 2);
    EXPECT_EQ(graphics->cachedTextures(), 1u) << "a raster was made at a step of the zoom";
    for (int i = 0; i < 20; ++i) Frame({board}, 1200, 600);
    EXPECT_EQ(PixelAt(10 + 600, 750 - 1 - 10 - 300), 0xFFC93Cu);
    EXPECT_EQ(graphics->rasterBytes(), (1000u * 500 + 1200u * 600) * 4)
        << "the raster of the size first shown, and the exact raster once the size held";
}

// A strip longer than 4,096 pixels (a sky drawn on a big screen) is rasterised at its own length
// and copied 1:1, not squeezed into a shorter raster and stretched again on every frame.
TEST_F(RasterCacheTest, AStripLongerThanFourThousandPixelsKeepsItsLength) {
    SpritePtr strip = Sprite::FromSvg("strip", R"svg(<svg xmlns="http://www.w3.org/2000/svg"
        width="1000" height="10"><rect width="1000" height="10" fill="#4aa3f0"/></svg>)svg");
    for (int i = 0; i < 40; ++i) Frame({strip}, 5000, 50);
    EXPECT_EQ(graphics->cachedTextures(), 1u);
    EXPECT_EQ(graphics->rasterBytes(), 5000u * 50 * 4);
}

TEST_F(RasterCacheTest, ANewScreenLetsGoOfWhatItsFirstFrameDidNotDraw) {
    SpritePtr kept = Sprite::FromSvg("kept", kPicture);
    SpritePtr gone = Sprite::FromSvg("gone", kPicture);
    for (int i = 0; i < 20; ++i) Frame({kept, gone}, kStep, kStep / 2);
    EXPECT_EQ(graphics->cachedTextures(), 2u);
    Frame({kept}, kStep, kStep / 2);
    EXPECT_EQ(graphics->cachedTextures(), 2u) << "a frame without it is no reason to let it go";
    Frame({kept}, kStep, kStep / 2, true);
    EXPECT_EQ(graphics->cachedTextures(), 1u);
    EXPECT_EQ(graphics->rasterBytes(), static_cast<size_t>(kStep * kStep / 2 * 4));
}

TEST_F(RasterCacheTest, APictureNoSpriteShowsLetsGoOfItsRastersAtOnce) {
    SpritePtr whole = Sprite::FromSvg("whole", kPicture);
    SpritePtr half = Sprite::Create(whole, {0, 0, 50, 50});
    for (int i = 0; i < 20; ++i) Frame({whole}, kStep, kStep / 2);
    EXPECT_EQ(graphics->cachedTextures(), 1u);
    whole.reset();
    Frame({}, 0, 0);
    EXPECT_EQ(graphics->cachedTextures(), 1u) << "a part of the picture still shows it";
    half.reset();
    Frame({}, 0, 0);
    EXPECT_EQ(graphics->cachedTextures(), 0u);
    EXPECT_EQ(graphics->rasterBytes(), 0u);
}

}  // namespace
