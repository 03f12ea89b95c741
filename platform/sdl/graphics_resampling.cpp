// Scaled copies resampled once and kept, or once a frame into shared scratch pages.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/damage_rects.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/graphics_hashing.h"
#include "platform/sdl/soft_triangle.h"

namespace wx {

using namespace damage;
using namespace gfx;

// Scales textures into render targets once so that later draws reuse the pixels, and keeps
// whole-screen pictures under their command's hash. One path waits until a size has been asked for
// over a run of frames, then gives it its own texture; the other packs sizes into shared pages at
// once. Drawing into these textures switches the renderer's target, so both paths end by restoring
// the current target and clip. Frame numbers left by requests decide what is freed.
void Graphics::RebindTarget() {
    if (target_) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        BindScreen();
    }
    ApplyClip();
}

SDL_Texture* Graphics::Fitted(SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
    constexpr int64_t kStableFrames = 6;
    const int largest = LargestRaster();
    if (w <= 0 || h <= 0 || w > largest || h > largest) return nullptr;
    TexInfo id = Identity(tex);
    if (id.id >> 63) return nullptr;  // unknown content
    // A texture whose version moves on misses its old copies, which then age out in TrimFitted.
    FitKey key{id.id, id.version, src.x, src.y, src.w, src.h, w, h};
    auto [it, fresh] = fitted_.try_emplace(key, Fit{nullptr, frame_, frame_});
    Fit& f = it->second;
    if (!fresh && f.last < frame_ - 1 && !f.tex) f.first = frame_;  // a gap starts it over
    f.last = frame_;
    // Asked for on frames 10 to 15 a size gets null, and on frame 16 its copy is made, since 16 -
    // 10 is 6. Had frame 13 been missed, frame 14 would start the count again.
    if (f.tex || frame_ - f.first < kStableFrames) return f.tex;
    f.tex = CreateTarget(w, h);
    // The entry stays with its count, so the next request tries again.
    if (!f.tex) return nullptr;
    fittedBytes_ += static_cast<size_t>(w) * h * 4;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex, &scale);
    // The same resampling SDL does on its way to blending a scaled copy, done once.
    SDL_SetRenderTarget(renderer_, f.tex);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Unblended, the copy carries the source's own alpha into the new texture; blending here would
    // apply alpha now and again at the draw.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tex, &src, nullptr);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureBlendMode(f.tex, mode);
    SDL_SetTextureScaleMode(f.tex, scale);
    RebindTarget();
    return f.tex;
}

// Writes `at` only when it returns a page; on null the caller's rectangle is untouched.
SDL_Texture* Graphics::FittedThisFrame(SDL_Texture* tex, const SDL_Rect& src, int w, int h,
                                       SDL_Rect& at) {
    // Only the software renderer resamples from where a clip cuts a copy; a GPU does not.
    if (!persistent_ || w <= 0 || h <= 0) return nullptr;
    TexInfo id = Identity(tex);
    if (id.id >> 63) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &mode);
    if (mode != SDL_BLENDMODE_BLEND) return nullptr;  // the pages blend
    FitKey key{id.id, id.version, src.x, src.y, src.w, src.h, w, h};
    if (auto it = scratchFits_.find(key); it != scratchFits_.end()) {
        at = it->second.second;
        return it->second.first;
    }
    constexpr int kPageW = 512, kPageH = 512;
    if (w > kPageW || h > kPageH) return nullptr;
    ScratchPage* page = nullptr;
    for (ScratchPage& p : scratch_) {
        // With x at 400 on a page 512 wide, 200 more do not fit: y moves down by the tallest
        // height on the shelf and x returns to 0.
        if (p.x + w > p.w) {  // the next shelf
            p.y += p.shelf;
            p.x = p.shelf = 0;
        }
        if (p.y + h <= p.h) {
            page = &p;
            break;
        }
    }
    if (!page) {
        constexpr size_t kMaxPages = 4;
        if (scratch_.size() >= kMaxPages) return nullptr;
        SDL_Texture* t = CreateTarget(kPageW, kPageH);
        if (!t) return nullptr;
        scratch_.push_back({t, kPageW, kPageH, 0, 0, 0, frame_});
        page = &scratch_.back();
    }
    at = {page->x, page->y, w, h};
    page->x += w;
    page->shelf = std::max(page->shelf, h);
    page->lastUsed = frame_;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex, &scale);
    // The resampling SDL does on its way to blending a scaled copy, done once for the frame.
    SDL_SetRenderTarget(renderer_, page->tex);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // No clear is needed: unblended, the copy replaces whatever the page held in this rectangle.
    SDL_RenderCopy(renderer_, tex, &src, &at);
    SDL_SetTextureBlendMode(tex, mode);
    RebindTarget();
    scratchFits_[key] = {page->tex, at};
    return page->tex;
}

void Graphics::TrimFitted() {
    constexpr int64_t kKeepFrames = 120;
    constexpr size_t kBudgetBytes = 24u << 20;
    // The age limit halves from 120 down to 1 until the bytes fit the budget. Copies used on this
    // frame or the last survive even the final pass, so the total can stay above it.
    for (int64_t keep = kKeepFrames; keep >= 1; keep /= 2) {
        for (auto it = fitted_.begin(); it != fitted_.end();) {
            if (it->second.last < frame_ - keep) {
                if (it->second.tex) {
                    // Key fields 6 and 7, counted from zero, are the copy's width and height,
                    // matching what Fitted added. The min stops the unsigned total from wrapping
                    // below zero.
                    fittedBytes_ -=
                        std::min(fittedBytes_, static_cast<size_t>(std::get<6>(it->first)) *
                                                   std::get<7>(it->first) * 4);
                    DestroyTexture(it->second.tex);
                }
                it = fitted_.erase(it);
            } else {
                ++it;
            }
        }
        if (fittedBytes_ <= kBudgetBytes) break;
    }
    // A page no frame has needed for a while goes; the first one stays for the next pulse.
    for (size_t i = scratch_.size(); i-- > 1;)
        if (scratch_[i].lastUsed < frame_ - kKeepFrames) {
            DestroyTexture(scratch_[i].tex);
            // Going from the last index down to 1, an erase shifts only pages already looked at.
            scratch_.erase(scratch_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

SDL_Texture* Graphics::OpaqueWhole(const Command& cmd) {
    for (OpaqueCache& c : opaque_)
        if (c.hash == cmd.hash && c.tex) {
            c.lastUsed = frame_;
            return c.tex;
        }
    // Few such pictures are on a screen (its background): the least recently used one goes.
    constexpr size_t kKept = 2;
    if (opaque_.size() < kKept) opaque_.push_back({});
    OpaqueCache* slot = &opaque_.front();
    for (OpaqueCache& c : opaque_)
        if (c.lastUsed < slot->lastUsed) slot = &c;
    int w = 0, h = 0;
    if (slot->tex) SDL_QueryTexture(slot->tex, nullptr, nullptr, &w, &h);
    if (!slot->tex || w != area_.w || h != area_.h) {
        if (slot->tex) SDL_DestroyTexture(slot->tex);
        slot->tex = ScreenPicture(area_.w, area_.h);
        // The slot keeps its old hash here, but the lookup above also asks for a texture, so it
        // cannot match.
        if (!slot->tex) return nullptr;
    }
    slot->hash = cmd.hash;
    slot->lastUsed = frame_;
    SDL_SetRenderTarget(renderer_, slot->tex);
    SDL_RenderSetViewport(renderer_, nullptr);
    if (cmd.clipped) {
        SDL_RenderSetClipRect(renderer_, &cmd.clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    Exec(cmd);
    BindScreen();
    return slot->tex;
}

}  // namespace wx
