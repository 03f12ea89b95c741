// A new screen's pictures, made ahead side by side (a big one in bands, one a thread) at the size
// they are drawn, are the pictures the rasteriser makes of them whole at that size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/sprite.h"
#include "tests/support/test_runtime.h"

namespace {

class LookAheadTest : public wxtest::RenderTest {
protected:
    // The raster the picture cache holds for `sprite` drawn at w x h, made ahead.
    std::vector<uint32_t> Ahead(const wx::SpritePtr& sprite, int w, int h) {
        graphics->BeginLookAhead();
        EXPECT_EQ(graphics->SpriteTexture(*sprite, w, h), nullptr) << "drawn while looking";
        graphics->EndLookAhead();
        SDL_Texture* tex = graphics->SpriteTexture(*sprite, w, h);
        std::vector<uint32_t> out;
        int access = 0;
        Uint32 format = 0;
        if (!tex || SDL_QueryTexture(tex, &format, &access, &width, &height) != 0 ||
            access != SDL_TEXTUREACCESS_STREAMING)
            return out;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return out;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
            out.insert(out.end(), row, row + width);
        }
        SDL_UnlockTexture(tex);
        return out;
    }
    // The picture rasterised whole at w x h, as the cache makes it once a size holds.
    static std::vector<uint32_t> Whole(const std::string& svg, int w, int h) {
        std::vector<uint32_t> out;
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!argb) return out;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
            out.insert(out.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        return out;
    }
    int width = 0, height = 0;
};

TEST_F(LookAheadTest, PicturesMadeAheadAreThePicturesMadeAsTheyCome) {
    const std::string memory = wx::Resources::ReadText("games/memory/assets/background.svg");
    ASSERT_FALSE(memory.empty());
    // Shapes across every band and a gradient; a stroke at a slant, whose soft edge the
    // rasteriser puts a part of a pixel off where a band starts far down; one with a size in
    // hundredths of its view (made whole); a small one (made whole).
    const std::string shapes =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 800 600">)svg"
        R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" )svg"
        R"svg(stop-color="#ff0000"/><stop offset="100%" stop-color="#0000ff"/></linearGradient></defs>)svg"
        R"svg(<circle cx="400" cy="300" r="290" fill="url(#g)"/><ellipse cx="200" cy="150" )svg"
        R"svg(rx="77.7" ry="133.3" fill="#5cc060" fill-opacity="0.6"/></svg>)svg";
    const std::string stroke =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 800 600">)svg"
        R"svg(<path d="M10 590 L790 10" stroke="#3b2e4a" stroke-width="9"/></svg>)svg";
    const std::string percent =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">)svg"
        R"svg(<rect width="100%" height="50%" fill="#f06543"/><circle cx="200" cy="220" r="70" )svg"
        R"svg(fill="#4aa3f0"/></svg>)svg";
    struct Case {
        const char* what;
        const std::string& svg;
        int w, h;
        double offShare;  // of the pixels, how many may be more than two levels off
    } cases[] = {{"a background", memory, 1500, 600, 1e-4},
                 {"shapes", shapes, 1500, 1125, 1e-4},
                 {"a slanted stroke", stroke, 1500, 1125, 0.005},
                 {"a view measured in hundredths", percent, 1200, 900, 0},
                 {"a small picture", shapes, 120, 90, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t madeBefore = graphics->madeAhead();
        const std::vector<uint32_t> ahead =
            Ahead(wx::Sprite::FromSvg("look" + std::to_string(n++), c.svg), c.w, c.h);
        EXPECT_EQ(graphics->madeAhead(), madeBefore + 1) << "made again as it came";
        const std::vector<uint32_t> whole = Whole(c.svg, c.w, c.h);
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(ahead.size(), whole.size());
        ASSERT_EQ(static_cast<size_t>(width) * height, whole.size());
        // Where bands meet, the rasteriser's rounding may move a soft edge by a level.
        size_t differ = 0, off = 0;
        for (size_t i = 0; i < ahead.size(); ++i) {
            int most = 0;
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(static_cast<int>((ahead[i] >> shift) & 0xff) -
                                               static_cast<int>((whole[i] >> shift) & 0xff)));
            if (most) ++differ;
            if (most > 2) ++off;
        }
        EXPECT_LE(differ, ahead.size() / 1000 + static_cast<size_t>(c.offShare * ahead.size()));
        EXPECT_LE(off, static_cast<size_t>(c.offShare * ahead.size()));
    }
}

}  // namespace
