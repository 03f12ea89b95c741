// Pictures and texts rasterised at the size they are drawn, and the cache that keeps them.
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

namespace {

// Sizes grow in steps of about 9%, so a picture that scales smoothly is rasterised a few
// times, not every frame.
int Bucket(float px, int largest) {
    if (px <= 8) return 8;
    double steps = std::ceil(std::log2(px / 8.0) * 8.0);
    int v = static_cast<int>(std::ceil(8.0 * std::pow(2.0, steps / 8.0)));
    return std::min(v, largest);
}

bool HasHangul(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xF0) == 0xE0) {
            unsigned cp = ((c & 0x0F) << 12) |
                          ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                          (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
                (cp >= 0xAC00 && cp <= 0xD7AF))
                return true;
        }
    }
    return false;
}

bool Opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 px;
            std::memcpy(&px, row + x * 4, 4);
            if ((px & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

SDL_Texture* Graphics::RasterTexture(SDL_Surface* surf) {
    if (!persistent_ || surf->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer_, surf);
    // In software a streaming texture hands out its pixels where they lie, so turned pictures
    // can be drawn from them directly (ExecSoftTriangles). (Opaque ones in the screen's own
    // format copy faster onto a window without alpha, but the games' peaks of memory in a
    // window grew by megabytes with them.)
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, surf->w, surf->h);
    if (t && SDL_UpdateTexture(t, nullptr, surf->pixels, surf->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t ? t : SDL_CreateTextureFromSurface(renderer_, surf);
}

SDL_Texture* Graphics::FlatPicture(const Sprite& sprite) {
    constexpr int kProbe = 8;
    SDL_RWops* rw =
        SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
    SDL_Surface* probe = rw ? IMG_LoadSizedSVG_RW(rw, kProbe, kProbe) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!probe) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(probe, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(probe);
    if (!argb) return nullptr;
    bool flat = true;
    Uint32 first = 0;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && flat; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<size_t>(y) * argb->pitch);
        if (y == 0) first = row[0];
        for (int x = 0; x < argb->w && flat; ++x) flat = row[x] == first;
    }
    SDL_UnlockSurface(argb);
    if (!flat) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    // Its one pixel stands in wherever the picture's texture is asked for (a mask, an effect).
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = nullptr;
    if (one) {
        std::memcpy(one->pixels, &first, 4);
        t = RasterTexture(one);
        SDL_FreeSurface(one);
    }
    SDL_FreeSurface(argb);
    if (!t) return nullptr;
    Register(t);
    SDL_SetTextureBlendMode(t, (first >> 24) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    auto channel = [&](int shift) { return static_cast<float>((first >> shift) & 0xFFu) / 255.0f; };
    flat_[t] = Color{channel(16), channel(8), channel(0), channel(24)};
    return t;
}

int Graphics::LargestRaster() const {
    // A GPU says how big a texture it takes; the software renderer takes any size, and a sky
    // strip twice the reference screen's height is 4,800 pixels long.
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return 4096;
    const int w = info.max_texture_width, h = info.max_texture_height;
    return w > 0 && h > 0 ? std::min({w, h, 8192}) : 8192;
}

SDL_Texture* Graphics::SpriteTexture(const Sprite& sprite, float pw, float ph) {
    if (!gonePictures_.empty()) DropGonePictures(false);
    if (!sprite.isVector()) {
        // Bitmaps are decoded once at their own size; the renderer scales them.
        auto key = std::make_tuple(sprite.textureId(), 0, 0);
        auto it = sprites_.find(key);
        if (it != sprites_.end()) {
            it->second.lastUsed = frame_;
            return it->second.tex;
        }
        SDL_RWops* rw =
            SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
        SDL_Texture* t = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
        Register(t);
        Vec2 tsize = sprite.textureSize();
        sprites_[key] = {t, static_cast<int>(tsize.x), static_cast<int>(tsize.y), frame_};
        cacheBytes_ += static_cast<size_t>(tsize.x) * tsize.y * 4;
        return t;
    }
    // `pw` x `ph` is the size of the sprite's area; the whole picture is rasterised to match,
    // so that the sprites cut from one picture share its rasters.
    float scale = std::max(std::fabs(pw) / std::max(1.0f, sprite.rect.width),
                           std::fabs(ph) / std::max(1.0f, sprite.rect.height));
    float natW = std::max(1.0f, sprite.textureSize().x);
    float natH = std::max(1.0f, sprite.textureSize().y);
    const int largest = LargestRaster();
    scale = std::min(scale, static_cast<float>(largest) / std::max(natW, natH));
    int ew = std::max(1, static_cast<int>(std::lround(natW * scale)));
    int eh = std::max(1, static_cast<int>(std::lround(natH * scale)));
    // A picture drawn at the same size for a while gets a raster of exactly that size (copied
    // 1:1, which the software renderer does fastest and sharpest); one whose size keeps changing,
    // even slowly as a breathing figure's does, uses the nearest cached step.
    auto exactKey = std::make_tuple(sprite.textureId(), ew, eh);
    auto exact = sprites_.find(exactKey);
    if (exact != sprites_.end()) {
        exact->second.lastUsed = frame_;
        return exact->second.tex;
    }
    // A new screen's pictures are made ahead at the size they are drawn (mostly to stay), not
    // at a step to be made again once the size has held.
    if (auto made = prefetched_.find(exactKey); made != prefetched_.end()) {
        SDL_Surface* surf = made->second;
        prefetched_.erase(made);
        ++madeAhead_;
        return KeepRaster(sprite, exactKey, surf);
    }
    constexpr size_t kFlatCheckBytes = 1u << 20;
    if (lookAhead_) {
        // A big picture is first looked at small, as below: one of a single colour is drawn by a
        // fill, and made now.
        SDL_Texture* flat =
            static_cast<size_t>(ew) * eh * 4 >= kFlatCheckBytes ? FlatPicture(sprite) : nullptr;
        if (flat) {
            sprites_[exactKey] = {flat, 1, 1, frame_};
            cacheBytes_ += 4;
        } else {
            wanted_.push_back({exactKey, &sprite.data()});
        }
        return nullptr;
    }
    constexpr int64_t kStableFrames = 12;
    auto [req, fresh] = requests_.try_emplace(exactKey, Request{frame_, frame_});
    Request& asked = req->second;
    if (!fresh && asked.last < frame_ - 1) asked.first = frame_;  // a gap starts it over
    asked.last = frame_;
    bool stable = frame_ - asked.first >= kStableFrames;
    if (fresh && !stable) {
        // A picture with no raster yet is made at the size asked for: only a size that changes
        // needs the steps, and a first raster made at a step is made again at the exact size
        // a few frames later, with the step and its resampled copy alive until then.
        auto any = sprites_.lower_bound(std::make_tuple(sprite.textureId(), INT_MIN, INT_MIN));
        stable = any == sprites_.end() || std::get<0>(any->first) != sprite.textureId();
    }
    int bw = ew, bh = eh;
    if (!stable) {
        bw = Bucket(natW * scale, largest);
        bh = std::max(1, static_cast<int>(std::lround(bw * natH / natW)));
    }
    auto key = std::make_tuple(sprite.textureId(), bw, bh);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    constexpr size_t kBigBytes = 256 * 1024;
    if (!stable && asked.first == frame_ && static_cast<size_t>(bw) * bh * 4 >= 4 * kBigBytes) {
        // A big picture whose size changed this frame (a board zooming) is drawn from the
        // nearest raster it has, if one is within half or twice the size: a picture of a
        // megabyte or more costs more to make than the moment it shows. Once its size holds for
        // a frame its own step is made, and later its exact raster.
        auto from = sprites_.lower_bound(std::make_tuple(sprite.textureId(), INT_MIN, INT_MIN));
        auto to = sprites_.lower_bound(std::make_tuple(sprite.textureId() + 1, INT_MIN, INT_MIN));
        auto nearest = to;
        float best = std::log(2.0f) + 1e-3f;
        for (auto c = from; c != to; ++c) {
            const float off = std::fabs(std::log(static_cast<float>(c->second.w) / bw));
            if (c->second.tex && off < best) {
                best = off;
                nearest = c;
            }
        }
        if (nearest != to) {
            nearest->second.lastUsed = frame_;
            return nearest->second.tex;
        }
    }
    if (stable) {
        // The size holds: the step it was drawn from meanwhile is not drawn again, and a
        // background's is megabytes. Small ones stay, as another sprite of the picture drawn
        // later in the frame may still use them (two boards' labels, one zooming).
        const int sw = Bucket(natW * scale, largest);
        auto step = sprites_.find(std::make_tuple(
            sprite.textureId(), sw, std::max(1, static_cast<int>(std::lround(sw * natH / natW)))));
        if (step != sprites_.end() && step->second.lastUsed < frame_ &&
            static_cast<size_t>(step->second.w) * step->second.h * 4 >= kBigBytes) {
            cacheBytes_ -=
                std::min(cacheBytes_, static_cast<size_t>(step->second.w) * step->second.h * 4);
            DestroyTexture(step->second.tex);
            sprites_.erase(step);
        }
    }
    // A big picture is first looked at small: one of a single colour is megabytes of the same
    // value, and a fill draws it.
    if (static_cast<size_t>(bw) * bh * 4 >= kFlatCheckBytes)
        if (SDL_Texture* flat = FlatPicture(sprite)) {
            sprites_[key] = {flat, 1, 1, frame_};
            cacheBytes_ += 4;
            return flat;
        }
    SDL_RWops* rw =
        SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
    SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, bw, bh) : nullptr;
    if (rw) SDL_RWclose(rw);
    return KeepRaster(sprite, key, surf);
}

SDL_Texture* Graphics::KeepRaster(const Sprite& sprite, std::tuple<int, int, int> key,
                                  SDL_Surface* surf) {
    const int bw = std::get<1>(key), bh = std::get<2>(key);
    SDL_Texture* t = nullptr;
    bool opaque = false;
    SDL_Surface* owner = nullptr;  // the pixels a view of another format reads
    if (surf && surf->format->format == SDL_PIXELFORMAT_ABGR8888) {
        // The rasteriser's byte order, red and blue swapped in place: a converted copy beside it
        // would be one more raster's worth of memory while the texture is made.
        for (int y = 0; y < surf->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) +
                                                    static_cast<size_t>(y) * surf->pitch);
            for (int x = 0; x < surf->w; ++x) {
                const uint32_t p = row[x];
                row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            surf->pixels, surf->w, surf->h, 32, surf->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (view) {
            owner = surf;
        } else {
            SDL_FreeSurface(surf);
        }
        surf = view;
    }
    if (surf && surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The target's own format: anything else is converted pixel by pixel on every copy.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surf);
        surf = conv;
    }
    if (surf) {
        opaque = Opaque(surf);
        t = RasterTexture(surf);
        Register(t);
        SDL_FreeSurface(surf);
        if (owner) SDL_FreeSurface(owner);  // after its view
    } else {
        Debug::LogWarning("Sprite cannot be rasterised: " + sprite.name);
    }
    // Opaque pictures (backgrounds) are copied without blending: much cheaper in software.
    if (t) SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    sprites_[key] = {t, bw, bh, frame_};
    cacheBytes_ += static_cast<size_t>(bw) * bh * 4;
    return t;
}

void Graphics::DropGonePictures(bool evenDrawnThisFrame) {
    std::erase_if(gonePictures_, [&](int id) {
        bool all = true;
        auto from = sprites_.lower_bound(std::make_tuple(id, INT_MIN, INT_MIN));
        auto to = sprites_.lower_bound(std::make_tuple(id + 1, INT_MIN, INT_MIN));
        for (auto it = from; it != to;) {
            if (evenDrawnThisFrame || it->second.lastUsed < frame_) {
                cacheBytes_ -=
                    std::min(cacheBytes_, static_cast<size_t>(it->second.w) * it->second.h * 4);
                DestroyTexture(it->second.tex);
                it = sprites_.erase(it);
            } else {
                all = false;
                ++it;
            }
        }
        std::erase_if(requests_, [id](const auto& kv) { return std::get<0>(kv.first) == id; });
        return all;
    });
}

TTF_Font* Graphics::Font(bool hangul, TextFont style, int px) {
    auto key = std::make_tuple(hangul ? 1 : 0, static_cast<int>(style), px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    SDL_RWops* rw = FontFiles::Open(hangul, style == TextFont::Bold);
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f)
        Debug::LogError("Graphics: no font for text (install fonts-sil-andika and fonts-nanum)");
    fonts_[key] = f;
    return f;
}

TextTexture Graphics::Text(const std::string& utf8, int px, TextFont style, int wrapPx) {
    if (utf8.empty() || px <= 0) return {};
    px = std::min(px, 512);
    std::string key = std::to_string(px) + "|" + std::to_string(static_cast<int>(style)) + "|" +
                      std::to_string(wrapPx) + "|" + utf8;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.tex, it->second.w, it->second.h};
    }
    TTF_Font* f = Font(HasHangul(utf8), style, px);
    if (!f) return {};
    SDL_Surface* s = wrapPx > 0
                         ? TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), {255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapPx))
                         : TTF_RenderUTF8_Blended(f, utf8.c_str(), {255, 255, 255, 255});
    Cached c;
    if (s) {
        c.tex = SDL_CreateTextureFromSurface(renderer_, s);
        Register(c.tex);
        c.w = s->w;
        c.h = s->h;
        SDL_FreeSurface(s);
        if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    }
    c.lastUsed = frame_;
    texts_[key] = c;
    cacheBytes_ += static_cast<size_t>(c.w) * c.h * 4;
    return {c.tex, c.w, c.h};
}

Vec2 Graphics::MeasureText(const std::string& utf8, int px, TextFont style) {
    TTF_Font* f = Font(HasHangul(utf8), style, std::clamp(px, 1, 512));
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Graphics::TrimCaches() {
    // Made for this frame and not drawn in it after all.
    DropPrefetched();
    constexpr int64_t kKeepFrames = 180;
    // Rasters of pictures that scale while they move pile up quickly: past five screens' worth of
    // pixels (what a scene and the one fading into it draw, with room to spare) the least
    // recently drawn ones go first, whatever their age.
    const size_t kBudgetBytes =
        std::max<size_t>(16u << 20, static_cast<size_t>(area_.w) * area_.h * 4 * 5);
    auto bytes = [](const Cached& c) { return static_cast<size_t>(c.w) * c.h * 4; };
    auto trim = [&](auto& cache, int64_t olderThan) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.lastUsed < olderThan) {
                cacheBytes_ -= std::min(cacheBytes_, bytes(it->second));
                DestroyTexture(it->second.tex);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    if (!gonePictures_.empty()) DropGonePictures(true);
    if (releaseUndrawn_) {
        releaseUndrawn_ = false;
        trim(sprites_, frame_);
        trim(texts_, frame_);
        for (OpaqueCache& c : opaque_)
            if (c.tex && c.lastUsed < frame_) {
                SDL_DestroyTexture(c.tex);
                c = {};
            }
    }
    if (frame_ % 60 == 0) {
        trim(sprites_, frame_ - kKeepFrames);
        trim(texts_, frame_ - kKeepFrames);
        std::erase_if(requests_, [&](const auto& kv) { return frame_ - kv.second.last > 2; });
    }
    if (cacheBytes_ > kBudgetBytes) {
        // The biggest first and, among rasters of a size, the least recently drawn, only until
        // the caches fit, never what this frame drew. A board zooming in makes big rasters on
        // the way; they go, and the many small labels drawn beside them, which cost little
        // memory but a whole picture parse each to make again, stay.
        struct Victim {
            int64_t used;
            size_t bytes;
            std::function<void()> drop;
        };
        std::vector<Victim> victims;
        auto gather = [&](auto& cache) {
            for (auto it = cache.begin(); it != cache.end(); ++it)
                if (it->second.lastUsed < frame_)
                    victims.push_back({it->second.lastUsed, bytes(it->second), [this, &cache, it] {
                                           cacheBytes_ -= std::min(
                                               cacheBytes_, static_cast<size_t>(it->second.w) *
                                                                it->second.h * 4);
                                           DestroyTexture(it->second.tex);
                                           cache.erase(it);
                                       }});
        };
        gather(sprites_);
        gather(texts_);
        std::sort(victims.begin(), victims.end(), [](const Victim& a, const Victim& b) {
            return a.bytes != b.bytes ? a.bytes > b.bytes : a.used < b.used;
        });
        for (Victim& v : victims) {
            if (cacheBytes_ <= kBudgetBytes) break;
            v.drop();
        }
    }
}

}  // namespace wx
