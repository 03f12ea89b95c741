#pragma once
// Textured triangles blended onto a 32-bit picture in memory, pixel for pixel as SDL 2's
// software renderer draws them: the same fixed-point edges and top-left rule, the nearest
// texel, the same integer blending. SDL spends two 64-bit divisions and a format lookup on
// every pixel of a turned picture (a figure's arm mid-breath); here the texel position is
// stepped exactly instead, which makes the same pixels several times faster.
#include <SDL.h>

#include <cstdint>

namespace wx {

struct SoftPicture {
    uint32_t* pixels = nullptr;  // ARGB8888, or XRGB8888 when !alpha
    int pitch = 0;               // in pixels
    int w = 0, h = 0;
    bool alpha = true;
};

// One triangle as SDL's software renderer receives it: screen corners in its fixed point
// (whole pixels times two, the viewport's offset added), texel corners in whole texels, and
// one colour for all three corners. `clip` is in `dst`'s pixels. The source is blended
// ("blend" mode, straight alpha) and modulated by `color`.
void BlendTexturedTriangle(const SoftPicture& src, SDL_Point s0, SDL_Point s1, SDL_Point s2,
                           const SoftPicture& dst, SDL_Rect clip, SDL_Point d0, SDL_Point d1,
                           SDL_Point d2, SDL_Color color);

}  // namespace wx
