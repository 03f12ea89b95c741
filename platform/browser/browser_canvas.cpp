#include "platform/browser/browser_canvas.h"

#include <emscripten.h>

#include <cstdint>

namespace {

// clang-format off
// The canvas reads the kept copy below through one ImageData over the program's memory; it is
// made again when that memory grows (a new buffer) or the copy moves (a resize). Each
// rectangle is one putImageData of the kept picture, clipped by its dirty-rectangle arguments.
EM_JS(int, CanvasPutRects, (const uint8_t* pixels, int w, int h, const int* rects, int count,
                            double started), {
    var canvas = Module['canvas'];
    if (!canvas || canvas.width !== w || canvas.height !== h) return 0;
    var k = Module.wheelixCanvasKept || (Module.wheelixCanvasKept = {});
    // Numbers alone, for the benchmark to read (the kept picture views all of the memory).
    var n = Module.wheelixCanvas || (Module.wheelixCanvas = { ms: 0, presents: 0, pixels: 0 });
    if (k.canvas !== canvas) {
        k.canvas = canvas;
        k.ctx = canvas.getContext('2d');
        k.image = null;
    }
    if (!k.ctx) return 0;
    if (!k.image || k.buffer !== HEAPU8.buffer || k.at !== pixels || k.w !== w || k.h !== h) {
        k.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
        k.buffer = HEAPU8.buffer;
        k.at = pixels;
        k.w = w;
        k.h = h;
    }
    for (var i = 0, r = rects >> 2; i < count; ++i, r += 4) {
        k.ctx.putImageData(k.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
        n.pixels += HEAP32[r + 2] * HEAP32[r + 3];
    }
    // What presenting costs, for the benchmark's split of a frame.
    n.ms += performance.now() - started;
    n.presents++;
    return 1;
});
// clang-format on

}  // namespace

namespace wx {

namespace {

// The canvas's copy of the picture, in its byte order (R, G, B, A).
std::vector<uint32_t>& Kept() {
    static std::vector<uint32_t> kept;
    return kept;
}

}  // namespace

bool BrowserCanvas::ShowRects(SDL_Window* window, const std::vector<SDL_Rect>& rects) {
    const double started = emscripten_get_now();
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    // 32-bit pixels, the fourth byte unused: in the desktop's order (X, R, G, B), as the web
    // prefix's SDL makes it, or in the canvas's own.
    if (!s || s->pitch != s->w * 4) return false;
    const Uint32 format = s->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_BGR888) return false;
    const bool swap = format == SDL_PIXELFORMAT_RGB888;
    std::vector<uint32_t>& kept = Kept();
    kept.resize(static_cast<size_t>(s->w) * s->h);
    std::vector<int> boxes;
    boxes.reserve(rects.size() * 4);
    const SDL_Rect whole{0, 0, s->w, s->h};
    for (const SDL_Rect& r : rects) {
        SDL_Rect c;
        if (!SDL_IntersectRect(&r, &whole, &c)) continue;
        // Opaque: the canvas keeps the fourth byte as alpha, which the renderer leaves as it
        // likes (often 0, which is invisible).
        const size_t first = static_cast<size_t>(c.y) * s->w + c.x;
        const uint32_t* from = static_cast<const uint32_t*>(s->pixels) + first;
        uint32_t* to = kept.data() + first;
        for (int y = 0; y < c.h; ++y, from += s->w, to += s->w) {
            if (swap) {
                for (int x = 0; x < c.w; ++x) {
                    const uint32_t v = from[x];
                    to[x] =
                        0xFF000000u | (v & 0x00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
                }
            } else {
                for (int x = 0; x < c.w; ++x) to[x] = from[x] | 0xFF000000u;
            }
        }
        boxes.insert(boxes.end(), {c.x, c.y, c.w, c.h});
    }
    return CanvasPutRects(reinterpret_cast<const uint8_t*>(kept.data()), s->w, s->h, boxes.data(),
                          static_cast<int>(boxes.size() / 4), started) != 0;
}

}  // namespace wx
