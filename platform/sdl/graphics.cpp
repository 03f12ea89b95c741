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
#include "platform/sdl/soft_triangle.h"

namespace wx {

using namespace damage;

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
uint64_t CopyKey(const SDL_Rect& dst, const SDL_Rect& src, SDL_Color col) {
    Hasher h;
    h.Add(dst);
    h.Add(src);
    h.Add(static_cast<uint64_t>(col.r) << 24 | static_cast<uint64_t>(col.g) << 16 |
          static_cast<uint64_t>(col.b) << 8 | col.a);
    return h.h | 1;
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
        if (cfg.maximized) flags |= SDL_WINDOW_MAXIMIZED;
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
    back_ = checkTex_ = under_ = nullptr;
    opaque_.clear();
    fitted_.clear();
    scratch_.clear();
    scratchFits_.clear();
    fittedBytes_ = 0;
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
    for (auto& [k, c] : sprites_) SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.tex);
    if (back_ && drawnSerial_ == serial_) SDL_DestroyTexture(back_);
    if (checkTex_ && drawnSerial_ == serial_) SDL_DestroyTexture(checkTex_);
    if (under_ && drawnSerial_ == serial_) SDL_DestroyTexture(under_);
    under_ = nullptr;
    for (OpaqueCache& c : opaque_)
        if (c.tex && drawnSerial_ == serial_) SDL_DestroyTexture(c.tex);
    opaque_.clear();
    fitted_.clear();
    scratch_.clear();
    scratchFits_.clear();
    fittedBytes_ = 0;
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
        back_ = checkTex_ = under_ = nullptr;
        opaque_.clear();
        fitted_.clear();
        scratch_.clear();
        scratchFits_.clear();
        scratch_.clear();
        scratchFits_.clear();
        fittedBytes_ = 0;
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
    if (Recording()) FallBackToImmediate();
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
    SDL_DestroyTexture(tex);
}

void Graphics::Record(Command& cmd) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto grow = [&](float x, float y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    Hasher h;
    TexInfo id = Identity(cmd.hashTex ? cmd.hashTex : cmd.tex);
    h.Add(id.id);
    h.Add(id.version);
    h.Add(static_cast<uint64_t>(cmd.triangles));
    if (cmd.triangles) {
        // In software a triangle's corners land on whole pixels and texels: one that moved by
        // less than a pixel draws the same pixels.
        int tw = 0, th = 0;
        if (persistent_ && cmd.tex) SDL_QueryTexture(cmd.tex, nullptr, nullptr, &tw, &th);
        for (int i = 0; i < cmd.vertexCount; ++i) {
            const SDL_Vertex& v = verts_[static_cast<size_t>(cmd.firstVertex + i)];
            grow(v.position.x, v.position.y);
            if (persistent_) {
                h.Add(static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int>(v.position.x)))
                          << 32 |
                      static_cast<uint32_t>(static_cast<int>(v.position.y)));
                h.Add(static_cast<uint64_t>(
                          static_cast<uint32_t>(static_cast<int>(v.tex_coord.x * tw)))
                          << 32 |
                      static_cast<uint32_t>(static_cast<int>(v.tex_coord.y * th)));
            } else {
                h.Add(v.position.x);
                h.Add(v.position.y);
                h.Add(v.tex_coord.x);
                h.Add(v.tex_coord.y);
            }
            h.Add(static_cast<uint64_t>(v.color.r) << 24 | static_cast<uint64_t>(v.color.g) << 16 |
                  static_cast<uint64_t>(v.color.b) << 8 | v.color.a);
        }
        for (int i = 0; i < cmd.indexCount; ++i)
            h.Add(static_cast<uint64_t>(indices_[static_cast<size_t>(cmd.firstIndex + i)]));
    } else if (cmd.drawKey) {
        for (const Vec2& p : cmd.c) grow(p.x, ToSdlY(p.y));
        h.Add(cmd.drawKey);
    } else {
        for (const Vec2& p : cmd.c) {
            grow(p.x, ToSdlY(p.y));
            h.Add(p.x);
            h.Add(p.y);
        }
        for (float f : {cmd.uv.x, cmd.uv.y, cmd.uv.width, cmd.uv.height, cmd.tint.r, cmd.tint.g,
                        cmd.tint.b, cmd.tint.a})
            h.Add(f);
    }
    if (!clips_.empty()) {
        cmd.clipped = true;
        cmd.clip = clips_.back();
        h.Add(cmd.clip);
    }
    cmd.hash = h.h;
    // Antialiased edges and rounding reach a pixel or so beyond the corners.
    SDL_Rect b{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2, 0, 0};
    b.w = static_cast<int>(std::ceil(x1)) + 2 - b.x;
    b.h = static_cast<int>(std::ceil(y1)) + 2 - b.y;
    SDL_Rect all{0, 0, area_.w, area_.h};
    if (x1 < x0 || !SDL_IntersectRect(&b, &all, &b)) b = {0, 0, 0, 0};
    if (cmd.clipped && !SDL_IntersectRect(&b, &cmd.clip, &b)) b = {0, 0, 0, 0};
    cmd.bounds = b;
    cmds_.push_back(cmd);
}

bool Graphics::ComputeDamage(std::vector<SDL_Rect>& out) {
    const size_t n = prev_.size(), m = cmds_.size();
    size_t p = 0;
    while (p < n && p < m && prev_[p].hash == cmds_[p].hash) ++p;
    size_t s = 0;
    while (s < n - p && s < m - p && prev_[n - 1 - s].hash == cmds_[m - 1 - s].hash) ++s;
    const size_t a = n - p - s, b = m - p - s;
    std::vector<char> keptOld(a, 0), keptNew(b, 0);
    if (a > 0 && b > 0) {
        // The longest common subsequence of the changed middles, by hash.
        if (a * b > (1u << 20) || a >= 65535 || b >= 65535) return false;
        const size_t w = b + 1;
        lcs_.assign((a + 1) * w, 0);
        for (size_t i = a; i-- > 0;)
            for (size_t j = b; j-- > 0;)
                lcs_[i * w + j] = prev_[p + i].hash == cmds_[p + j].hash
                                      ? static_cast<uint16_t>(lcs_[(i + 1) * w + j + 1] + 1)
                                      : std::max(lcs_[(i + 1) * w + j], lcs_[i * w + j + 1]);
        for (size_t i = 0, j = 0; i < a && j < b;) {
            if (prev_[p + i].hash == cmds_[p + j].hash) {
                keptOld[i++] = 1;
                keptNew[j++] = 1;
            } else if (lcs_[(i + 1) * w + j] >= lcs_[i * w + j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    out.clear();
    // What went away must be painted over, and what came drawn.
    for (size_t i = 0; i < a; ++i)
        if (!keptOld[i] && !Empty(prev_[p + i].bounds)) out.push_back(prev_[p + i].bounds);
    for (size_t j = 0; j < b; ++j)
        if (!keptNew[j] && !Empty(cmds_[p + j].bounds)) out.push_back(cmds_[p + j].bounds);
    if (std::getenv("TRACE_DRAW")) {
        std::fprintf(stderr, "RAW");
        for (size_t j = 0; j < b; ++j)
            if (!keptNew[j]) {
                auto& c = cmds_[p + j];
                std::fprintf(stderr, " [%d,%d %dx%d%s%s]", c.bounds.x, c.bounds.y, c.bounds.w,
                             c.bounds.h, c.clipExact ? "" : "!", c.triangles ? "T" : "");
            }
        std::fprintf(stderr, "\n");
    }
    if (out.empty()) return true;
    const int64_t screen = Area(SDL_Rect{0, 0, area_.w, area_.h});
    // A command that would be resampled where a damage rectangle cuts it is drawn whole: every
    // rectangle it touches grows to hold it, and merging starts over, until none is cut.
    for (int round = 0;; ++round) {
        if (round > 32) return false;
        bool grew = false;
        for (SDL_Rect& r : out)
            for (bool again = true; again;) {
                again = false;
                for (const Command& c : cmds_) {
                    if (c.clipExact || Empty(c.bounds) || !Overlap(c.bounds, r) ||
                        Inside(c.bounds, r))
                        continue;
                    r = Union(r, c.bounds);
                    again = grew = true;
                }
            }
        if (!MergeRects(out) && !grew) break;
    }
    int64_t damaged = 0;
    for (const SDL_Rect& r : out) damaged += Area(r);
    if (std::getenv("TRACE_DRAW")) {
        std::fprintf(stderr, "DMG %lld%%:", (long long)(damaged * 100 / screen));
        for (auto& r : out) std::fprintf(stderr, " [%d,%d %dx%d]", r.x, r.y, r.w, r.h);
        std::fprintf(stderr, "\n");
    }
    // Past most of the screen one whole pass is cheaper than many partial ones.
    return damaged * 10 <= screen * 7;
}

void Graphics::RedrawAll() {
    BindScreen();
    if (!back_) {
        // The bars beside the game area belong to the window's own picture.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetViewport(renderer_, &area_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect all{0, 0, area_.w, area_.h};
    // An opaque fill needs no blending, which costs the software renderer ten times more.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const size_t from = underOff_ ? 0 : DrawUnder();
    if (from == 0) SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ExecRange(from, cmds_.size());
}

void Graphics::ExecRange(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const Command& cmd = cmds_[i];
        if (cmd.clipped) {
            if (Empty(cmd.clip)) continue;
            SDL_RenderSetClipRect(renderer_, &cmd.clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        Exec(cmd);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

size_t Graphics::DrawUnder() {
    // Below a few commands a copy of the whole screen costs more than drawing them.
    constexpr size_t kMinCommands = 8;
    size_t same = 0;
    if (prevValid_)
        while (same < prev_.size() && same < cmds_.size() && prev_[same].hash == cmds_[same].hash)
            ++same;
    underStreak_ = same == lastPrefix_ ? underStreak_ + 1 : 0;
    lastPrefix_ = same;
    auto keyOf = [&](size_t n) {
        Hasher h;
        h.Add(static_cast<uint64_t>(n));
        h.Add(clear_.r);
        h.Add(clear_.g);
        h.Add(clear_.b);
        h.Add(SDL_Rect{0, 0, area_.w, area_.h});
        for (size_t i = 0; i < n; ++i) h.Add(cmds_[i].hash);
        return h.h;
    };
    if (under_ && underCount_ <= cmds_.size() && keyOf(underCount_) == underKey_) {
        SDL_RenderCopy(renderer_, under_, nullptr, nullptr);
        underUsed_ = frame_;
        return underCount_;
    }
    // Made once the same first commands came in half a second of whole redraws in a row (the
    // game dimmed under the finish screen): a curtain passing over a screen is over sooner
    // than a picture of the whole screen pays for itself, and would add to the peak of memory
    // just where one screen's pictures give way to the next one's.
    constexpr int kStreak = 30;
    if (same < kMinCommands || underStreak_ < kStreak) return 0;
    int w = 0, h = 0;
    if (under_) SDL_QueryTexture(under_, nullptr, nullptr, &w, &h);
    if (!under_ || w != area_.w || h != area_.h) {
        DropUnder();
        under_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   std::max(1, area_.w), std::max(1, area_.h));
        if (!under_) return 0;
        SDL_SetTextureBlendMode(under_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, under_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect all{0, 0, area_.w, area_.h};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ExecRange(0, same);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    BindScreen();
    SDL_RenderCopy(renderer_, under_, nullptr, nullptr);
    underKey_ = keyOf(same);
    underCount_ = same;
    underUsed_ = frame_;
    return same;
}

void Graphics::DropUnder() {
    if (under_ && drawnSerial_ == serial_) SDL_DestroyTexture(under_);
    under_ = nullptr;
    underCount_ = 0;
    underKey_ = 0;
}

void Graphics::Redraw(const std::vector<SDL_Rect>& damage) {
    BindScreen();
    SDL_Color c = ToSdl(clear_);
    for (const SDL_Rect& r : damage) {
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Command& cmd : cmds_) {
            if (!Overlap(cmd.bounds, r)) continue;
            SDL_Rect clip = r;
            if (cmd.clipped && !SDL_IntersectRect(&cmd.clip, &r, &clip)) continue;
            SDL_Rect part;
            if (cmd.opaqueCopy && SDL_IntersectRect(&cmd.drawn, &clip, &part)) {
                if (SDL_Texture* whole = OpaqueWhole(cmd)) {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                    SDL_RenderCopy(renderer_, whole, &part, &part);
                    continue;
                }
            }
            SDL_RenderSetClipRect(renderer_, &clip);
            Exec(cmd);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Texture* Graphics::Fitted(SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
    constexpr int64_t kStableFrames = 6;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    TexInfo id = Identity(tex);
    if (id.id >> 63) return nullptr;  // unknown content
    FitKey key{id.id, id.version, src.x, src.y, src.w, src.h, w, h};
    auto [it, fresh] = fitted_.try_emplace(key, Fit{nullptr, frame_, frame_});
    Fit& f = it->second;
    if (!fresh && f.last < frame_ - 1 && !f.tex) f.first = frame_;  // a gap starts it over
    f.last = frame_;
    if (f.tex || frame_ - f.first < kStableFrames) return f.tex;
    f.tex = CreateTarget(w, h);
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
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tex, &src, nullptr);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureBlendMode(f.tex, mode);
    SDL_SetTextureScaleMode(f.tex, scale);
    if (target_) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        BindScreen();
    }
    ApplyClip();
    return f.tex;
}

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
    SDL_RenderCopy(renderer_, tex, &src, &at);
    SDL_SetTextureBlendMode(tex, mode);
    if (target_) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        BindScreen();
    }
    ApplyClip();
    scratchFits_[key] = {page->tex, at};
    return page->tex;
}

void Graphics::TrimFitted() {
    constexpr int64_t kKeepFrames = 120;
    constexpr size_t kBudgetBytes = 24u << 20;
    for (int64_t keep = kKeepFrames; keep >= 1; keep /= 2) {
        for (auto it = fitted_.begin(); it != fitted_.end();) {
            if (it->second.last < frame_ - keep) {
                if (it->second.tex) {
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
        slot->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      area_.w, area_.h);
        if (!slot->tex) return nullptr;
        SDL_SetTextureBlendMode(slot->tex, SDL_BLENDMODE_NONE);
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

void Graphics::ShowScreen(const std::vector<SDL_Rect>* changed) {
    const bool all = showPending_ || !changed;
    showPending_ = false;
    if (surface_) return;  // offscreen: the surface is the picture
    if (!back_ && !all && window_ && persistent_) {
        // The software window shows only the rectangles drawn again: the window system copies
        // (and a compositor composes) a few strips instead of the whole window each frame.
        // Within the window as it is now: SDL hands a rectangle past a window that just
        // shrank on to the X server as a negative width, and the X server ends the program.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const SDL_Rect win{0, 0, ww, wh};
        std::vector<SDL_Rect> rects;
        for (SDL_Rect r : *changed) {
            r.x += area_.x;
            r.y += area_.y;
            if (SDL_IntersectRect(&r, &win, &r)) rects.push_back(r);
        }
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) ==
            0)
            return;
    }
    if (back_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, back_, nullptr, &area_);
    }
    SDL_RenderPresent(renderer_);
}

void Graphics::Present() {
    const bool tracked = recording_;
    recording_ = false;
    target_ = nullptr;
    clips_.clear();
    if (!tracked) {
        // Drawn as it came: whole, and not to be matched by the next frame.
        lastDraw_ = FrameDraw::Full;
        lastFraction_ = 1;
        prevValid_ = false;
        prev_.clear();
        ++counts_.full;
        counts_.screens += 1;
        if (check_) ++checkStats_.skipped;
        ShowScreen();
        BindScreen();
        return;
    }
    std::vector<SDL_Rect> damage;
    bool full = fullNext_ || !prevValid_ || !(clear_ == prevClear_) ||
                !SDL_RectEquals(&area_, &prevArea_) || !ComputeDamage(damage);
    if (full) {
        RedrawAll();
        lastDraw_ = FrameDraw::Full;
        lastFraction_ = 1;
    } else if (damage.empty()) {
        lastDraw_ = FrameDraw::Nothing;
        lastFraction_ = 0;
    } else {
        Redraw(damage);
        int64_t area = 0;
        for (const SDL_Rect& r : damage) area += Area(r);
        lastDraw_ = FrameDraw::Partial;
        lastFraction_ =
            static_cast<float>(area) / static_cast<float>(std::max<int64_t>(1, Area(area_)));
    }
    ++(lastDraw_ == FrameDraw::Nothing   ? counts_.nothing
       : lastDraw_ == FrameDraw::Partial ? counts_.partial
                                         : counts_.full);
    counts_.screens += lastFraction_;
    if (check_) CheckFrame();
    prev_.swap(cmds_);
    prevClear_ = clear_;
    prevArea_ = area_;
    prevValid_ = true;
    fullNext_ = false;
    if (lastDraw_ != FrameDraw::Nothing || showPending_)
        ShowScreen(lastDraw_ == FrameDraw::Partial ? &damage : nullptr);
    if (frame_ % 30 == 0 || fittedBytes_ > (24u << 20)) TrimFitted();
    // Readers of the screen (tests, screenshots) find it bound as SDL's target.
    BindScreen();
}

void Graphics::ReadScreen(std::vector<uint32_t>& out) {
    out.assign(static_cast<size_t>(area_.w) * area_.h, 0);
    BindScreen();
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), area_.w * 4);
}

void Graphics::CheckFrame() {
    std::vector<uint32_t> shown, whole;
    ReadScreen(shown);
    int w = 0, h = 0;
    if (checkTex_) SDL_QueryTexture(checkTex_, nullptr, nullptr, &w, &h);
    if (!checkTex_ || w != area_.w || h != area_.h) {
        if (checkTex_) SDL_DestroyTexture(checkTex_);
        checkTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      area_.w, area_.h);
    }
    if (!checkTex_) return;
    // The same commands drawn whole into a picture of their own.
    SDL_Texture* keep = back_;
    back_ = checkTex_;
    underOff_ = true;
    RedrawAll();
    underOff_ = false;
    whole.assign(shown.size(), 0);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, whole.data(), area_.w * 4);
    back_ = keep;
    BindScreen();
    ++checkStats_.compared;
    for (size_t i = 0; i < shown.size(); ++i)
        if ((shown[i] & 0xFFFFFF) != (whole[i] & 0xFFFFFF)) {
            if (checkStats_.differing++ == 0) {
                checkStats_.firstDifferingFrame = frame_;
                checkStats_.firstX = static_cast<int>(i % static_cast<size_t>(area_.w));
                checkStats_.firstY = static_cast<int>(i / static_cast<size_t>(area_.w));
            }
            break;
        }
}

void Graphics::DrawQuad(SDL_Texture* tex, const Vec2 corners[4], Rect uv, Color tint) {
    if (tint.a <= 0) return;
    Command cmd;
    cmd.tex = tex;
    std::copy(corners, corners + 4, cmd.c);
    cmd.uv = uv;
    cmd.tint = tint;
    if (tex) {
        // A picture drawn scaled at one size for a while is resampled once to that size and then
        // copied 1:1: cheaper, and exact wherever a damage rectangle cuts it.
        QuadPlan plan;
        ExecQuad(cmd, false, &plan);
        if (plan.upright && !plan.exact) {
            if (SDL_Texture* fitted = Fitted(tex, plan.src, plan.idst.w, plan.idst.h)) {
                cmd.tex = fitted;
                cmd.uv = {0, 0, 1, 1};
            } else if (SDL_Rect at;
                       Recording() &&
                       (fitted = FittedThisFrame(tex, plan.src, plan.idst.w, plan.idst.h, at))) {
                int pw = 0, ph = 0;
                SDL_QueryTexture(fitted, nullptr, nullptr, &pw, &ph);
                // Matched between frames by what it shows, not by where it sits on the page.
                cmd.hashTex = tex;
                cmd.drawKey = CopyKey(plan.idst, plan.src, ToSdl(cmd.tint));
                cmd.tex = fitted;
                cmd.uv = {static_cast<float>(at.x) / pw, static_cast<float>(at.y) / ph,
                          static_cast<float>(at.w) / pw, static_cast<float>(at.h) / ph};
            }
        }
    }
    if (Recording()) {
        QuadPlan plan;
        cmd.clipExact = ExecQuad(cmd, false, &plan);
        if (!cmd.hashTex) cmd.drawKey = plan.key;
        if (!plan.exact && plan.upright && plan.opaque) {
            // An opaque picture scaled onto the screen does not depend on what is under it:
            // drawn whole once into a picture of its own, any part of it is copied from there.
            cmd.clipExact = cmd.opaqueCopy = true;
            cmd.drawn = plan.idst;
        }
        Record(cmd);
    } else {
        ExecQuad(cmd, true, nullptr);
    }
}

void Graphics::Exec(const Command& cmd) {
    if (cmd.additive) {
        SDL_Color c = ToSdl(cmd.tint);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &cmd.drawn);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!cmd.triangles) {
        ExecQuad(cmd, true, nullptr);
        return;
    }
    if (ExecSoftTriangles(cmd)) return;
    SDL_RenderGeometry(renderer_, cmd.tex, verts_.data() + cmd.firstVertex, cmd.vertexCount,
                       indices_.data() + cmd.firstIndex, cmd.indexCount);
}

bool Graphics::ExecSoftTriangles(const Command& cmd) {
    // Only where SDL would draw them pixel by pixel itself: the software renderer drawing
    // onto the screen's own picture, a blended picture of ours, no upright rectangles (SDL
    // copies those) and one colour a triangle.
    if (!persistent_ || !cmd.tex || !cmd.clipExact || SDL_GetRenderTarget(renderer_)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(cmd.tex, &format, &access, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(cmd.tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    const SDL_Vertex* v = verts_.data() + cmd.firstVertex;
    const int* idx = indices_.data() + cmd.firstIndex;
    if (cmd.indexCount % 3 != 0) return false;
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int i = 0; i < cmd.vertexCount; ++i)
        if (v[i].tex_coord.x < 0 || v[i].tex_coord.y < 0 || v[i].tex_coord.x > 1 ||
            v[i].tex_coord.y > 1)
            return false;  // SDL refuses those
    for (int i = 0; i < cmd.indexCount; i += 3) {
        for (int k = 0; k < 3; ++k)
            if (idx[i + k] < 0 || idx[i + k] >= cmd.vertexCount) return false;
        if (!same(v[idx[i]].color, v[idx[i + 1]].color) ||
            !same(v[idx[i]].color, v[idx[i + 2]].color))
            return false;
    }
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under these
    // The renderer's own picture, as it has just drawn into it (a window's is made anew
    // after a resize).
    SDL_Surface* out = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!out || (out->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                 out->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    void* texPixels = nullptr;
    int texPitch = 0;
    if (SDL_LockTexture(cmd.tex, nullptr, &texPixels, &texPitch) != 0) return false;
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    SDL_Rect clip = vp;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(renderer_, &c);
        c.x += vp.x;
        c.y += vp.y;
        if (!SDL_IntersectRect(&vp, &c, &clip)) clip = {0, 0, 0, 0};
    }
    const bool locked = SDL_MUSTLOCK(out) && SDL_LockSurface(out) == 0;
    SoftPicture src{static_cast<uint32_t*>(texPixels), texPitch / 4, tw, th, true};
    SoftPicture dst{static_cast<uint32_t*>(out->pixels), out->pitch / 4, out->w, out->h,
                    out->format->format == SDL_PIXELFORMAT_ARGB8888};
    for (int i = 0; i < cmd.indexCount; i += 3) {
        SDL_Point d[3], t[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& p = v[idx[i + k]];
            // As SDL places them: whole pixels, then its fixed point, then the viewport.
            d[k] = {(static_cast<int>(p.position.x) + vp.x) * 2,
                    (static_cast<int>(p.position.y) + vp.y) * 2};
            t[k] = {static_cast<int>(p.tex_coord.x * tw), static_cast<int>(p.tex_coord.y * th)};
        }
        BlendTexturedTriangle(src, t[0], t[1], t[2], dst, clip, d[0], d[1], d[2], v[idx[i]].color);
    }
    if (locked) SDL_UnlockSurface(out);
    SDL_UnlockTexture(cmd.tex);
    return true;
}

bool Graphics::ExecQuad(const Command& cmd, bool draw, QuadPlan* plan) {
    SDL_Texture* tex = cmd.tex;
    const Vec2* c = cmd.c;
    const Rect uv = cmd.uv;
    SDL_Color col = ToSdl(cmd.tint);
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
                if (!draw) return plan->exact = true;
                SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
                if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(renderer_, &dst);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                return true;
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
            if (!draw) {
                plan->upright = axis && flip == SDL_FLIP_NONE;
                plan->src = src;
                plan->idst = {
                    static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                    static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
                // Only a 1:1 copy keeps its pixels when a clip cuts it.
                plan->exact = plan->upright && plan->idst.w == src.w && plan->idst.h == src.h;
                if (plan->exact) {
                    // Its pixels follow from whole numbers alone: a picture drifting by less
                    // than a pixel a frame changes nothing until it crosses one.
                    plan->key = CopyKey(plan->idst, src, col);
                }
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                SDL_GetTextureBlendMode(tex, &mode);
                plan->opaque = mode == SDL_BLENDMODE_NONE && col.a == 255;
                return plan->exact;
            }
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
            return false;
        }
    }
    if (!draw) return false;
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
    return false;
}

void Graphics::FillQuad(const Vec2 corners[4], Color color) {
    DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void Graphics::FillRect(Rect r, Color color) {
    Vec2 c[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    FillQuad(c, color);
}

void Graphics::AddRect(Rect r, Color color) {
    if (color.a <= 0) return;
    Command cmd;
    cmd.additive = true;
    cmd.tint = color;
    const float top = ToSdlY(r.yMax());
    cmd.drawn = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    SDL_Rect all{0, 0, area_.w, area_.h};
    if (!target_ && !SDL_IntersectRect(&cmd.drawn, &all, &cmd.drawn)) return;
    if (!Recording()) {
        Exec(cmd);
        return;
    }
    // Its pixels follow from the whole-pixel rectangle and the colour alone, wherever a damage
    // rectangle cuts it.
    const SDL_Rect& d = cmd.drawn;
    cmd.c[0] = {static_cast<float>(d.x), ToSdlY(static_cast<float>(d.y + d.h))};
    cmd.c[1] = {static_cast<float>(d.x + d.w), cmd.c[0].y};
    cmd.c[2] = {cmd.c[1].x, ToSdlY(static_cast<float>(d.y))};
    cmd.c[3] = {cmd.c[0].x, cmd.c[2].y};
    SDL_Color c = ToSdl(color);
    Hasher h;
    h.Add(d);
    h.Add(static_cast<uint64_t>(c.r) << 24 | static_cast<uint64_t>(c.g) << 16 |
          static_cast<uint64_t>(c.b) << 8 | c.a);
    h.Add(static_cast<uint64_t>(SDL_BLENDMODE_ADD));
    cmd.drawKey = h.h | 1;
    cmd.clipExact = true;
    Record(cmd);
}

void Graphics::DrawTriangles(SDL_Texture* tex, const std::vector<Vec2>& pos,
                             const std::vector<Vec2>& uv, const std::vector<Color>& colors,
                             const std::vector<int>& indices) {
    const bool keep = Recording();
    std::vector<SDL_Vertex>& out = keep ? verts_ : scratchV_;
    const size_t first = keep ? verts_.size() : 0;
    out.resize(first + pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        Color c = i < colors.size() ? colors[i] : (colors.empty() ? Color::White() : colors.back());
        Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        out[first + i] = {{pos[i].x, ToSdlY(pos[i].y)}, ToSdl(c), {t.x, t.y}};
    }
    if (!keep) {
        SDL_RenderGeometry(renderer_, tex, scratchV_.data(), static_cast<int>(scratchV_.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    Command cmd;
    cmd.tex = tex;
    cmd.triangles = true;
    cmd.firstVertex = static_cast<int>(first);
    cmd.vertexCount = static_cast<int>(pos.size());
    cmd.firstIndex = static_cast<int>(indices_.size());
    cmd.indexCount = static_cast<int>(indices.size());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    // SDL's software renderer draws two triangles that make an upright rectangle as a scaled
    // copy; true triangles are filled pixel by pixel, whatever the clip.
    cmd.clipExact = true;
    for (size_t t = 0; t + 2 < indices.size() && cmd.clipExact; t += 3)
        for (size_t e = 0; e < 3; ++e) {
            auto i0 = static_cast<size_t>(indices[t + e]);
            auto i1 = static_cast<size_t>(indices[t + (e + 1) % 3]);
            if (i0 >= pos.size() || i1 >= pos.size()) {
                cmd.clipExact = false;
                break;
            }
            const SDL_FPoint& p0 = verts_[first + i0].position;
            const SDL_FPoint& p1 = verts_[first + i1].position;
            if (std::fabs(p0.x - p1.x) < 1e-3f || std::fabs(p0.y - p1.y) < 1e-3f) {
                cmd.clipExact = false;
                break;
            }
        }
    Record(cmd);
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

SDL_Texture* Graphics::RasterTexture(SDL_Surface* surf) {
    if (!persistent_ || surf->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer_, surf);
    // In software a streaming texture hands out its pixels where they lie, so turned pictures
    // can be drawn from them directly (ExecSoftTriangles).
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, surf->w, surf->h);
    if (t && SDL_UpdateTexture(t, nullptr, surf->pixels, surf->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t ? t : SDL_CreateTextureFromSurface(renderer_, surf);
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
        const int sw = Bucket(natW * scale);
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
    SDL_RWops* rw =
        SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
    SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, bw, bh) : nullptr;
    if (rw) SDL_RWclose(rw);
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
