/*
 * Draws content cut to the shape of a mask by working out the alpha on the CPU. Compose first
 * tries the caller's cached texture; failing that, it draws content and mask into two scratch
 * targets, reads both back, multiplies the alphas and uploads the result into the cache, which is
 * then drawn as a quad. The scratch targets, the clip list and the nesting depth live in one
 * shared state, so that compositions can nest. Renderer serials tell textures whose renderer is
 * gone from those still usable.
 */
#include "platform/effects/mask_compositor.h"

#include <cstring>

#include "platform/screen.h"
#include "platform/sdl/graphics.h"

namespace wx {

namespace {

struct Scratch {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

struct CompositorState {
    int64_t serial = 0;
    std::vector<Scratch> levels;
    std::vector<Rect> clips;
    int depth = 0;
    int64_t composed = 0;
};

CompositorState& C() {
    static CompositorState s;
    return s;
}

void TargetSize(Graphics& g, int& w, int& h) {
    if (SDL_Texture* t = g.target()) {
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    } else {
        w = Screen::width();
        h = Screen::height();
    }
}

// Keeps one target per level and makes it anew when the size changes. May return null if creation
// fails; the next call then tries again.
SDL_Texture* ScratchAt(Graphics& g, size_t level, int w, int h) {
    CompositorState& s = C();
    if (s.serial != g.serial()) {
        // The renderer these were made with is gone, and its textures with it.
        s.levels.clear();
        s.serial = g.serial();
    }
    if (s.levels.size() <= level) s.levels.resize(level + 1);
    Scratch& sc = s.levels[level];
    if (!sc.tex || sc.w != w || sc.h != h) {
        g.DestroyTexture(sc.tex);
        sc.tex = g.CreateTarget(w, h);
        sc.w = w;
        sc.h = h;
    }
    return sc.tex;
}

// Clears `area` (SDL coordinates) of the current target to transparent and draws into it.
void DrawInto(Graphics& g, SDL_Texture* target, const SDL_Rect& sdlArea, Rect bounds,
              const std::function<void()>& draw, std::vector<uint32_t>& out) {
    // Asked for once the target is ours: asked for while the screen is the target, the renderer
    // makes the whole frame drawn again.
    g.SetTarget(target);
    SDL_Renderer* r = g.renderer();
    // Without blending the transparent fill replaces old pixels; blended, alpha 0 would leave them
    // as they were.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &sdlArea);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    g.PushClip(bounds);
    draw();
    g.PopClip();
    out.resize(static_cast<size_t>(sdlArea.w) * sdlArea.h);
    SDL_RenderReadPixels(r, &sdlArea, SDL_PIXELFORMAT_ARGB8888, out.data(), sdlArea.w * 4);
}

}  // namespace

// ComposeCache ---------------------------------------------------------------------------

ComposeCache::~ComposeCache() {
    Release();
}

ComposeCache::ComposeCache(ComposeCache&& o) noexcept {
    *this = std::move(o);
}

ComposeCache& ComposeCache::operator=(ComposeCache&& o) noexcept {
    if (this != &o) {
        Release();
        tex_ = o.tex_;
        serial_ = o.serial_;
        w_ = o.w_;
        h_ = o.h_;
        area_ = o.area_;
        signature_ = o.signature_;
        target_ = o.target_;
        o.tex_ = nullptr;
    }
    return *this;
}

// A texture is destroyed only through the renderer that made it; if the serial differs, it went
// with that renderer and only the pointer is dropped.
void ComposeCache::Release() {
    Graphics* g = Graphics::current();
    if (tex_ && g && g->serial() == serial_) g->DestroyTexture(tex_);
    tex_ = nullptr;
    signature_ = 0;
}

// SignatureHash --------------------------------------------------------------------------

void SignatureHash::Add(float f) {
    // Hashes the bit pattern, so 0.0 and -0.0 count as different, which costs at most a needless
    // composition.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Add(static_cast<uint64_t>(bits));
}

void SignatureHash::Add(const std::string& s) {
    for (unsigned char c : s) Add(static_cast<uint64_t>(c));
    // Without the length, adding "ab" then "c" would hash like "a" then "bc".
    Add(static_cast<uint64_t>(s.size()));
}

void SignatureHash::Add(const Affine& m) {
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) Add(f);
}

void SignatureHash::Add(const Color& c) {
    for (float f : {c.r, c.g, c.b, c.a}) Add(f);
}

void SignatureHash::Add(const Rect& r) {
    for (float f : {r.x, r.y, r.width, r.height}) Add(f);
}

// MaskCompositor -------------------------------------------------------------------------

void MaskCompositor::Compose(Graphics& g, Rect bounds, Mode mode,
                             const std::function<void()>& content,
                             const std::function<void()>& mask, ComposeCache& cache,
                             uint64_t signature) {
    if (g.lookingAhead()) {
        // Only its pictures are wanted; composed now, it would be kept without them.
        content();
        mask();
        return;
    }
    CompositorState& s = C();
    int tw = 0, th = 0;
    TargetSize(g, tw, th);
    // Rounded outwards to whole pixels and cut to the target: 10.4 to 20.2 becomes 10 to 21.
    // Whole-pixel corners let the composed texture land one pixel to one.
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    int x1 = std::min(tw, static_cast<int>(std::ceil(bounds.xMax())));
    int y1 = std::min(th, static_cast<int>(std::ceil(bounds.yMax())));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    Rect areaRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(area.w),
                  static_cast<float>(area.h)};
    Vec2 corners[4] = {{areaRect.x, areaRect.y},
                       {areaRect.xMax(), areaRect.y},
                       {areaRect.xMax(), areaRect.yMax()},
                       {areaRect.x, areaRect.yMax()}};
    SDL_Texture* prev = g.target();
    bool fresh = cache.tex_ && cache.serial_ == g.serial() && signature != 0 &&
                 cache.signature_ == signature && cache.target_ == prev &&
                 cache.area_.x == area.x && cache.area_.y == area.y && cache.area_.w == area.w &&
                 cache.area_.h == area.h;
    // The area is part of the key, so even a move of one pixel composes again.
    if (fresh) {
        g.DrawQuad(cache.tex_, corners, {0, 0, 1, 1}, Color::White());
        return;
    }
    ++s.composed;
    // Two targets per depth: 0 and 1 for the outer composition, 2 and 3 for one nested in it, so
    // the inner one doesn't draw over the outer's unfinished content.
    size_t level = static_cast<size_t>(s.depth) * 2;
    SDL_Texture* a = ScratchAt(g, level, tw, th);
    SDL_Texture* b = ScratchAt(g, level + 1, tw, th);
    if (!a || !b) return;
    // SDL counts rows from the top: on a target 100 high, y 10 to 30 starts at row 70.
    SDL_Rect sdlArea{x0, th - y1, area.w, area.h};
    // Set aside so that the callbacks start with an empty list and a nested composition restores
    // only clips pushed inside this one.
    std::vector<Rect> savedClips = std::move(s.clips);
    s.clips.clear();
    ++s.depth;
    // The scratch buffers are shared by every level; nested compositions use their own copies.
    std::vector<uint32_t> pix, shape;
    DrawInto(g, a, sdlArea, areaRect, content, pix);
    DrawInto(g, b, sdlArea, areaRect, mask, shape);
    --s.depth;
    g.SetTarget(prev);
    s.clips = std::move(savedClips);
    for (const Rect& r : s.clips) g.PushClip(r);

    // Drawn onto transparent pixels, the content holds colours premultiplied by alpha; the
    // result is drawn with ordinary blending, so it goes back to straight alpha.
    for (size_t i = 0; i < pix.size(); ++i) {
        uint32_t p = pix[i];
        uint32_t ca = p >> 24;
        uint32_t ma = shape[i] >> 24;
        if (mode == Mode::Outside) ma = 255 - ma;
        // Product of two 0 to 255 alphas, scaled back: 200 and 128 give 25727 / 255 = 100.
        uint32_t na = (ca * ma + 127) / 255;
        // Also catches a `ca` of 0, which the divisions below could not take.
        if (na == 0) {
            pix[i] = 0;
            continue;
        }
        uint32_t r = (p >> 16) & 0xFF, gg = (p >> 8) & 0xFF, bb = p & 0xFF;
        // Undoes the premultiplication: red 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
        // cap catches a colour that was read back slightly above its alpha.
        r = std::min(255u, (r * 255 + ca / 2) / ca);
        gg = std::min(255u, (gg * 255 + ca / 2) / ca);
        bb = std::min(255u, (bb * 255 + ca / 2) / ca);
        pix[i] = (na << 24) | (r << 16) | (gg << 8) | bb;
    }
    if (!cache.tex_ || cache.serial_ != g.serial() || cache.w_ != area.w || cache.h_ != area.h) {
        cache.Release();
        cache.tex_ = g.CreateStreaming(area.w, area.h);
        // Nothing is drawn this time, and the null texture makes the next call compose again.
        if (!cache.tex_) return;
        cache.serial_ = g.serial();
        cache.w_ = area.w;
        cache.h_ = area.h;
    }
    g.UpdateTexture(cache.tex_, pix.data(), area.w * 4);
    cache.area_ = area;
    cache.signature_ = signature;
    cache.target_ = prev;
    g.DrawQuad(cache.tex_, corners, {0, 0, 1, 1}, Color::White());
}

// Listed as well as applied, so that Compose can push it again after switching targets. Must be
// paired with PopClip.
void MaskCompositor::PushClip(Graphics& g, Rect screen) {
    C().clips.push_back(screen);
    g.PushClip(screen);
}

void MaskCompositor::PopClip(Graphics& g) {
    if (!C().clips.empty()) C().clips.pop_back();
    g.PopClip();
}

int64_t MaskCompositor::composeCount() {
    return C().composed;
}

}  // namespace wx
