// Turned copies kept between frames. SDL's software renderer turns a picture pixel by pixel, with
// two scratch surfaces, on every copy: a tilted helicopter's body costs more than the rest of its
// sky. Its turned pixels follow only from the picture, the source rectangle, the size, the angle,
// the flip and the scale mode; where the copy lands only moves them by whole pixels. So a turn
// asked for on a second frame is made once, by SDL itself, into a picture of its own, and later
// copies blend that picture 1:1, which leaves the very pixels SDL's own turn leaves.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/graphics.h"

namespace wx {

namespace {

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

uint64_t Bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

}  // namespace

bool Graphics::DrawTurned(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                          int flip, SDL_Color tint) {
    // A GPU turns a copy for nothing.
    if (!persistent_ || !tex) return false;
    const TexInfo id = Identity(tex);
    if (id.id >> 63) return false;  // unknown content
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &mode);
    // Other blend modes modulate before the turn, or mask it: those stay SDL's.
    if (mode != SDL_BLENDMODE_BLEND) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    // SDL's software renderer truncates the rectangle it turns into, and turns about the middle
    // of the float one.
    const int fw = static_cast<int>(dst.w), fh = static_cast<int>(dst.h);
    constexpr int kLargest = 2048;
    if (fw <= 0 || fh <= 0 || fw > kLargest || fh > kLargest) return false;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex, &scale);
    const TurnKey key{id.id,
                      id.version,
                      src.x,
                      src.y,
                      src.w,
                      src.h,
                      Bits(dst.w),
                      Bits(dst.h),
                      Bits(angle),
                      flip,
                      static_cast<int>(scale)};
    auto [it, fresh] = turned_.try_emplace(key, Turn{nullptr, 0, 0, 0, 0, frame_, frame_});
    Turn& t = it->second;
    const bool again = !fresh && t.last < frame_;
    t.last = frame_;
    if (!t.tex) {
        // A turn seen once (an angle that changes every frame) is left to SDL.
        if (!again) return false;
        const double rad = angle * 3.14159265358979323846 / 180.0;
        const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        // Room for the turned box on every side, with SDL's rounding to whole pixels.
        t.mx = static_cast<int>(std::ceil((fw * c + fh * s - fw) / 2)) + 2;
        t.my = static_cast<int>(std::ceil((fw * s + fh * c - fh) / 2)) + 2;
        t.w = fw + 2 * t.mx;
        t.h = fh + 2 * t.my;
        t.tex = CreateTarget(t.w, t.h);
        if (!t.tex) {
            turned_.erase(it);
            return false;
        }
        turnedBytes_ += static_cast<size_t>(t.w) * t.h * 4;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureColorMod(tex, &r, &g, &b);
        SDL_GetTextureAlphaMod(tex, &a);
        SDL_SetRenderTarget(renderer_, t.tex);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Unblended and unmodulated onto nothing, SDL leaves its turned pixels as they are:
        // the tint is laid on at the copy, as SDL's blended turn does.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const SDL_FRect at{static_cast<float>(t.mx), static_cast<float>(t.my), dst.w, dst.h};
        SDL_RenderCopyExF(renderer_, tex, &src, &at, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureBlendMode(tex, mode);
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        RebindTarget();
    }
    SDL_SetTextureColorMod(t.tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t.tex, tint.a);
    const SDL_Rect to{static_cast<int>(dst.x) - t.mx, static_cast<int>(dst.y) - t.my, t.w, t.h};
    SDL_RenderCopy(renderer_, t.tex, nullptr, &to);
    return true;
}

void Graphics::TrimTurned() {
    // A tilt that keeps changing leaves a request a frame; a kept turn not drawn for two seconds
    // goes, and the oldest go first past a few megabytes.
    constexpr int64_t kKeepFrames = 120;
    constexpr size_t kBudgetBytes = 8u << 20;
    for (int64_t keep = kKeepFrames; keep >= 1; keep /= 2) {
        for (auto it = turned_.begin(); it != turned_.end();) {
            const Turn& t = it->second;
            if (t.last < frame_ - (t.tex ? keep : 2)) {
                if (t.tex) {
                    turnedBytes_ -= std::min(turnedBytes_, static_cast<size_t>(t.w) * t.h * 4);
                    DestroyTexture(t.tex);
                }
                it = turned_.erase(it);
            } else {
                ++it;
            }
        }
        if (turnedBytes_ <= kBudgetBytes) break;
    }
}

}  // namespace wx
