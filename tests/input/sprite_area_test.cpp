// Sprites that show a rectangle of a picture, drawn in the world and in the UI, and copies of
// such an area as a picture of its own.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/sprite_alpha.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"
#include "util/utils.h"

using namespace wx;

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Three upright stripes, red, green, blue, each 100 pixels wide; the top 50 pixels of the green
// one are see-through.
SpritePtr Stripes() {
    return Sprite::FromSvg("stripes",
                           R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100">
<rect x="0" width="100" height="100" fill="#f00"/><rect x="100" y="50" width="100" height="50" fill="#0f0"/>
<rect x="200" width="100" height="100" fill="#00f"/></svg>)");
}

// The same as a PNG.
SpritePtr StripesPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect parts[3] = {{0, 0, 100, 100}, {100, 50, 100, 50}, {200, 0, 100, 100}};
    Uint32 colours[3] = {SDL_MapRGBA(s->format, 255, 0, 0, 255),
                         SDL_MapRGBA(s->format, 0, 255, 0, 255),
                         SDL_MapRGBA(s->format, 0, 0, 255, 255)};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (int i = 0; i < 3; ++i) SDL_FillRect(s, &parts[i], colours[i]);
    std::vector<char> buf(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    IMG_SavePNG_RW(s, rw, 0);
    std::string bytes(buf.data(), static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return Sprite::FromBytes("stripes", bytes);
}

class SpriteAreaTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->backgroundColor = Color::Black();
    }
    // Draws the sprite 200 x 200 pixels big at the screen's centre (367..567 .. 767).
    SpriteRenderer* Show(SpritePtr s) {
        auto* r = GameObject::Create("Art")->AddComponent<SpriteRenderer>();
        r->sprite = std::move(s);
        r->size = {2, 2};
        return r;
    }
    // Colours at the left and right quarter of the drawn square, on its lower half.
    std::pair<uint32_t, uint32_t> LeftRight() {
        Steps(2);
        Render();
        return {PixelAt(617, 420), PixelAt(717, 420)};
    }
};

TEST_F(SpriteAreaTest, ASpriteShowsOnlyItsRectangleOfThePictureFlippedOrNot) {
    for (bool png : {false, true}) {
        SpritePtr pic = png ? StripesPng() : Stripes();
        ASSERT_TRUE(pic);
        SpritePtr gb = Sprite::Create(pic, {100, 0, 200, 100});
        ASSERT_TRUE(gb);
        EXPECT_EQ(gb->pixelSize, (Vec2{200, 100}));
        EXPECT_EQ(gb->textureId(), pic->textureId()) << "one picture, one raster";
        SpriteRenderer* r = Show(gb);
        EXPECT_EQ(LeftRight(), (std::pair{kGreen, kBlue})) << (png ? "png" : "svg");
        r->flipX = true;
        EXPECT_EQ(LeftRight(), (std::pair{kBlue, kGreen})) << (png ? "png" : "svg");
        Destroy(r->gameObject());
    }
}

TEST_F(SpriteAreaTest, AreasAreCountedFromThePicturesBottomLeft) {
    SpritePtr pic = Stripes();
    // The green stripe's lower half, which is filled, and its upper half, which is not.
    SpritePtr low = Sprite::Create(pic, {100, 0, 100, 50});
    SpritePtr high = Sprite::Create(pic, {100, 50, 100, 50});
    EXPECT_FLOAT_EQ(SpriteAlpha::At(*low, {0.5f, 0.5f}), 1.0f);
    EXPECT_FLOAT_EQ(SpriteAlpha::At(*high, {0.5f, 0.5f}), 0.0f);
    Show(low);
    EXPECT_EQ(LeftRight(), (std::pair{kGreen, kGreen}));
    EXPECT_EQ(Sprite::Create(pic, {400, 0, 50, 50}), nullptr) << "outside the picture";
}

TEST_F(SpriteAreaTest, AUiImageShowsItsSpritesRectangleToo) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Picture", canvas);
    go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {200, 200});
    go->AddComponent<Image>()->sprite = Sprite::Create(Stripes(), {0, 0, 100, 100});
    EXPECT_EQ(LeftRight(), (std::pair{kRed, kRed}));
    go->GetComponent<Image>()->sprite = Sprite::Create(StripesPng(), {200, 0, 100, 100});
    EXPECT_EQ(LeftRight(), (std::pair{kBlue, kBlue}));
}

TEST_F(SpriteAreaTest, GetSubtextureMakesAPictureOfJustTheArea) {
    for (bool png : {false, true}) {
        SpritePtr area = Sprite::Create(png ? StripesPng() : Stripes(), {100, 0, 200, 100});
        SpritePtr copy = Quillon::Utils::GetSubtexture(*area);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->textureId(), area->textureId());
        EXPECT_EQ(copy->textureSize(), (Vec2{200, 100}));
        EXPECT_EQ(copy->uvRect(), (Rect{0, 0, 1, 1}));
        EXPECT_EQ(copy->isVector(), !png);
        // Transparent where the green stripe was left open, solid below it and in the blue.
        EXPECT_LT(SpriteAlpha::At(*copy, {0.25f, 0.75f}), 0.1f);
        EXPECT_GT(SpriteAlpha::At(*copy, {0.25f, 0.25f}), 0.9f);
        EXPECT_GT(SpriteAlpha::At(*copy, {0.75f, 0.75f}), 0.9f);
        SpriteRenderer* r = Show(copy);
        EXPECT_EQ(LeftRight(), (std::pair{kGreen, kBlue})) << (png ? "png" : "svg");
        Destroy(r->gameObject());
    }
}

}  // namespace
