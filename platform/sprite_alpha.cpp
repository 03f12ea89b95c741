#include "platform/sprite_alpha.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <vector>

namespace wx {

namespace {

struct AlphaMask {
    int textureId = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;  // rows top-down
};

// Most recently used first; a few pictures are enough for what one screen taps on.
constexpr size_t kMaxMasks = 48;
// Longest side of a vector raster: fine enough for a child's finger, small enough to be quick.
constexpr float kVectorSide = 512;

std::list<AlphaMask>& Masks() {
    static auto* masks = new std::list<AlphaMask>;  // outlives the sprites freed at exit
    return *masks;
}

AlphaMask Rasterise(const Sprite& s) {
    AlphaMask m;
    m.textureId = s.textureId();
    SDL_RWops* rw = SDL_RWFromConstMem(s.data().data(), static_cast<int>(s.data().size()));
    if (!rw) return m;
    SDL_Surface* surf = nullptr;
    if (s.isVector()) {
        Vec2 nat = s.textureSize();
        float k = kVectorSide / std::max({1.0f, nat.x, nat.y});
        int w = std::max(1, static_cast<int>(std::lround(nat.x * k)));
        int h = std::max(1, static_cast<int>(std::lround(nat.y * k)));
        surf = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    } else {
        surf = IMG_Load_RW(rw, 1);
    }
    if (!surf) return m;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return m;
    if (SDL_LockSurface(rgba) == 0) {
        m.width = rgba->w;
        m.height = rgba->h;
        m.alpha.resize(static_cast<size_t>(m.width) * m.height);
        for (int y = 0; y < m.height; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < m.width; ++x)
                m.alpha[static_cast<size_t>(y) * m.width + x] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return m;
}

const AlphaMask& MaskOf(const Sprite& s) {
    auto& masks = Masks();
    for (auto it = masks.begin(); it != masks.end(); ++it)
        if (it->textureId == s.textureId()) {
            masks.splice(masks.begin(), masks, it);
            return masks.front();
        }
    masks.push_front(Rasterise(s));
    if (masks.size() > kMaxMasks) masks.pop_back();
    return masks.front();
}

}  // namespace

float SpriteAlpha::At(const Sprite& s, Vec2 uv) {
    if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return 0;
    const AlphaMask& m = MaskOf(s);
    Vec2 tex = s.textureSize();
    if (m.alpha.empty() || tex.x <= 0 || tex.y <= 0) return 0;
    // From the sprite's area to the whole picture, then to the raster's top-down rows.
    float px = (s.rect.x + uv.x * s.rect.width) / tex.x;
    float py = 1 - (s.rect.y + uv.y * s.rect.height) / tex.y;
    int x = std::clamp(static_cast<int>(px * m.width), 0, m.width - 1);
    int y = std::clamp(static_cast<int>(py * m.height), 0, m.height - 1);
    return m.alpha[static_cast<size_t>(y) * m.width + x] / 255.0f;
}

void SpriteAlpha::ClearCache() {
    Masks().clear();
}

}  // namespace wx
