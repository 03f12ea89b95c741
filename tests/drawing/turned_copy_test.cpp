// A turned picture drawn again from its kept turn leaves the very pixels SDL's own turn leaves:
// at any angle, flipped or not, tinted or half clear, wherever it lands; and a turn is kept only
// once it is asked for on a later frame, so a tilt that changes every frame keeps nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/graphics.h"
#include "platform/sprite.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Soft edges, a half-clear band and colours on both sides of every channel: whatever a
// turn's smoothing and its blending do shows.
const char* kPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="70">
<rect x="3" y="3" width="114" height="64" rx="14" fill="#f28c28" stroke="#3b2e4a" stroke-width="4"/>
<rect x="10" y="28" width="100" height="14" fill="#4aa3f0" fill-opacity="0.5"/>
<circle cx="88" cy="22" r="11" fill="#ffffff"/></svg>)svg";

struct Placement {
    Vec2 centre;
    float angle;  // degrees, counter-clockwise
    bool flipped;
    Color tint;
};

class TurnedCopyTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Every frame drawn whole, so that each one turns its pictures again.
        graphics->SetDamageTracking(false);
        picture = Sprite::FromSvg("turned", kPicture);
        // Until its raster of exactly the size drawn is made.
        for (int i = 0; i < 20; ++i) Frame({});
    }
    // One frame: stripes to blend over, then the picture at each placement.
    std::vector<uint32_t> Frame(const std::vector<Placement>& at) {
        graphics->BeginFrame(Color::Black());
        for (int i = 0; i < 8; ++i)
            graphics->FillRect({static_cast<float>(i) * 170, 0, 85, 750},
                               {0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.5f, 1});
        SDL_Texture* tex = graphics->SpriteTexture(*picture, 120, 70);
        for (const Placement& p : at) {
            const float a = p.angle * 3.14159265f / 180;
            const Vec2 along{std::cos(a) * 60, std::sin(a) * 60};
            const Vec2 up{-std::sin(a) * 35, std::cos(a) * 35};
            Vec2 c[4] = {p.centre - along - up, p.centre + along - up, p.centre + along + up,
                         p.centre - along + up};
            Rect uv = picture->uvRect();
            if (p.flipped) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
            graphics->DrawQuad(tex, c, uv, p.tint);
        }
        graphics->Present();
        graphics->TrimCaches();
        std::vector<uint32_t> out;
        out.reserve(1334 * 750);
        for (int y = 0; y < 750; y += 2)
            for (int x = 0; x < 1334; x += 2) out.push_back(PixelAt(x, y));
        return out;
    }
    SpritePtr picture;
};

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

TEST_F(TurnedCopyTest, AKeptTurnLeavesTheSamePixelsAsSdlsOwnWhereverItLands) {
    const Color half{1, 0.8f, 0.6f, 0.55f};
    struct Case {
        const char* what;
        std::vector<Placement> at;
    } cases[] = {
        {"a tilt, twice, a fraction of a pixel apart",
         {{{300.3f, 400.6f}, -15.4f, false, Color::White()},
          {{700.8f, 380.2f}, -15.4f, false, Color::White()}}},
        {"a steep turn, tinted and half clear", {{{500.5f, 300.5f}, 33, false, half}}},
        {"a quarter turn, flipped", {{{900.25f, 500.75f}, 90, true, Color::White()}}},
        {"a turn past the left edge", {{{20.6f, 200.1f}, 140, false, Color::White()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first frame is SDL's own turn; the next makes the kept one and draws from it.
        const size_t before = graphics->rasterBytes();
        const std::vector<uint32_t> sdl = Frame(c.at);
        const size_t seenOnce = graphics->rasterBytes();
        EXPECT_EQ(Differing(Frame(c.at), sdl), 0u);
        EXPECT_GT(graphics->rasterBytes(), seenOnce) << "the turn was not kept";
        EXPECT_EQ(Differing(Frame(c.at), sdl), 0u);
        EXPECT_EQ(seenOnce, before) << "a turn seen once was kept";
        // Past the other cases' kept turns: the next case starts with none of its own.
        for (int i = 0; i < 130; ++i) Frame({});
    }
}

TEST_F(TurnedCopyTest, ATiltThatChangesEveryFrameKeepsNothing) {
    const size_t before = graphics->rasterBytes();
    for (int i = 0; i < 30; ++i)
        Frame({{{600.5f, 375.5f}, -30.0f + static_cast<float>(i), false, Color::White()}});
    EXPECT_EQ(graphics->rasterBytes(), before);
}

}  // namespace
