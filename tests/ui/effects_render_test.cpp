// Pixels of world effects: sprite masks, cameras that draw into textures, and pixelation.
#include "platform/camera.h"
#include "platform/effects/pixelation.h"
#include "platform/effects/render_texture.h"
#include "platform/effects/sprite_mask.h"
#include "platform/renderer.h"
#include "platform/ui/raw_image.h"
#include "tests/support/test_runtime.h"
#include "tests/ui/ui_fixture.h"

using namespace wx;
using namespace wxtest;

namespace {

// Checks how world sprites come out as screen pixels when masks, extra cameras or pixelation are
// involved. The fixture puts a camera with a black background in place before each test, so black
// means that nothing was drawn there. The tests build sprites and masks in world units, call
// Step() after building the scene and then Render(), and read single pixels back. World positions
// turn into pixels around the screen centre (667, 375) with y turned over: a sprite at {0, 3} is
// read at (667, 75).
class EffectsRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        cam = go->AddComponent<Camera>();
        cam->backgroundColor = Color::Black();
    }
    // A sprite of `size` world units at `pos` (100 px per unit, screen centre at the origin).
    SpriteRenderer* MakeSprite(const std::string& name, Vec2 pos, float size, Color color,
                               SpritePtr sprite = nullptr) {
        // Names are labels here, since the tests keep the returned pointer. Callers set the mask
        // interaction or sorting order on it before the first Step().
        GameObject* go = GameObject::Create(name);
        go->transform().localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>();
        // The fallback square is plain white, so the tint in `color` is exactly the colour read
        // back: Color(1, 0, 0) gives kRed.
        r->sprite = sprite ? sprite : SquareSprite();
        r->size = {size, size};
        r->color = color;
        return r;
    }
    // The circle is stretched to `size`, which is therefore its diameter in world units: 2 gives a
    // radius of 100 pixels. The mask itself adds no colour to the picture; it just decides where
    // sprites with a mask interaction show.
    SpriteMask* MakeMask(Vec2 pos, float size) {
        GameObject* go = GameObject::Create("Mask");
        go->transform().localPosition = pos;
        auto* m = go->AddComponent<SpriteMask>();
        m->sprite = CircleSprite();
        m->size = {size, size};
        return m;
    }
    Camera* cam = nullptr;
};

TEST_F(EffectsRenderTest, SpriteMaskShowsMaskedSpritesOnlyInsideOrOutsideIt) {
    // The two squares sit 300 pixels left and right of the centre and reach 150 pixels from their
    // own centres. This leaves a band between the circle's edge at 100 and the square's edge at
    // 150, where the two interactions must give opposite results.
    SpriteRenderer* inside = MakeSprite("Inside", {-3, 0}, 3, Color(1, 0, 0));
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteRenderer* outside = MakeSprite("Outside", {3, 0}, 3, Color(0, 1, 0));
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    SpriteRenderer* plain = MakeSprite("Plain", {0, 3}, 1, Color(0, 0, 1));
    Step();
    Render();
    EXPECT_EQ(PixelAt(667 - 300, 375), kBlack) << "inside a mask, with no mask: nothing";
    EXPECT_EQ(PixelAt(667 + 300, 375), kGreen);

    // Circles of diameter 2 on each sprite; the corners of the 3 x 3 squares lie outside.
    MakeMask({-3, 0}, 2);
    MakeMask({3, 0}, 2);
    Step();
    Render();
    // Along the row, 95 is inside the radius of 100 and 130 is past it but still on the square.
    // The point (140, 140) lies near the square's corner, about 198 from the centre, so the circle
    // hides it. The right-hand square gives the reverse: black in the middle, green at 130.
    EXPECT_EQ(PixelAt(667 - 300, 375), kRed);
    EXPECT_EQ(PixelAt(667 - 300 + 95, 375), kRed);
    EXPECT_EQ(PixelAt(667 - 300 + 130, 375), kBlack);
    EXPECT_EQ(PixelAt(667 - 300 - 140, 375 - 140), kBlack);
    EXPECT_EQ(PixelAt(667 + 300, 375), kBlack);
    EXPECT_EQ(PixelAt(667 + 300 + 130, 375), kGreen);
    EXPECT_EQ(PixelAt(667, 75), kBlue) << "sprites that do not take part are drawn as they are";
    (void)plain;
}

TEST_F(EffectsRenderTest, SpriteMaskRangeAndMovingMasks) {
    SpriteRenderer* a = MakeSprite("A", {-2, 0}, 3, Color(1, 0, 0));
    a->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    a->sortingOrder = 5;
    SpriteMask* m = MakeMask({-2, 0}, 1);
    // With the custom range on, the mask acts on sorting orders from back to front. Order 5 is
    // first just above the range 0 to 4, so the sprite finds no mask and stays hidden. Raising the
    // front to 5 shows it, which makes the front end inclusive.
    m->isCustomRangeActive = true;
    m->backSortingOrder = 0;
    m->frontSortingOrder = 4;
    Step();
    Render();
    EXPECT_EQ(PixelAt(667 - 200, 375), kBlack) << "order 5 is outside the mask's range";
    m->frontSortingOrder = 5;
    Render();
    EXPECT_EQ(PixelAt(667 - 200, 375), kRed);
    // A mask that moves takes the visible part with it.
    m->transform().localPosition = {-1, 0};
    // The mask's radius is 50 pixels, so after the move from 467 to 567 the old centre is 100
    // pixels away and goes dark. The new centre is still on the sprite, which spans 317 to 617.
    Step();
    Render();
    EXPECT_EQ(PixelAt(667 - 200, 375), kBlack);
    EXPECT_EQ(PixelAt(667 - 100, 375), kRed);
    m->gameObject()->SetActive(false);
    Render();
    EXPECT_EQ(PixelAt(667 - 100, 375), kBlack);
}

TEST_F(EffectsRenderTest, CameraDrawsItsLayersIntoATextureShownByARawImage) {
    SpriteRenderer* hidden = MakeSprite("Hidden", {0, 0}, 1, Color(1, 0, 0));
    hidden->gameObject()->layer = 3;
    // The two culling masks are complements around bit 3: the main camera draws all layers but 3,
    // the second draws layer 3 alone. The sprite can therefore reach the screen just through the
    // texture.
    cam->cullingMask = ~(1 << 3);
    GameObject* second = GameObject::Create("EffectsCamera");
    Camera* rtCam = second->AddComponent<Camera>();
    rtCam->cullingMask = 1 << 3;
    rtCam->backgroundColor = Color(0, 0, 1);
    rtCam->depth = 10;
    auto rt = std::make_shared<RenderTexture>(200, 100);
    rtCam->targetTexture = rt;
    EXPECT_EQ(Camera::main(), cam) << "a camera that draws into a texture is never the main one";

    GameObject* canvas = MakeCanvas();
    // The picture's centre lands at (667 - 467, 375 - 275) = (200, 100), so it covers x 0 to 400
    // and y 0 to 200. That keeps it clear of the screen centre, where the main camera is checked.
    GameObject* shown = MakeRect("Shown", canvas, {-467, 275}, {400, 200});
    shown->AddComponent<RawImage>()->texture = rt;
    Step();
    Render();
    EXPECT_EQ(PixelAt(667, 375), kBlack) << "the main camera leaves layer 3 out";
    // The 200 x 100 texture sees 1.33 x 0.67 units... at 100 px per 0.75 units: the 1-unit red
    // square fills its middle, stretched twice over the 400 x 200 picture.
    EXPECT_EQ(PixelAt(200, 100), kRed);
    // Near the picture's corner there is no sprite, so the second camera's blue background shows
    // instead of the main camera's black.
    EXPECT_EQ(PixelAt(20, 20), kBlue);
    // One Render() redraws the texture once, even with no Step() and no change in the scene, and
    // raises its version by exactly one.
    int64_t v = rt->version();
    Render();
    EXPECT_EQ(rt->version(), v + 1);
}

TEST_F(EffectsRenderTest, PixelationGivesFlatBlocksOfTheViewWidthOverTheCount) {
    // A horizontal and vertical colour ramp over the whole view.
    SpritePtr ramp = Sprite::FromSvg(
        "ramp", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1334" height="750">
<defs><linearGradient id="h" x2="100%"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#f00"/></linearGradient>
<linearGradient id="v" y2="100%"><stop offset="0" stop-color="#0f0" stop-opacity="0"/><stop offset="1" stop-color="#0f0"/></linearGradient></defs>
<rect width="1334" height="750" fill="url(#h)"/><rect width="1334" height="750" fill="url(#v)"/></svg>)svg");
    GameObject* go = GameObject::Create("Picture");
    go->AddComponent<SpriteRenderer>()->sprite = ramp;
    auto* pix = cam->gameObject()->AddComponent<Pixelation>();
    pix->BlockCount = 23;  // 1334 / 23 = 58 pixels a block
    Step();
    Render();
    EXPECT_FLOAT_EQ(pix->blockSize(), 58);
    // Blocks start at the bottom-left corner: block row r spans screen rows 750 - 58 (r + 1) ..
    for (int bx : {0, 5, 22}) {
        for (int by : {0, 4, 11}) {
            // Pixel rows count down from the top while blocks count up from the bottom, hence 749
            // - by * 58. For bx = 5 and by = 4 the block covers x 290 to 347 and y 460 to 517. The
            // max keeps y0 on the screen for the cut-off top row, as 750 is not a multiple of 58.
            int x0 = bx * 58, y1 = 749 - by * 58, y0 = std::max(0, y1 - 57);
            uint32_t c = PixelAt(x0, y1);
            EXPECT_EQ(PixelAt(x0 + 57, y1), c);
            EXPECT_EQ(PixelAt(x0, y0), c);
            EXPECT_EQ(PixelAt(x0 + 57, y0), c);
            EXPECT_EQ(PixelAt(x0 + 29, y0 + 20), c);
            // Column 0 starts at x = 0 and has no pixel to its left to compare with.
            if (bx > 0) {
                EXPECT_NE(PixelAt(x0 - 1, y1), c) << "the block to the left differs";
            }
        }
    }
    // A fine count is the plain picture: neighbouring pixels differ.
    pix->BlockCount = 4096;
    Render();
    // Under the count of 23 both points fell into the block from 290 to 347 and were equal, so a
    // difference here proves that the new count took effect.
    EXPECT_NE(PixelAt(300, 375), PixelAt(320, 375));
    // Disabled, the world is drawn as usual.
    pix->BlockCount = 2;
    pix->SetEnabled(false);
    Render();
    // With a count of 2 a block would be 667 pixels wide and hold both points, so they can differ
    // only if the disabled effect is skipped.
    EXPECT_NE(PixelAt(100, 375), PixelAt(300, 375));
}

}  // namespace
