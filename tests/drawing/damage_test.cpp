// What a frame draws again: nothing when nothing changed, the old place of what moved, all of it
// when something drew straight through SDL, and what a render target shows once drawn into anew;
// a picture cut out by a mask (composed off screen) leaves the rest of the frame drawn in part.
#include <gtest/gtest.h>

#include <vector>

#include "platform/effects/mask_compositor.h"
#include "platform/sdl/graphics.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

constexpr Color kGround{0, 0, 1, 1};  // blue

class DamageTest : public wxtest::RenderTest {
protected:
    // One frame: a red square at (x, y) (screen pixels, y-up) and whatever `more` adds.
    Graphics::FrameDraw Frame(float x, float y, const std::function<void()>& more = {}) {
        graphics->BeginFrame(kGround);
        graphics->FillRect({x, y, 40, 40}, {1, 0, 0, 1});
        if (more) more();
        graphics->Present();
        return graphics->lastFrameDraw();
    }
    // PixelAt reads y-down, as a screenshot does.
    uint32_t At(int x, int yUp) { return PixelAt(x, 750 - 1 - yUp); }
};

TEST_F(DamageTest, AStillFrameDrawsNothingAndAMovedSquareLeavesNoTrace) {
    EXPECT_EQ(Frame(100, 100), Graphics::FrameDraw::Full);
    EXPECT_EQ(Frame(100, 100), Graphics::FrameDraw::Nothing);
    EXPECT_EQ(At(120, 120), 0xFF0000u);

    EXPECT_EQ(Frame(300, 100), Graphics::FrameDraw::Partial);
    EXPECT_LT(graphics->lastDamageFraction(), 0.1f);
    EXPECT_EQ(At(120, 120), 0x0000FFu) << "the square's old place was not painted over";
    EXPECT_EQ(At(320, 120), 0xFF0000u);
}

TEST_F(DamageTest, ManyScatteredChangesDrawOnlyWhereTheyAre) {
    // Confetti: 150 small squares spread over the screen, each a step further every frame.
    auto confetti = [this](float step) {
        return [this, step] {
            for (int i = 0; i < 150; ++i) {
                float x = static_cast<float>((i * 97) % 1300) + step,
                      y = static_cast<float>((i * 53) % 700);
                graphics->FillRect({x, y, 8, 8}, {1, 1, 0, 1});
            }
        };
    };
    Frame(100, 100, confetti(0));
    EXPECT_EQ(Frame(100, 100, confetti(12)), Graphics::FrameDraw::Partial);
    EXPECT_LT(graphics->lastDamageFraction(), 0.4f);
    EXPECT_EQ(At(4, 4), 0x0000FFu) << "a square's old place was not painted over";
    EXPECT_EQ(At(16, 4), 0xFFFF00u);
    EXPECT_EQ(At(120, 120), 0xFF0000u);
}

TEST_F(DamageTest, AnAddedOverlayIsMatchedLikeAnyOtherDraw) {
    // A flash that brightens the whole screen: drawn whole when it changes, then left alone.
    auto flash = [this](float red) {
        return [this, red] { graphics->AddRect({0, 0, 1334, 750}, {red, 0, 0, 1}); };
    };
    Frame(100, 100, flash(0.2f));
    EXPECT_EQ(At(300, 300), 0x3300FFu);
    EXPECT_EQ(At(120, 120), 0xFF0000u);
    EXPECT_EQ(Frame(100, 100, flash(0.2f)), Graphics::FrameDraw::Nothing);
    EXPECT_EQ(Frame(300, 100, flash(0.2f)), Graphics::FrameDraw::Partial);
    EXPECT_EQ(At(120, 120), 0x3300FFu) << "the square's old place lost its flash";
    Frame(300, 100, flash(0.4f));
    EXPECT_EQ(At(300, 300), 0x6600FFu);
}

TEST_F(DamageTest, AWholeRedrawOverUnchangedDrawingShowsWhatChangedUnderIt) {
    // A still scene of squares under a veil that changes every frame, so every frame is drawn
    // whole; the squares drawn once are reused, until one of them changes.
    auto scene = [this](Color first, float veil) {
        return [this, first, veil] {
            for (int i = 0; i < 12; ++i)
                graphics->FillRect({200.0f + 60 * i, 400, 40, 40},
                                   i == 0 ? first : Color{0, 1, 0, 1});
            graphics->FillRect({0, 0, 1334, 750}, {0, 0, 0, veil});
        };
    };
    const Color yellow{1, 1, 0, 1}, white{1, 1, 1, 1};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(Frame(100, 100, scene(yellow, 0.1f + 0.01f * f)), Graphics::FrameDraw::Full);
        const uint32_t square = At(220, 420);
        EXPECT_GT(square >> 16, 0xC0u);
        EXPECT_EQ(square & 0xFF, 0u) << "frame " << f;
    }
    Frame(100, 100, scene(white, 0.2f));
    EXPECT_GT(At(220, 420) & 0xFF, 0xC0u)
        << "the square's old colour was shown from a kept picture";
    EXPECT_GT(At(120, 120) >> 16, 0xC0u);
}

TEST_F(DamageTest, DrawingStraightThroughSdlDrawsTheFrameWhole) {
    Frame(100, 100);
    Frame(100, 100);
    auto raw = [this] {
        SDL_Renderer* r = graphics->renderer();
        SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
        SDL_Rect green{600, 600, 20, 20};  // y-down, in the game area
        SDL_RenderFillRect(r, &green);
    };
    EXPECT_EQ(Frame(100, 100, raw), Graphics::FrameDraw::Full);
    EXPECT_EQ(PixelAt(610, 610), 0x00FF00u);
    EXPECT_EQ(At(120, 120), 0xFF0000u);
    // The next frame cannot be matched against one it does not know whole.
    EXPECT_EQ(Frame(100, 100), Graphics::FrameDraw::Full);
    EXPECT_EQ(PixelAt(610, 610), 0x0000FFu);
}

TEST_F(DamageTest, ARenderTargetDrawnIntoAgainShowsItsNewPicture) {
    SDL_Texture* target = graphics->CreateTarget(40, 40);
    auto paint = [&](Color c) {
        graphics->SetTarget(target);
        graphics->FillRect({0, 0, 40, 40}, c);
        graphics->SetTarget(nullptr);
    };
    Vec2 corners[4] = {{500, 500}, {540, 500}, {540, 540}, {500, 540}};
    auto show = [&] { graphics->DrawQuad(target, corners, {0, 0, 1, 1}, Color::White()); };
    paint({0, 1, 0, 1});
    Frame(100, 100, show);
    EXPECT_EQ(At(520, 520), 0x00FF00u);
    Frame(100, 100, show);
    EXPECT_EQ(graphics->lastFrameDraw(), Graphics::FrameDraw::Nothing);
    paint({1, 1, 0, 1});
    EXPECT_EQ(Frame(100, 100, show), Graphics::FrameDraw::Partial);
    EXPECT_EQ(At(520, 520), 0xFFFF00u) << "the target's old picture stayed on screen";
    graphics->DestroyTexture(target);
}

TEST_F(DamageTest, APictureResizedEveryFrameIsDrawnOnlyWhereItAndWhatMovedAre) {
    // A pulsing picture half over a bar that slides: each is drawn again in its own place, not
    // in one rectangle around both, and the frames stay equal to whole redraws.
    SDL_Texture* pic = graphics->CreateTarget(64, 64);
    graphics->SetTarget(pic);
    graphics->FillRect({0, 0, 64, 64}, {1, 1, 0, 0.5f});
    graphics->FillRect({16, 16, 32, 32}, {0, 1, 0, 1});
    graphics->SetTarget(nullptr);
    graphics->SetDamageCheck(true);
    for (int f = 0; f < 12; ++f) {
        const float s = 100 + 3.0f * f;  // a new size every frame
        Vec2 c[4] = {{600, 260}, {600 + s, 260}, {600 + s, 260 + s}, {600, 260 + s}};
        graphics->BeginFrame(kGround);
        graphics->FillRect({0, 300.0f + f, 1334, 40}, {1, 1, 1, 1});
        graphics->DrawQuad(pic, c, {0, 0, 1, 1}, Color::White());
        graphics->Present();
        if (f > 0) {
            EXPECT_EQ(graphics->lastFrameDraw(), Graphics::FrameDraw::Partial);
            EXPECT_LT(graphics->lastDamageFraction(), 0.11f) << "frame " << f;
        }
    }
    EXPECT_EQ(graphics->damageCheck().differing, 0);
    graphics->SetDamageCheck(false);
    graphics->DestroyTexture(pic);
}

TEST_F(DamageTest, ASquareCrossingTheEdgeOfAPictureUnderItLeavesTheGroundRightOnBothSides) {
    // An opaque picture under a square that moves across its right edge: where the picture lies
    // the clear is left out, beside it the ground must come back. A picture with clear pixels
    // lets the ground show through wherever it is.
    struct Case {
        const char* name;
        uint32_t pixel;
        SDL_BlendMode mode;
        uint32_t shown;  // what the picture looks like over the blue ground
    };
    const Case cases[] = {{"opaque", 0xFF00FF00u, SDL_BLENDMODE_NONE, 0x00FF00u},
                          {"see-through", 0x00000000u, SDL_BLENDMODE_BLEND, 0x0000FFu}};
    for (const Case& c : cases) {
        SDL_Texture* pic = graphics->CreateStreaming(200, 200);
        std::vector<uint32_t> pixels(200 * 200, c.pixel);
        graphics->UpdateTexture(pic, pixels.data(), 200 * 4);
        SDL_SetTextureBlendMode(pic, c.mode);
        Vec2 corners[4] = {{400, 300}, {600, 300}, {600, 500}, {400, 500}};
        graphics->SetDamageCheck(true);
        const Graphics::DamageCheck before = graphics->damageCheck();
        for (int f = 0; f < 8; ++f) {
            graphics->BeginFrame(kGround);
            graphics->DrawQuad(pic, corners, {0, 0, 1, 1}, Color::White());
            graphics->FillRect({540 + 10.0f * f, 380, 40, 40}, {1, 1, 0, 1});
            graphics->Present();
        }
        graphics->SetDamageCheck(false);
        EXPECT_EQ(graphics->damageCheck().differing, before.differing) << c.name;
        EXPECT_EQ(graphics->lastFrameDraw(), Graphics::FrameDraw::Partial) << c.name;
        EXPECT_EQ(At(560, 400), c.shown) << c.name << ": the square's old place on the picture";
        EXPECT_EQ(At(605, 400), 0x0000FFu) << c.name << ": the square's old place beside it";
        EXPECT_EQ(At(630, 400), 0xFFFF00u) << c.name;
        graphics->DestroyTexture(pic);
    }
}

TEST_F(DamageTest, WhatMovesOverStillSceneryStartsFromAKeptPictureOfItAndStaysRight) {
    // A see-through meadow that stays, a hill sliding under it, a big figure walking over it, a
    // cloud that goes away and a flower that changes colour. With the scenery kept (the menus)
    // each frame starts from it where it can; without (a game) from the clear; every frame as a
    // whole redraw would draw it, either way.
    SDL_Texture* meadow = graphics->CreateStreaming(1000, 300);
    std::vector<uint32_t> grass(1000 * 300, 0x8000C000u);  // half-clear green
    graphics->UpdateTexture(meadow, grass.data(), 1000 * 4);
    Vec2 corners[4] = {{100, 100}, {1100, 100}, {1100, 400}, {100, 400}};
    for (bool kept : {false, true}) {
        graphics->SetKeptLayer(kept);
        graphics->SetDamageCheck(true);
        const Graphics::DrawCounts before = graphics->drawCounts();
        const int64_t differing = graphics->damageCheck().differing;
        for (int f = 0; f < 48; ++f) {
            graphics->BeginFrame(kGround);
            graphics->FillRect({150.0f + 3 * f, 350, 200, 100}, {1, 1, 1, 1});  // the hill
            graphics->DrawQuad(meadow, corners, {0, 0, 1, 1}, Color::White());
            if (f < 30) graphics->FillRect({900, 500, 120, 60}, {1, 1, 1, 1});  // the cloud
            graphics->FillRect({1000, 150, 30, 30},
                               f < 36 ? Color{1, 0, 1, 1} : Color{1, 1, 0, 1});    // the flower
            graphics->FillRect({200.0f + 5 * f, 120, 400, 300}, {1, 0, 0, 0.5f});  // the figure
            graphics->Present();
        }
        graphics->SetDamageCheck(false);
        EXPECT_EQ(graphics->damageCheck().differing, differing)
            << "kept " << kept << ", first at pixel " << graphics->damageCheck().firstX << ","
            << graphics->damageCheck().firstY;
        const double overLayer = graphics->drawCounts().overLayer - before.overLayer;
        if (kept)
            EXPECT_GT(overLayer, 1.0) << "the frames did not start from the kept scenery";
        else
            EXPECT_EQ(overLayer, 0.0) << "a screen that keeps no scenery started from it";
        EXPECT_EQ(At(960, 530), 0x0000FFu) << "kept " << kept << ": the cloud stayed";
        EXPECT_EQ(At(1015, 165), 0xFFFF00u) << "kept " << kept << ": the old flower";
        EXPECT_EQ(At(300, 300), At(1050, 300)) << "kept " << kept << ": the figure's old place";
    }
    graphics->SetKeptLayer(false);
    graphics->DestroyTexture(meadow);
}

TEST_F(DamageTest, AMaskedPictureComposedEveryFrameLeavesTheRestDrawnInPart) {
    ComposeCache cache;
    auto masked = [&] {
        MaskCompositor::Compose(
            *graphics, {600, 300, 120, 120}, MaskCompositor::Mode::Inside,
            [&] {
                graphics->FillRect({600, 300, 120, 120}, {0, 1, 0, 1});
            },
            [&] {
                graphics->FillRect({630, 330, 60, 60}, {1, 1, 1, 1});
            },
            cache, 0);
    };
    Frame(100, 100, masked);
    EXPECT_EQ(Frame(300, 100, masked), Graphics::FrameDraw::Partial);
    EXPECT_LT(graphics->lastDamageFraction(), 0.2f);
    EXPECT_EQ(At(650, 350), 0x00FF00u) << "the masked picture";
    EXPECT_EQ(At(610, 310), 0x0000FFu) << "outside its mask";
    EXPECT_EQ(At(320, 120), 0xFF0000u);
}

}  // namespace
