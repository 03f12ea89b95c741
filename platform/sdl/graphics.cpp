#include "platform/sdl/graphics.h"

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
#include "platform/sdl/graphics_hashing.h"
#include "platform/sdl/soft_triangle.h"

namespace wx {

using namespace damage;
using namespace gfx;

namespace {

Graphics* gCurrent = nullptr;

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
        window_ = SDL_CreateWindow(cfg.title.c_str(), cfg.x, cfg.y, cfg.width, cfg.height, flags);
        if (window_) {
            SDL_SetWindowMinimumSize(window_, 320, 200);
            Uint32 rflags = SDL_RENDERER_ACCELERATED | (cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            // Mesa's CPU rasteriser starts a thread per core when its screen is made, and keeps
            // them for the life of the process even once the probe's renderer is gone: the probe
            // asks it for none. A real GPU's driver does not read this.
            const char* lpThreads = std::getenv("LP_NUM_THREADS");
            if (!lpThreads) setenv("LP_NUM_THREADS", "0", 1);
            renderer_ = SDL_CreateRenderer(window_, -1, rflags);
            // OpenGL emulated on the CPU (llvmpipe: virtual machines, remote desktops) spends
            // several cores on what SDL's own software renderer does on one.
            if (renderer_ && EmulatedOpenGl(renderer_)) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
            if (!lpThreads) unsetenv("LP_NUM_THREADS");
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
    persistent_ = true;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The software renderer draws into memory that stays as it was between frames; a GPU's
        // back buffer does not, so there the picture is kept in a texture.
        persistent_ = std::string(info.name) == "software";
        Debug::LogDebug(std::string("Graphics: renderer ") + info.name +
                        ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
    }
    // Textures of an earlier renderer went with it.
    back_ = checkTex_ = under_ = layer_.tex = nullptr;
    DropLayer();
    opaque_.clear();
    fitted_.clear();
    scratch_.clear();
    scratchFits_.clear();
    fittedBytes_ = 0;
    turned_.clear();
    turnedBytes_ = 0;
    ForgetTextures();
    drawnSerial_ = serial_;
    gCurrent = this;
    Sprite::OnPictureGone([](int textureId) {
        if (gCurrent) gCurrent->gonePictures_.push_back(textureId);
    });
    UpdateLayout();
    return true;
}

void Graphics::Shutdown() {
    DropPrefetched();
    for (auto& [k, c] : sprites_) SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.tex);
    if (back_ && drawnSerial_ == serial_) SDL_DestroyTexture(back_);
    if (checkTex_ && drawnSerial_ == serial_) SDL_DestroyTexture(checkTex_);
    if (under_ && drawnSerial_ == serial_) SDL_DestroyTexture(under_);
    under_ = nullptr;
    DropLayer();
    still_.clear();
    for (OpaqueCache& c : opaque_)
        if (c.tex && drawnSerial_ == serial_) SDL_DestroyTexture(c.tex);
    opaque_.clear();
    fitted_.clear();
    scratch_.clear();
    scratchFits_.clear();
    fittedBytes_ = 0;
    turned_.clear();
    turnedBytes_ = 0;
    back_ = checkTex_ = nullptr;
    ForgetTextures();
    sprites_.clear();
    texts_.clear();
    requests_.clear();
    gonePictures_.clear();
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
    fullNext_ = true;  // a new size, or a window surface made anew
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

Uint32 Graphics::ScreenFormat() const {
    if (surface_) return surface_->format->format;
    if (window_ && persistent_ && !back_)
        if (SDL_Surface* s = SDL_GetWindowSurface(window_))
            if (s->format->format == SDL_PIXELFORMAT_RGB888) return s->format->format;
    return SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* Graphics::ScreenPicture(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, ScreenFormat(), SDL_TEXTUREACCESS_TARGET,
                                       std::max(1, w), std::max(1, h));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

int Graphics::targetHeight() const {
    return target_ ? targetH_ : area_.h;
}

void Graphics::BindScreen() {
    if (back_) {
        SDL_SetRenderTarget(renderer_, back_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, &area_);
    }
}

void Graphics::EnsureBackBuffer() {
    if (drawnSerial_ != serial_) {
        // A new renderer: what was made for the old one went with it.
        back_ = checkTex_ = under_ = layer_.tex = nullptr;
        DropLayer();
        opaque_.clear();
        fitted_.clear();
        scratch_.clear();
        scratchFits_.clear();
        scratch_.clear();
        scratchFits_.clear();
        fittedBytes_ = 0;
        turned_.clear();
        turnedBytes_ = 0;
        ForgetTextures();
        drawnSerial_ = serial_;
    }
    if (persistent_) {
        if (back_) SDL_DestroyTexture(back_);
        back_ = nullptr;
        return;
    }
    int w = 0, h = 0;
    if (back_) SDL_QueryTexture(back_, nullptr, nullptr, &w, &h);
    if (back_ && w == area_.w && h == area_.h) return;
    if (back_) SDL_DestroyTexture(back_);
    back_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(1, area_.w), std::max(1, area_.h));
    if (back_) SDL_SetTextureBlendMode(back_, SDL_BLENDMODE_NONE);
    fullNext_ = true;
}

void Graphics::BeginFrame(Color clear) {
    ++frame_;
    clear_ = clear;
    target_ = nullptr;
    clips_.clear();
    cmds_.clear();
    verts_.clear();
    indices_.clear();
    scratchFits_.clear();
    for (ScratchPage& p : scratch_) p.x = p.y = p.shelf = 0;
    immediate_ = false;
    EnsureBackBuffer();
    // A screen's worth of pixels, kept only while whole redraws use it.
    if (under_ && frame_ - underUsed_ > 120) DropUnder();
    if (layer_.tex && frame_ - layer_.used > 120) DropLayer();
    layerLive_ = false;
    BindScreen();
    SDL_RenderSetClipRect(renderer_, nullptr);
    recording_ = tracking_;
    if (!tracking_) RedrawAll();  // the clear; the commands follow as they come
}

void Graphics::SetDamageTracking(bool on) {
    tracking_ = on;
    prevValid_ = false;
    fullNext_ = true;
}

SDL_Renderer* Graphics::renderer() {
    if (Recording() && !lookAhead_) FallBackToImmediate();
    return renderer_;
}

void Graphics::FallBackToImmediate() {
    // What was kept so far is drawn now, whole; the rest of the frame draws as it comes.
    recording_ = false;
    immediate_ = true;
    RedrawAll();
    ApplyClip();
}

Graphics::TexInfo Graphics::Identity(SDL_Texture* tex) const {
    if (!tex) return {};
    auto it = texInfo_.find(tex);
    if (it != texInfo_.end()) return it->second;
    // Made behind our back: its content is unknown, so it counts as changed every frame.
    return {reinterpret_cast<uintptr_t>(tex) | (1ull << 63), static_cast<uint64_t>(frame_)};
}

void Graphics::Register(SDL_Texture* tex) {
    if (tex) texInfo_[tex] = {nextTexId_++, 0};
}

void Graphics::ForgetTextures() {
    texInfo_.clear();
    flat_.clear();
    cmds_.clear();
    prev_.clear();
    prevValid_ = false;
    fullNext_ = true;
}

void Graphics::DestroyTexture(SDL_Texture* tex) {
    if (!tex) return;
    auto info = texInfo_.find(tex);
    if (info != texInfo_.end()) {
        // Resampled copies of it can never be asked for again: identities are not reused.
        const uint64_t id = info->second.id;
        auto from = fitted_.lower_bound(FitKey{id, 0, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0, 0});
        auto to = fitted_.lower_bound(FitKey{id + 1, 0, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0, 0});
        for (auto it = from; it != to; ++it) {
            if (!it->second.tex) continue;
            fittedBytes_ -= std::min(fittedBytes_, static_cast<size_t>(std::get<6>(it->first)) *
                                                       std::get<7>(it->first) * 4);
            texInfo_.erase(it->second.tex);
            SDL_DestroyTexture(it->second.tex);
        }
        fitted_.erase(from, to);
        texInfo_.erase(info);
    }
    flat_.erase(tex);
    SDL_DestroyTexture(tex);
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
    Register(t);
    return t;
}

SDL_Texture* Graphics::CreateStreaming(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, std::max(1, w), std::max(1, h));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Register(t);
    return t;
}

void Graphics::UpdateTexture(SDL_Texture* tex, const void* pixels, int pitch,
                             const SDL_Rect* part) {
    if (!tex) return;
    SDL_UpdateTexture(tex, part, pixels, pitch);
    if (auto it = texInfo_.find(tex); it != texInfo_.end()) ++it->second.version;
}

void Graphics::SetTarget(SDL_Texture* t) {
    target_ = t;
    if (t) {
        // Whatever is drawn into it now changes what it shows wherever it is drawn.
        if (auto it = texInfo_.find(t); it != texInfo_.end()) ++it->second.version;
        SDL_SetRenderTarget(renderer_, t);
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &targetH_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        BindScreen();
    }
    clips_.clear();
    ApplyClip();
}

bool Graphics::Screenshot(const std::string& path) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // The picture shown, kept from the last frame.
    BindScreen();
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) Debug::LogError("Screenshot failed: " + path);
    return ok;
}

}  // namespace wx
