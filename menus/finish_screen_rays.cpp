#include "menus/finish_screen_rays.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"
#include "platform/sdl/graphics.h"

namespace Menu {

namespace {

// A GPU turns a picture for nothing; only SDL's software renderer turns it on the CPU. Asked of
// the window, so that the frame's drawing is not handed to SDL.
bool SoftwareRenderer(wx::Graphics& g) {
    SDL_Window* window = g.window();
    if (!window) return true;  // offscreen drawing is always software
    SDL_Renderer* r = SDL_GetRenderer(window);
    SDL_RendererInfo info;
    return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Where a line s(px) = a + b px, px the pixel's x from the centre, stays above -0.5 (half a pixel
// outside the edge, where its soft rim ends): narrows [lo, hi].
void Within(double a, double b, double& lo, double& hi) {
    if (b > 0) {
        lo = std::max(lo, (-0.5 - a) / b);
    } else if (b < 0) {
        hi = std::min(hi, (-0.5 - a) / b);
    } else if (a <= -0.5) {
        hi = lo - 1;
    }
}

}  // namespace

void FinishScreenRays::DrawUI(wx::UIDrawContext& ctx) {
    wx::Color col = drawColor(ctx.alpha);
    if (col.a <= 0) return;
    wx::Rect r = DrawRect(ctx.rect);
    const wx::Affine& m = ctx.localToScreen;
    wx::Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                     m.Apply({r.x, r.yMax()})};
    if (type == Type::Simple && DrawTurned(ctx, c, col)) return;
    Image::DrawUI(ctx);
}

bool FinishScreenRays::DrawTurned(wx::UIDrawContext& ctx, const wx::Vec2 c[4], wx::Color tint) {
    if (rays < 1 || share <= 0 || share >= 1 || !SoftwareRenderer(ctx.graphics)) return false;
    wx::Graphics& g = ctx.graphics;
    const wx::Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    const float w = e1.Length(), h = e2.Length();
    // A square seen square: stretched or sheared, the sprite shows what that does.
    if (w <= 0 || std::fabs(w - h) > 0.5f || std::fabs(wx::Vec2::Dot(e1, e2)) > 1e-3f * w * h)
        return false;
    const float angle = std::atan2(e1.y, e1.x) * wx::kRad2Deg;
    // Upright, the sprite is a plain copy, the cheapest drawing there is.
    if (std::fabs(angle) < 0.01f) return false;

    const int sw = wx::Screen::width(), sh = wx::Screen::height();
    if (!turned_ || turnedSerial_ != g.serial() || turnedW_ != sw || turnedH_ != sh) {
        if (turned_ && turnedSerial_ == g.serial()) g.DestroyTexture(turned_);
        turned_ = g.CreateStreaming(sw, sh);
        if (!turned_) return false;
        turnedSerial_ = g.serial();
        turnedW_ = sw;
        turnedH_ = sh;
    }
    // The disc, in whole pixels of the screen, y down.
    const float screenH = static_cast<float>(sh);
    const wx::Vec2 mid = (c[0] + c[2]) * 0.5f;
    const double cx = mid.x, cy = screenH - mid.y, radius = w / 2.0;
    const int x0 = static_cast<int>(std::floor(cx - radius)),
              x1 = static_cast<int>(std::ceil(cx + radius));
    const int y0 = static_cast<int>(std::floor(cy - radius)),
              y1 = static_cast<int>(std::ceil(cy + radius));
    const SDL_Rect disc{x0, y0, x1 - x0, y1 - y0}, screen{0, 0, sw, sh};
    SDL_Rect vis;
    if (!SDL_IntersectRect(&disc, &screen, &vis)) return true;
    // The screen's y-up turn is SDL's clockwise one.
    Paint(vis, cx, cy, radius, -static_cast<double>(angle));
    g.UpdateTexture(turned_, pixels_.data(), vis.w * 4, &vis);

    // Copied 1:1 where it lands, y-up.
    const float left = static_cast<float>(vis.x), right = static_cast<float>(vis.x + vis.w);
    const float bottom = screenH - static_cast<float>(vis.y + vis.h);
    const float top = screenH - static_cast<float>(vis.y);
    const wx::Vec2 q[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const wx::Rect part{static_cast<float>(vis.x) / sw, static_cast<float>(vis.y) / sh,
                        static_cast<float>(vis.w) / sw, static_cast<float>(vis.h) / sh};
    g.DrawQuad(turned_, q, part, tint);
    return true;
}

void FinishScreenRays::Paint(const SDL_Rect& vis, double cx, double cy, double radius,
                             double degrees) {
    pixels_.assign(static_cast<size_t>(vis.w) * vis.h, 0u);
    auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(wx::mathf::Clamp01(v) * 255.0f));
    };
    const uint32_t rgb = channel(rayColor.r) << 16 | channel(rayColor.g) << 8 | channel(rayColor.b);
    const float fade = centreAlpha * rayColor.a * 255.0f;
    const float invRadius = static_cast<float>(1.0 / radius);
    const double period = 2 * M_PI / rays, turn = degrees * (M_PI / 180.0);
    struct Edge {
        double x, y;  // the unit direction of a ray's side
    };
    std::vector<Edge> sides(static_cast<size_t>(rays) * 2);
    for (int k = 0; k < rays; ++k) {
        const double a0 = turn + k * period, a1 = a0 + share * period;
        sides[2 * k] = {std::cos(a0), std::sin(a0)};
        sides[2 * k + 1] = {std::cos(a1), std::sin(a1)};
    }
    for (int y = vis.y; y < vis.y + vis.h; ++y) {
        const double py = y + 0.5 - cy;
        if (std::fabs(py) >= radius) continue;
        const double rim = std::sqrt(radius * radius - py * py);
        uint32_t* row = pixels_.data() + static_cast<size_t>(y - vis.y) * vis.w - vis.x;
        for (int k = 0; k < rays; ++k) {
            const Edge d0 = sides[2 * k], d1 = sides[2 * k + 1];
            // Signed distances inside the ray's two sides: cross(d0, p) and cross(p, d1).
            const double a0 = d0.x * py, b0 = -d0.y, a1 = -d1.x * py, b1 = d1.y;
            double lo = -rim, hi = rim;
            Within(a0, b0, lo, hi);
            Within(a1, b1, lo, hi);
            const int from = std::max(vis.x, static_cast<int>(std::ceil(lo + cx - 0.5)));
            const int to = std::min(vis.x + vis.w - 1, static_cast<int>(std::floor(hi + cx - 0.5)));
            const float fpy = static_cast<float>(py);
            for (int x = from; x <= to; ++x) {
                const double px = x + 0.5 - cx;
                const float s0 = static_cast<float>(a0 + b0 * px) + 0.5f;
                const float s1 = static_cast<float>(a1 + b1 * px) + 0.5f;
                const float cover = wx::mathf::Clamp01(s0) * wx::mathf::Clamp01(s1);
                const float r = std::sqrt(static_cast<float>(px * px) + fpy * fpy) * invRadius;
                const float alpha = fade * std::max(0.0f, 1.0f - r) * cover;
                uint32_t a = static_cast<uint32_t>(alpha + 0.5f);
                if (a == 0) continue;
                // Only at the centre do two rays share a pixel: the second lies over the first.
                if (const uint32_t under = row[x] >> 24) a = a + under - a * under / 255;
                row[x] = a << 24 | rgb;
            }
        }
    }
}

void FinishScreenRays::Release() {
    if (turned_) {
        wx::Graphics* g = wx::Graphics::current();
        if (g && turnedSerial_ == g->serial()) g->DestroyTexture(turned_);
        turned_ = nullptr;
    }
    pixels_.clear();
    pixels_.shrink_to_fit();
}

void FinishScreenRays::OnDestroy() {
    Release();
}

std::unique_ptr<wx::Component> FinishScreenRays::Clone() const {
    auto c = std::make_unique<FinishScreenRays>();
    c->color = color;
    c->raycastTarget = raycastTarget;
    c->sprite = sprite;
    c->preserveAspect = preserveAspect;
    c->rays = rays;
    c->share = share;
    c->rayColor = rayColor;
    c->centreAlpha = centreAlpha;
    return c;
}

}  // namespace Menu
