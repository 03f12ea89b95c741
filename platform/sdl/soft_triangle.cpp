#include "platform/sdl/soft_triangle.h"

#include <algorithm>
#include <cstdlib>

namespace wx {

namespace {

// Twice the signed area of a, b and (cx, cy): zero on the line, positive when the turn is
// clockwise on screen, where y grows downwards.
int Cross(SDL_Point a, SDL_Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Which edges own the pixels centred on them.
bool TopLeft(SDL_Point a, SDL_Point b, bool clockwise) {
    // Clockwise, a top edge runs rightwards and a left edge runs upwards. Neighbours of the same
    // winding walk a shared edge in opposite directions, so just one of them owns the pixels
    // centred on it.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// C++ division rounds towards zero, which is wrong below zero here: -7 / 2 gives -3, this gives
// -4.
int64_t FloorDiv(int64_t n, int64_t d) {
    int64_t q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return q;
}

// n / d rounded down, kept as quotient and remainder and moved by a fixed step: the same
// values as dividing afresh at every pixel.
struct Stepper {
    // Quotients and remainders stay far inside 32 bits: corners are screen pixels and texels.
    int32_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    void Start(int64_t n, int64_t step, int64_t div) {
        d = static_cast<int32_t>(div);
        const int64_t s0 = FloorDiv(step, div);
        dq = static_cast<int32_t>(s0);
        dr = static_cast<int32_t>(step - s0 * div);
        Restart(n);
    }
    // Another start with the same step and divisor: one division, not two.
    void Restart(int64_t n) {
        const int64_t q0 = FloorDiv(n, d);
        q = static_cast<int32_t>(q0);
        r = static_cast<int32_t>(n - q0 * d);
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// What modulating by the draw's colour makes of each channel value, as SDL computes it.
struct Modulation {
    uint8_t r[256], g[256], b[256], a[256];
    void Set(SDL_Color c) {
        for (uint32_t v = 0; v < 256; ++v) {
            r[v] = static_cast<uint8_t>(v * c.r / 255);
            g[v] = static_cast<uint8_t>(v * c.g / 255);
            b[v] = static_cast<uint8_t>(v * c.b / 255);
            a[v] = static_cast<uint8_t>(v * c.a / 255);
        }
    }
};

// One texel blended onto its pixel.
template <bool kColor, bool kAlpha, bool kDstAlpha>
inline void BlendPixel(uint32_t s, uint32_t& d, const Modulation& mod) {
    uint32_t sa = s >> 24;
    if constexpr (kAlpha) sa = mod.a[sa];
    if (sa == 0) return;  // a clear texel leaves the pixel as it is
    uint32_t sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    if constexpr (kColor) {
        sr = mod.r[sr];
        sg = mod.g[sg];
        sb = mod.b[sb];
    }
    if (sa == 255) {  // what blending a solid texel gives
        if constexpr (!kColor)
            d = kDstAlpha ? s : s & 0xFFFFFFu;
        else
            d = (kDstAlpha ? 0xFF000000u : 0u) | sr << 16 | sg << 8 | sb;
        return;
    }
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    const uint32_t k = 255 - sa;
    const uint32_t dr = sr + k * ((d >> 16) & 255) / 255;
    const uint32_t dg = sg + k * ((d >> 8) & 255) / 255;
    const uint32_t db = sb + k * (d & 255) / 255;
    if constexpr (kDstAlpha) {
        const uint32_t da = sa + k * (d >> 24) / 255;
        d = da << 24 | dr << 16 | dg << 8 | db;
    } else {
        d = dr << 16 | dg << 8 | db;
    }
}

// One row's run of pixels. Each kind of draw gets a loop of its own: the tests for a colour,
// a faded picture or a texel outside the picture are then made once, not at every pixel.
template <bool kColor, bool kAlpha, bool kChecked, bool kDstAlpha>
void BlendRun(const SoftPicture& src, uint32_t* row, int lo, int hi, Stepper tx, Stepper ty,
              const Modulation& mod) {
    if constexpr (kChecked) {
        for (int x = lo; x <= hi; ++x, tx.Next(), ty.Next()) {
            if (static_cast<uint64_t>(tx.q) >= static_cast<uint64_t>(src.w) ||
                static_cast<uint64_t>(ty.q) >= static_cast<uint64_t>(src.h))
                continue;  // only a corner outside the picture could ask for it
            BlendPixel<kColor, kAlpha, kDstAlpha>(
                src.pixels[static_cast<ptrdiff_t>(ty.q) * src.pitch + tx.q], row[x], mod);
        }
    } else {
        // The texel followed as a pointer: each step moves it by whole texels and rows, and one
        // texel or one row further where a remainder passes its divisor.
        const ptrdiff_t pitch = src.pitch;
        const uint32_t* p = src.pixels + static_cast<ptrdiff_t>(ty.q) * pitch + tx.q;
        const ptrdiff_t step = tx.dq + static_cast<ptrdiff_t>(ty.dq) * pitch;
        int32_t rx = tx.r, ry = ty.r;
        for (int x = lo;; ++x) {
            BlendPixel<kColor, kAlpha, kDstAlpha>(*p, row[x], mod);
            if (x == hi) break;  // the next texel may lie past the picture
            p += step;
            rx += tx.dr;
            ry += ty.dr;
            if (rx >= tx.d) {
                rx -= tx.d;
                ++p;
            }
            if (ry >= ty.d) {
                ry -= ty.d;
                p += pitch;
            }
        }
    }
}

using RunFn = void (*)(const SoftPicture&, uint32_t*, int, int, Stepper, Stepper,
                       const Modulation&);

template <bool kColor, bool kAlpha, bool kChecked>
RunFn PickRun(bool dstAlpha) {
    return dstAlpha ? BlendRun<kColor, kAlpha, kChecked, true>
                    : BlendRun<kColor, kAlpha, kChecked, false>;
}

template <bool kColor, bool kAlpha>
RunFn PickRun(bool checked, bool dstAlpha) {
    return checked ? PickRun<kColor, kAlpha, true>(dstAlpha)
                   : PickRun<kColor, kAlpha, false>(dstAlpha);
}

RunFn PickRun(bool color, bool alpha, bool checked, bool dstAlpha) {
    if (color)
        return alpha ? PickRun<true, true>(checked, dstAlpha)
                     : PickRun<true, false>(checked, dstAlpha);
    return alpha ? PickRun<false, true>(checked, dstAlpha)
                 : PickRun<false, false>(checked, dstAlpha);
}

}  // namespace

void BlendTexturedTriangle(const SoftPicture& src, SDL_Point s0, SDL_Point s1, SDL_Point s2,
                           const SoftPicture& dst, SDL_Rect clip, SDL_Point d0, SDL_Point d1,
                           SDL_Point d2, SDL_Color color) {
    int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    {
        // The texel at the far edge is one short of it.
        const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
        const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
        if (sMaxX > sMinX)
            for (SDL_Point* s : {&s0, &s1, &s2})
                if (s->x == sMaxX) --s->x;
        if (sMaxY > sMinY)
            for (SDL_Point* s : {&s0, &s1, &s2})
                if (s->y == sMaxY) --s->y;
    }
    const SDL_Rect whole{0, 0, dst.w, dst.h};
    if (!SDL_IntersectRect(&box, &whole, &box) || !SDL_IntersectRect(&box, &clip, &box)) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    int d2d1y = (d1.y - d2.y) << 1, d0d2y = (d2.y - d0.y) << 1, d1d0y = (d0.y - d1.y) << 1;
    int d1d2x = (d2.x - d1.x) << 1, d2d0x = (d0.x - d2.x) << 1, d0d1x = (d1.x - d0.x) << 1;
    const int px = (box.x << 1) + 1, py = (box.y << 1) + 1;  // the first pixel's centre
    int w0Row = Cross(d1, d2, px, py), w1Row = Cross(d2, d0, px, py), w2Row = Cross(d0, d1, px, py);
    if (!clockwise) {
        d2d1y = -d2d1y, d0d2y = -d0d2y, d1d0y = -d1d0y;
        d1d2x = -d1d2x, d2d0x = -d2d0x, d0d1x = -d0d1x;
        w0Row = -w0Row, w1Row = -w1Row, w2Row = -w2Row;
    }
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    // texel = (w0 (s0 - s2) + w1 (s1 - s2) + s2 area) / area, linear along a row.
    const int64_t ax = s0.x - s2.x, bx = s1.x - s2.x, cx = static_cast<int64_t>(s2.x) * area;
    const int64_t ay = s0.y - s2.y, by = s1.y - s2.y, cy = static_cast<int64_t>(s2.y) * area;
    const int64_t stepX = d2d1y * ax + d0d2y * bx, stepY = d2d1y * ay + d0d2y * by;

    const bool colorMod = color.r != 255 || color.g != 255 || color.b != 255;
    const bool alphaMod = color.a != 255;
    // Inside the triangle every texel lies between its corners' texels: with those inside the
    // picture, no pixel can ask for one outside it.
    auto in = [&](SDL_Point t) { return t.x >= 0 && t.y >= 0 && t.x < src.w && t.y < src.h; };
    const bool checked = !in(s0) || !in(s1) || !in(s2);
    const RunFn run = PickRun(colorMod, alphaMod, checked, dst.alpha);
    Modulation mod;  // left unset for a white draw, whose loops never read it
    if (colorMod || alphaMod) mod.Set(color);
    // The pixels of a row inside an edge, w + x step + bias >= 0, form one run of x, whose end
    // moves from row to row by a fixed fraction: followed like the texels, without a division.
    struct Edge {
        int64_t step;  // along a row
        Stepper end;   // where the run starts (step > 0) or ends (step < 0)
        int64_t c;     // w + bias, for an edge parallel to the rows
        void Start(int64_t w, int64_t dw, int64_t st, int bias) {
            step = st;
            c = w + bias;
            if (step != 0) end.Start(c, dw, std::abs(step));
        }
        void Clip(int& lo, int& hi) const {
            if (step > 0) {
                lo = std::max(lo, -end.q);  // ceil(-c / step)
            } else if (step < 0) {
                hi = std::min(hi, end.q);
            } else if (c < 0) {
                hi = -1;
            }
        }
        void Next(int64_t dw) {
            if (step != 0)
                end.Next();
            else
                c += dw;
        }
    };
    Edge e0, e1, e2;
    e0.Start(w0Row, d1d2x, d2d1y, bias0);
    e1.Start(w1Row, d2d0x, d0d2y, bias1);
    e2.Start(w2Row, d0d1x, d1d0y, bias2);
    Stepper tx, ty;
    tx.Start(0, stepX, area);
    ty.Start(0, stepY, area);
    for (int y = 0; y < box.h; ++y) {
        int lo = 0, hi = box.w - 1;
        e0.Clip(lo, hi);
        e1.Clip(lo, hi);
        e2.Clip(lo, hi);
        if (lo <= hi) {
            const int64_t w0 = w0Row + static_cast<int64_t>(lo) * d2d1y;
            const int64_t w1 = w1Row + static_cast<int64_t>(lo) * d0d2y;
            tx.Restart(w0 * ax + w1 * bx + cx);
            ty.Restart(w0 * ay + w1 * by + cy);
            uint32_t* row = dst.pixels + static_cast<ptrdiff_t>(box.y + y) * dst.pitch + box.x;
            run(src, row, lo, hi, tx, ty, mod);
        }
        e0.Next(d1d2x);
        e1.Next(d2d0x);
        e2.Next(d0d1x);
        w0Row += d1d2x;
        w1Row += d2d0x;
    }
}

}  // namespace wx
