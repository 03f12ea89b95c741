// Our turned-picture drawing must give SDL's own software pixels: random triangles, pictures,
// colours and clips, onto pictures with and without alpha, drawn both ways and compared.
#include "platform/sdl/soft_triangle.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Case {
    Uint32 format;
    const char* name;
};

class SoftTriangle : public ::testing::TestWithParam<Case> {};

TEST_P(SoftTriangle, DrawsTheSamePixelsAsSdlsSoftwareRenderer) {
    const Uint32 format = GetParam().format;
    constexpr int W = 97, H = 71;
    // The fixed seed repeats the same rounds on each run with the same standard library, so a
    // failing round number can be replayed.
    std::mt19937 rng(12345);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto unf = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
    ASSERT_NE(screen, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(r, nullptr);
    int drawnPixels = 0;
    for (int round = 0; round < 300; ++round) {
        // A picture with clear, half-clear and solid texels.
        const int tw = uni(1, 40), th = uni(1, 40);
        std::vector<uint32_t> tex(static_cast<size_t>(tw) * th);
        for (uint32_t& p : tex) {
            const int pick = uni(0, 3);
            // Picks 0 and 1 give fully clear and fully solid texels, a quarter each; the other
            // half gets an alpha from 1 to 254.
            const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<uint32_t>(uni(1, 254));
            p = a << 24 | static_cast<uint32_t>(uni(0, 0xFFFFFF));
        }
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
        ASSERT_NE(t, nullptr);
        SDL_UpdateTexture(t, nullptr, tex.data(), tw * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);

        // A screen of noise, kept to draw on again our way.
        auto* px = static_cast<uint32_t*>(screen->pixels);
        for (int i = 0; i < W * H; ++i) px[i] = static_cast<uint32_t>(rng());
        if (format == SDL_PIXELFORMAT_RGB888)
            for (int i = 0; i < W * H; ++i) px[i] &= 0xFFFFFF;
        // Taken before SDL draws, because px points into the live surface: both ways must start
        // from the same noise.
        std::vector<uint32_t> ours(px, px + W * H);
        const std::vector<uint32_t> before = ours;

        // Rounds 0, 3, 6 and so on use opaque white, which leaves the texels untinted; the others
        // also blend by a random colour and alpha.
        SDL_Color c =
            round % 3 == 0
                ? SDL_Color{255, 255, 255, 255}
                : SDL_Color{static_cast<Uint8>(uni(0, 255)), static_cast<Uint8>(uni(0, 255)),
                            static_cast<Uint8>(uni(0, 255)), static_cast<Uint8>(uni(0, 255))};
        SDL_Vertex v[3];
        for (SDL_Vertex& p : v)
            p = {{unf(-30, W + 30), unf(-30, H + 30)}, c, {unf(0, 1), unf(0, 1)}};
        if (round % 5 == 0) v[1].tex_coord = {1, 1};  // the far edge of the picture
        // Stays inside the screen at its furthest: 10 + 85 = 95 of 97 across, 10 + 59 = 69 of 71
        // down.
        const SDL_Rect vp{uni(0, 10), uni(0, 10), W - 12, H - 12};
        SDL_Rect clip{uni(0, 40), uni(0, 30), uni(1, 80), uni(1, 60)};
        const bool clipped = round % 2 == 0;
        SDL_RenderSetViewport(r, &vp);
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
        SDL_RenderGeometry(r, t, v, 3, nullptr, 0);
        // SDL queues its drawing, so px holds the triangle for certain only after the flush.
        SDL_RenderFlush(r);

        // SDL takes the clip relative to the viewport, while our call gets it in surface pixels:
        // clip x 20 in a viewport at 5 becomes 25, then is cut to the viewport.
        SDL_Rect surfaceClip = vp;
        if (clipped) {
            SDL_Rect c2{clip.x + vp.x, clip.y + vp.y, clip.w, clip.h};
            if (!SDL_IntersectRect(&vp, &c2, &surfaceClip)) surfaceClip = {0, 0, 0, 0};
        }
        SDL_Point d[3], s[3];
        for (int k = 0; k < 3; ++k) {
            // The fraction is dropped before the viewport is added, which matters left of zero:
            // -3.6 with a viewport at 5 gives -3 + 5 = 2, passed doubled as 4, whereas adding
            // first would give 1. The clip is not doubled.
            d[k] = {(static_cast<int>(v[k].position.x) + vp.x) * 2,
                    (static_cast<int>(v[k].position.y) + vp.y) * 2};
            s[k] = {static_cast<int>(v[k].tex_coord.x * tw),
                    static_cast<int>(v[k].tex_coord.y * th)};
        }
        // Row lengths here count pixels, unlike the tw * 4 bytes given to SDL.
        wx::SoftPicture src{tex.data(), tw, tw, th, true};
        wx::SoftPicture dst{ours.data(), W, W, H, format == SDL_PIXELFORMAT_ARGB8888};
        wx::BlendTexturedTriangle(src, s[0], s[1], s[2], dst, surfaceClip, d[0], d[1], d[2], c);

        for (int i = 0; i < W * H; ++i) {
            // The top byte of RGB888 carries no colour, so it is left out of the comparison.
            const uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFu : 0xFFFFFFFFu;
            ASSERT_EQ(px[i] & mask, ours[i] & mask)
                << "round " << round << " pixel " << i % W << "," << i / W;
        }
        // Counts what SDL changed; 50000 over 300 rounds asks for about 167 of the 6887 pixels a
        // round.
        for (int i = 0; i < W * H; ++i) drawnPixels += px[i] != before[i];
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
    EXPECT_GT(drawnPixels, 50000);  // the comparison is about drawn pixels, not empty rounds
}

INSTANTIATE_TEST_SUITE_P(Formats, SoftTriangle,
                         ::testing::Values(Case{SDL_PIXELFORMAT_ARGB8888, "ARGB8888"},
                                           Case{SDL_PIXELFORMAT_RGB888, "XRGB8888"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
