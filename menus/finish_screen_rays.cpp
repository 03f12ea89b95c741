#include "menus/finish_screen_rays.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/screen.h"
#include "platform/sdl/graphics.h"

namespace Menu {

namespace {

// Where a turn of a w x h picture about `center` lands, relative to the unturned rectangle, and
// the sine and cosine it steps by, as SDL's own rotation works them out.
void TurnedBounds(int w, int h, double angle, SDL_FPoint center, SDL_Rect& out, double& cangle,
                  double& sangle) {
    const double rad = angle * (M_PI / 180.0);
    const double s = std::sin(rad), c = std::cos(rad);
    double xs[4], ys[4];
    const double px[4] = {0.5, w - 0.5, 0.5, w - 0.5}, py[4] = {0.5, 0.5, h - 0.5, h - 0.5};
    for (int i = 0; i < 4; ++i) {
        const double x = px[i] - center.x, y = py[i] - center.y;
        xs[i] = c * x - s * y + center.x;
        ys[i] = s * x + c * y + center.y;
    }
    const int minx =
        static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int maxx =
        static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int miny =
        static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int maxy =
        static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    out = {minx, miny, maxx - minx, maxy - miny};
    // SDL turns clockwise.
    sangle = -s;
    cangle = c;
}

// SDL's bilinear weighting of the four neighbours at sp (c00 c01 over c10 c11), channel by
// channel: (((c01 - c00) * ex) >> 16) + c00 across, then the same down with ey.
uint32_t Blend(const uint32_t* sp, int pitch, int ex, int ey) {
#ifdef __SSE2__
    // Eight 16-bit lanes: the top pair's channels beside the bottom pair's. The product's high
    // half treats a weight of 32768 or more as negative (w - 65536); adding the difference back
    // there gives SDL's floor exactly.
    const __m128i zero = _mm_setzero_si128();
    const __m128i top =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp + pitch)), zero);
    const __m128i left = _mm_unpacklo_epi64(top, bottom);   // c00, c10
    const __m128i right = _mm_unpackhi_epi64(top, bottom);  // c01, c11
    auto step = [](__m128i d, int weight) {
        const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
        return _mm_add_epi16(_mm_mulhi_epi16(d, w), _mm_and_si128(d, _mm_srai_epi16(w, 15)));
    };
    const __m128i across = _mm_add_epi16(step(_mm_sub_epi16(right, left), ex), left);  // t1, t2
    const __m128i t2 = _mm_unpackhi_epi64(across, across);
    const __m128i out = _mm_add_epi16(step(_mm_sub_epi16(t2, across), ey), across);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
#else
    const uint32_t c00 = sp[0], c01 = sp[1], c10 = sp[pitch], c11 = sp[pitch + 1];
    uint32_t px = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a00 = static_cast<int>((c00 >> shift) & 0xff);
        const int a01 = static_cast<int>((c01 >> shift) & 0xff);
        const int a10 = static_cast<int>((c10 >> shift) & 0xff);
        const int a11 = static_cast<int>((c11 >> shift) & 0xff);
        const int t1 = ((((a01 - a00) * ex) >> 16) + a00) & 0xff;
        const int t2 = ((((a11 - a10) * ex) >> 16) + a10) & 0xff;
        px |= (static_cast<uint32_t>((((t2 - t1) * ey) >> 16) + t1) & 0xff) << shift;
    }
    return px;
#endif
}

// A GPU turns a picture for nothing; only SDL's software renderer turns it on the CPU. Asked of
// the window, so that the frame's drawing is not handed to SDL.
bool SoftwareRenderer(wx::Graphics& g) {
    SDL_Window* window = g.window();
    if (!window) return true;  // offscreen drawing is always software
    SDL_Renderer* r = SDL_GetRenderer(window);
    SDL_RendererInfo info;
    return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    if (!sprite || !sprite->isVector() || !SoftwareRenderer(ctx.graphics)) return false;
    const wx::Rect uv = sprite->uvRect();
    if (uv.x != 0 || uv.y != 0 || uv.width != 1 || uv.height != 1) return false;
    wx::Graphics& g = ctx.graphics;
    const wx::Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    const float w = e1.Length(), h = e2.Length();
    if (w <= 0 || h <= 0 || std::fabs(wx::Vec2::Dot(e1, e2)) > 1e-3f * w * h) return false;
    const float angle = std::atan2(e1.y, e1.x) * wx::kRad2Deg;
    // Upright and quarter turns take SDL's other paths.
    const double sdlAngle = -static_cast<double>(angle);
    if (std::fabs(angle) < 0.01f || static_cast<int>(sdlAngle / 90) == sdlAngle / 90) return false;

    // The raster the picture cache would make for this size.
    float scale =
        std::max(w / std::max(1.0f, sprite->rect.width), h / std::max(1.0f, sprite->rect.height));
    const float natW = std::max(1.0f, sprite->textureSize().x);
    const float natH = std::max(1.0f, sprite->textureSize().y);
    scale = std::min(scale, 4096.0f / std::max(natW, natH));
    const int ew = std::max(1, static_cast<int>(std::lround(natW * scale)));
    const int eh = std::max(1, static_cast<int>(std::lround(natH * scale)));

    // The copy SDL would be asked for: whole pixels of the screen, y-down.
    const float screenH = static_cast<float>(wx::Screen::height());
    const wx::Vec2 mid = (c[0] + c[2]) * 0.5f;
    const SDL_FRect dst{mid.x - w / 2, screenH - mid.y - h / 2, w, h};
    SDL_Rect final{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                   static_cast<int>(dst.h)};
    // Rounding puts a picture of 900 pixels at 899.9999 now and then, which SDL would cut to 899
    // and resample first; it is turned from its own raster all the same. A picture of another
    // size is scaled before it is turned: SDL's way, not this one.
    if (std::fabs(dst.w - static_cast<float>(ew)) < 0.01f) final.w = ew;
    if (std::fabs(dst.h - static_cast<float>(eh)) < 0.01f) final.h = eh;
    if (final.w != ew || final.h != eh) return false;

    if (!source_ || sourceSprite_ != sprite.get() || source_->w != ew || source_->h != eh) {
        if (source_) SDL_FreeSurface(source_);
        source_ = nullptr;
        SDL_RWops* rw =
            SDL_RWFromConstMem(sprite->data().data(), static_cast<int>(sprite->data().size()));
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, ew, eh) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = conv;
        }
        if (!s) return false;
        source_ = s;
        sourceSprite_ = sprite.get();
    }
    if (source_->w != ew || source_->h != eh) return false;

    const int sw = wx::Screen::width(), sh = wx::Screen::height();
    if (!turned_ || turnedSerial_ != g.serial() || turnedW_ != sw || turnedH_ != sh) {
        if (turned_ && turnedSerial_ == g.serial()) g.DestroyTexture(turned_);
        turned_ = g.CreateStreaming(sw, sh);
        if (!turned_) return false;
        turnedSerial_ = g.serial();
        turnedW_ = sw;
        turnedH_ = sh;
    }

    const SDL_FPoint center{dst.w / 2.0f, dst.h / 2.0f};
    SDL_Rect turn;
    double cangle = 1, sangle = 0;
    TurnedBounds(final.w, final.h, sdlAngle, center, turn, cangle, sangle);
    const SDL_Rect placed{final.x + turn.x, final.y + turn.y, turn.w, turn.h};
    const SDL_Rect screen{0, 0, sw, sh};
    SDL_Rect vis;
    if (!SDL_IntersectRect(&placed, &screen, &vis)) return true;

    // Only the part turned now is drawn, so what the last turn left around it stays unseen.
    pixels_.resize(static_cast<size_t>(vis.w) * vis.h);

    // SDL's bilinear turn, fixed point, pixel by pixel: only the rows and columns on screen. Where
    // all four neighbours are clear the pixel is clear, and blending it changes nothing.
    const int isin = static_cast<int>(sangle * 65536.0), icos = static_cast<int>(cangle * 65536.0);
    const int cx = static_cast<int>(center.x * 65536.0), cy = static_cast<int>(center.y * 65536.0);
    const int fpHalf = 1 << 15;
    const int srcW = source_->w, srcH = source_->h;
    const int pitch = source_->pitch / 4;
    SDL_LockSurface(source_);
    const auto* src = static_cast<const uint32_t*>(source_->pixels);
    const int x0 = vis.x - placed.x;
    for (int vy = vis.y; vy < vis.y + vis.h; ++vy) {
        const int y = vy - placed.y;
        const double srcX = turn.x + 0 + 0.5 - center.x;
        const double srcY = turn.y + y + 0.5 - center.y;
        int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - fpHalf) + icos * x0;
        int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - fpHalf) + isin * x0;
        uint32_t* out = pixels_.data() + static_cast<size_t>(vy - vis.y) * vis.w;
        for (int i = 0; i < vis.w; ++i, sdx += icos, sdy += isin) {
            const int dx = sdx >> 16, dy = sdy >> 16;
            uint32_t px = 0;
            if (dx > -1 && dy > -1 && dx < srcW - 1 && dy < srcH - 1) {
                const uint32_t* sp = src + static_cast<ptrdiff_t>(pitch) * dy + dx;
                const uint32_t c00 = sp[0], c01 = sp[1], c10 = sp[pitch], c11 = sp[pitch + 1];
                if (c00 == c01 && c00 == c10 && c00 == c11) {
                    px = c00;  // flat: every weight gives the same value
                } else if (((c00 | c01 | c10 | c11) >> 24) != 0) {
                    px = Blend(sp, pitch, sdx & 0xffff, sdy & 0xffff);
                }
            }
            out[i] = px;
        }
    }
    SDL_UnlockSurface(source_);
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

void FinishScreenRays::Release() {
    if (turned_) {
        wx::Graphics* g = wx::Graphics::current();
        if (g && turnedSerial_ == g->serial()) g->DestroyTexture(turned_);
        turned_ = nullptr;
    }
    if (source_) SDL_FreeSurface(source_);
    source_ = nullptr;
    sourceSprite_ = nullptr;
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
    return c;
}

}  // namespace Menu
