/*
 * Builds small scenes of sprites, labels and UI images, runs a Step and a Render, then reads the
 * result back. Most checks compare PixelAt, whose pixels are counted from the top left and hold
 * 0xRRGGBB; the culling test instead counts the textures the renderer has cached. The shared
 * fixture supplies the camera, so a test adds just the objects it wants to see.
 */
#include <string>

#include "platform/camera.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

const char* kRedSquare =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ff0000"/></svg>)svg";

class DrawTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        // Black gives undrawn pixels the known value 0x000000.
        cam->backgroundColor = Color::Black();
    }
};

TEST_F(DrawTest, ASpriteLandsWhereTheCameraPutsIt) {
    GameObject* go = GameObject::Create("Red");
    go->transform().localPosition = {-3, 2};  // 300 px left, 200 px up from the centre
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromSvg("red", kRedSquare);
    Step();
    Render();
    // The square is 100 px wide around pixel 367, 175, so it spans about 317 to 417 across; 427 is
    // already background.
    EXPECT_EQ(PixelAt(667 - 300, 375 - 200), 0xFF0000u);
    EXPECT_EQ(PixelAt(667 - 300 + 60, 375 - 200), 0x000000u);
    r->color = {0, 1, 0, 1};  // a tint multiplies: red x green is black
    r->flipX = true;
    Render();
    EXPECT_EQ(PixelAt(667 - 300, 375 - 200), 0x000000u);
}

// A sprite wholly beyond the screen's edges draws nothing there and so is not rasterised; one
// that reaches in by a little, or lies across the whole screen, is.
TEST_F(DrawTest, OnlyASpriteThatReachesTheScreenIsRasterised) {
    struct Case {
        const char* what;
        Vec2 at;  // world units, 100 pixels each; the screen is 13.34 x 7.5 about the origin
        bool rasterised;
    } cases[] = {
        {"past the left edge", {-7.3f, 0}, false},
        {"below the bottom edge", {0, -4.3f}, false},
        {"far to the right", {40, 0}, false},
        {"its edge a pixel inside the right edge", {7.16f, 0}, true},
        {"in the middle", {0, 0}, true},
    };
    // The square reaches half a unit from its centre and the screen 6.67 units sideways: at -7.3
    // its right edge is -6.8, outside, while at 7.16 its left edge is 6.66, just inside.
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Red");
        go->transform().localPosition = c.at;
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::FromSvg("red", kRedSquare);
        Step();
        Render();
        EXPECT_EQ(graphics->cachedTextures(), c.rasterised ? 1u : 0u) << c.what;
        // The count covers the whole cache, so the texture of this case must be gone before the
        // next one; the last frame is drawn without the sprite.
        Destroy(go);
        Step();
        Render();
        graphics->ReleaseUndrawnAfterFrame();
        Render();
    }
}

TEST_F(DrawTest, LabelsRenderLatinCyrillicAndHangul) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (const char* s : {"ESPAÑOL", "РУССКИЙ", "한국어"}) {
        GameObject* go = GameObject::Create(s, canvas);
        go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {600, 120});
        auto* t = go->AddComponent<Text>();
        t->text = s;
        t->fontSize = 80;
        t->color = Color::White();
        Step();
        Render();
        // Samples every second pixel, about 12,000 in all; in white on black text, only those
        // brighter than mid grey count.
        int lit = 0;
        for (int x = 400; x < 934; x += 2)
            for (int y = 330; y < 420; y += 2) lit += PixelAt(x, y) > 0x808080u;
        EXPECT_GT(lit, 200) << s << " drew nothing (missing glyphs?)";
        // Hidden, so that the next label's pixels are counted alone.
        go->SetActive(false);
    }
}

TEST_F(DrawTest, UiAnchorsFollowTheScreenShape) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;  // scale with the height
    GameObject* corner = GameObject::Create("Corner", canvas);
    // Anchored to the top right corner and moved in by half its size, the square fills that
    // corner, with its centre at pixel 1284, 50.
    corner->AddComponent<RectTransform>()->Set({1, 1}, {-50, -50}, {100, 100});
    corner->AddComponent<Image>()->color = {0, 0, 1, 1};
    Screen::SetSize(1334, 750);
    Step();
    Render();
    EXPECT_EQ(PixelAt(1334 - 50, 50), 0x0000FFu);
}

}  // namespace
