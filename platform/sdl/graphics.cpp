#include "platform/sdl/graphics.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/sdl/font_files.h"
#include "platform/screen.h"

namespace wx {

namespace {

Graphics* gCurrent = nullptr;

// Sizes grow in steps of about 9%, so a picture that scales smoothly is rasterised a few
// times, not every frame.
int Bucket(float px) {
    if (px <= 8) return 8;
    double steps = std::ceil(std::log2(px / 8.0) * 8.0);
    int v = static_cast<int>(std::ceil(8.0 * std::pow(2.0, steps / 8.0)));
    return std::min(v, 4096);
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

bool EmulatedOpenGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string renderer(reinterpret_cast<const char*>(name));
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos ||
           renderer.find("Software Rasterizer") != std::string::npos;
}

int64_t NextSerial() {
    static int64_t serials = 0;
    return ++serials;
}

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

Graphics::Graphics() = default;
Graphics::~Graphics() {
    Shutdown();
}
Graphics* Graphics::current() {
    return gCurrent;
}

bool Graphics::Init(const GraphicsConfig& cfg) {
    cfg_ = cfg;
    if (cfg.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Software rendering gives the same pixels on every machine (screenshots, tests).
    if (cfg.headless) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("Graphics: cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::LogError(std::string("Graphics: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    if (cfg.headless) {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, cfg.width, cfg.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, cfg.width, cfg.height, flags);
        if (window_) {
            SDL_SetWindowMinimumSize(window_, 320, 200);
            Uint32 rflags = SDL_RENDERER_ACCELERATED | (cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            renderer_ = SDL_CreateRenderer(window_, -1, rflags);
            // OpenGL emulated on the CPU (llvmpipe: virtual machines, remote desktops) spends
            // several cores on what SDL's own software renderer does on one.
            if (renderer_ && EmulatedOpenGl(renderer_)) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
            if (!renderer_) {
                // SDL would show the software renderer's picture through its own OpenGL layer,
                // emulated on the CPU again; the window system's plain framebuffer is cheaper.
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (!renderer_) {
        Debug::LogError(std::string("Graphics: cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    serial_ = NextSerial();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Debug::LogDebug(std::string("Graphics: renderer ") + info.name +
                        ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
    gCurrent = this;
    UpdateLayout();
    return true;
}

void Graphics::Shutdown() {
    for (auto& [k, c] : sprites_) SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.tex);
    sprites_.clear();
    texts_.clear();
    cacheBytes_ = 0;
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

void Graphics::UpdateLayout() {
    int w = cfg_.width, h = cfg_.height;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Inside the supported shapes the game fills the window; beyond them it gets bars.
    float aspect = h > 0 ? static_cast<float>(w) / h : 1.0f;
    int gw = w, gh = h;
    if (aspect > Screen::kMaxAspect) gw = static_cast<int>(std::lround(h * Screen::kMaxAspect));
    if (aspect < Screen::kMinAspect) gh = static_cast<int>(std::lround(w / Screen::kMinAspect));
    area_ = {(w - gw) / 2, (h - gh) / 2, gw, gh};
    Screen::SetSize(gw, gh);
    if (window_) {
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0)
            Screen::SetDpi(ddpi);
    }
}

bool Graphics::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (window_) {
        SDL_SetWindowSize(window_, w, h);
        return true;
    }
    if (!surface_) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (surface) SDL_FreeSurface(surface);
        Debug::LogError(std::string("Graphics: cannot resize the offscreen surface: ") +
                        SDL_GetError());
        return false;
    }
    // A software renderer draws into the surface it was made for: the textures go with it, and
    // the new serial tells the holders of render targets to make theirs again.
    for (auto& [k, c] : sprites_) SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.tex);
    sprites_.clear();
    texts_.clear();
    requests_.clear();
    cacheBytes_ = 0;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = renderer;
    target_ = nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    serial_ = NextSerial();
    cfg_.width = w;
    cfg_.height = h;
    UpdateLayout();
    return true;
}

void Graphics::ToggleFullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateLayout();
}

Vec2 Graphics::WindowToScreen(float x, float y) const {
    // Window coordinates are in points; the renderer may have more pixels (high DPI).
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(ow) / ww;
            sy = static_cast<float>(oh) / wh;
        }
    }
    float px = x * sx - area_.x, py = y * sy - area_.y;
    return {px, static_cast<float>(area_.h) - py};
}

int Graphics::targetHeight() const {
    return target_ ? targetH_ : area_.h;
}

void Graphics::BeginFrame(Color clear) {
    ++frame_;
    SDL_SetRenderTarget(renderer_, nullptr);
    target_ = nullptr;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &area_);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect all{0, 0, area_.w, area_.h};
    // An opaque fill needs no blending, which costs the software renderer ten times more.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clips_.clear();
}

void Graphics::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

void Graphics::DrawQuad(SDL_Texture* tex, const Vec2 c[4], Rect uv, Color tint) {
    if (tint.a <= 0) return;
    SDL_Color col = ToSdl(tint);
    // Rectangles (rotated or not) go through the renderer's copy, which the software renderer
    // does far faster and without seams; anything else becomes two triangles.
    Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    Vec2 far = c[0] + e1 + e2;
    float w = e1.Length(), h = e2.Length();
    bool rect = w > 0 && h > 0 && std::fabs(Vec2::Dot(e1, e2)) < 1e-3f * w * h &&
                Vec2::Distance(far, c[2]) < 0.01f && (e1.x * e2.y - e1.y * e2.x) > 0;
    if (rect) {
        float angle = std::atan2(e1.y, e1.x) * kRad2Deg;
        Vec2 mid = (c[0] + c[2]) * 0.5f;
        SDL_FRect dst{mid.x - w / 2, ToSdlY(mid.y) - h / 2, w, h};
        bool axis = std::fabs(angle) < 0.01f;
        if (!tex) {
            if (axis) {
                SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
                if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(renderer_, &dst);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                return;
            }
        } else {
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            int flip = SDL_FLIP_NONE;
            float ux = uv.x, uw = uv.width, vy = uv.y, vh = uv.height;
            if (uw < 0) {
                ux += uw;
                uw = -uw;
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (vh < 0) {
                vy += vh;
                vh = -vh;
                flip |= SDL_FLIP_VERTICAL;
            }
            SDL_Rect src{static_cast<int>(std::lround(ux * tw)),
                         static_cast<int>(std::lround(vy * th)),
                         std::max(1, static_cast<int>(std::lround(uw * tw))),
                         std::max(1, static_cast<int>(std::lround(vh * th)))};
            SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex, col.a);
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(tex, &mode);
            bool unblended = mode == SDL_BLENDMODE_NONE && col.a < 255;
            if (unblended) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            if (axis && flip == SDL_FLIP_NONE) {
                // Whole pixels: a 1:1 copy is only recognised when the sizes match exactly.
                SDL_Rect idst{
                    static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                    static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
                SDL_RenderCopy(renderer_, tex, &src, &idst);
            } else {
                // SDL turns clockwise on a y-down screen; our angles are counter-clockwise, y-up.
                SDL_RenderCopyExF(renderer_, tex, &src, &dst, -angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            }
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            if (unblended) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            return;
        }
    }
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // uv y-down: the top edge of the quad (corners 3, 2) takes v0.
    SDL_Vertex v[4] = {
        {{c[0].x, ToSdlY(c[0].y)}, col, {u0, v1}},
        {{c[1].x, ToSdlY(c[1].y)}, col, {u1, v1}},
        {{c[2].x, ToSdlY(c[2].y)}, col, {u1, v0}},
        {{c[3].x, ToSdlY(c[3].y)}, col, {u0, v0}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void Graphics::FillQuad(const Vec2 corners[4], Color color) {
    DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void Graphics::FillRect(Rect r, Color color) {
    Vec2 c[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    FillQuad(c, color);
}

void Graphics::DrawTriangles(SDL_Texture* tex, const std::vector<Vec2>& pos,
                             const std::vector<Vec2>& uv, const std::vector<Color>& colors,
                             const std::vector<int>& indices) {
    scratchV_.resize(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        Color c = i < colors.size() ? colors[i] : (colors.empty() ? Color::White() : colors.back());
        Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        scratchV_[i] = {{pos[i].x, ToSdlY(pos[i].y)}, ToSdl(c), {t.x, t.y}};
    }
    SDL_RenderGeometry(renderer_, tex, scratchV_.data(), static_cast<int>(scratchV_.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Graphics::PushClip(Rect r) {
    SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(ToSdlY(r.yMax()))),
                static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &sr, &out)) out = {0, 0, 0, 0};
        sr = out;
    }
    clips_.push_back(sr);
    ApplyClip();
}

void Graphics::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Graphics::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        SDL_Rect none{0, 0, 1, 0};
        SDL_RenderSetClipRect(renderer_, &none);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

SDL_Texture* Graphics::CreateTarget(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void Graphics::SetTarget(SDL_Texture* t) {
    target_ = t;
    SDL_SetRenderTarget(renderer_, t);
    if (t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &targetH_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        SDL_RenderSetViewport(renderer_, &area_);
    }
    clips_.clear();
    ApplyClip();
}

SDL_Texture* Graphics::SpriteTexture(const Sprite& sprite, float pw, float ph) {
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
    scale = std::min(scale, 4096.0f / std::max(natW, natH));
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
    constexpr int64_t kStableFrames = 12;
    auto [req, fresh] = requests_.try_emplace(exactKey, Request{frame_, frame_});
    Request& asked = req->second;
    if (!fresh && asked.last < frame_ - 1) asked.first = frame_;  // a gap starts it over
    asked.last = frame_;
    bool stable = frame_ - asked.first >= kStableFrames;
    int bw = ew, bh = eh;
    if (!stable) {
        bw = Bucket(natW * scale);
        bh = std::max(1, static_cast<int>(std::lround(bw * natH / natW)));
    }
    auto key = std::make_tuple(sprite.textureId(), bw, bh);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    SDL_RWops* rw =
        SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
    SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, bw, bh) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* t = nullptr;
    bool opaque = false;
    if (surf && surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The target's own format: anything else is converted pixel by pixel on every copy.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surf);
        surf = conv;
    }
    if (surf) {
        opaque = Opaque(surf);
        t = SDL_CreateTextureFromSurface(renderer_, surf);
        SDL_FreeSurface(surf);
    } else {
        Debug::LogWarning("Sprite cannot be rasterised: " + sprite.name);
    }
    // Opaque pictures (backgrounds) are copied without blending: much cheaper in software.
    if (t) SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    sprites_[key] = {t, bw, bh, frame_};
    cacheBytes_ += static_cast<size_t>(bw) * bh * 4;
    return t;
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

bool Graphics::Screenshot(const std::string& path) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, &area_);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) Debug::LogError("Screenshot failed: " + path);
    return ok;
}

void Graphics::TrimCaches() {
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
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    if (frame_ % 60 == 0) {
        trim(sprites_, frame_ - kKeepFrames);
        trim(texts_, frame_ - kKeepFrames);
        std::erase_if(requests_, [&](const auto& kv) { return frame_ - kv.second.last > 2; });
    }
    if (cacheBytes_ > kBudgetBytes) {
        // Halve the age kept until the caches fit, never dropping what this frame drew.
        for (int64_t keep = kKeepFrames / 2; keep >= 1 && cacheBytes_ > kBudgetBytes; keep /= 2) {
            trim(sprites_, frame_ - keep);
            trim(texts_, frame_ - keep);
        }
    }
}

}  // namespace wx
