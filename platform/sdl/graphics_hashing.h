#pragma once
// What the drawing files of Graphics share: colours in SDL's form and the hashes that tell
// one frame's draws from the last's.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/math.h"

namespace wx::gfx {

inline SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void Add(uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0x100000001b3ull;
    }
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(const SDL_Rect& r) {
        Add(static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32 | static_cast<uint32_t>(r.y));
        Add(static_cast<uint64_t>(static_cast<uint32_t>(r.w)) << 32 | static_cast<uint32_t>(r.h));
    }
};

// What a 1:1 copy's pixels follow from: its whole-pixel place, its source area and colour.
inline uint64_t CopyKey(const SDL_Rect& dst, const SDL_Rect& src, SDL_Color col) {
    Hasher h;
    h.Add(dst);
    h.Add(src);
    h.Add(static_cast<uint64_t>(col.r) << 24 | static_cast<uint64_t>(col.g) << 16 |
          static_cast<uint64_t>(col.b) << 8 | col.a);
    return h.h | 1;
}

}  // namespace wx::gfx
