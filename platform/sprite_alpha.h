#pragma once
// How opaque a sprite's picture is at a point, for taps that must land on the drawn shape and
// not on the empty corners of its rectangle. Pictures are rasterised once at a modest size on
// the CPU (no renderer needed, so headless runs answer the same) and kept for a while.
#include "platform/math.h"
#include "platform/sprite.h"

namespace wx {

class SpriteAlpha {
public:
    // Alpha in [0, 1] at `uv`: 0..1 across the sprite's area, from its bottom-left. Outside the
    // area, or when the picture cannot be read, 0.
    static float At(const Sprite& sprite, Vec2 uv);
    static void ClearCache();
};

}  // namespace wx
