#include "platform/browser/browser_canvas.h"

#include <emscripten.h>

#include <cstdint>

namespace {

// clang-format off
// The canvas reads the surface's own bytes (R, G, B, then the byte made opaque below) through
// one ImageData kept over the program's memory; it is made again when that memory grows (a new
// buffer) or the surface is replaced (a resize). Each rectangle is one putImageData of the
// kept picture, clipped by its dirty-rectangle arguments.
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

bool BrowserCanvas::ShowRects(SDL_Window* window, const std::vector<SDL_Rect>& rects) {
    const double started = emscripten_get_now();
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    // The browser's window surface: 32-bit pixels, red first in memory, the fourth byte unused.
    if (!s || s->format->format != SDL_PIXELFORMAT_BGR888 || s->pitch != s->w * 4) return false;
    std::vector<int> boxes;
    boxes.reserve(rects.size() * 4);
    const SDL_Rect whole{0, 0, s->w, s->h};
    for (const SDL_Rect& r : rects) {
        SDL_Rect c;
        if (!SDL_IntersectRect(&r, &whole, &c)) continue;
        // The canvas keeps the fourth byte as alpha, and the renderer leaves it as it likes
        // (often 0, which is invisible): opaque here, only where the rectangle lies.
        auto* row = static_cast<uint32_t*>(s->pixels) + static_cast<size_t>(c.y) * s->w + c.x;
        for (int y = 0; y < c.h; ++y, row += s->w)
            for (int x = 0; x < c.w; ++x) row[x] |= 0xFF000000u;
        boxes.insert(boxes.end(), {c.x, c.y, c.w, c.h});
    }
    return CanvasPutRects(static_cast<const uint8_t*>(s->pixels), s->w, s->h, boxes.data(),
                          static_cast<int>(boxes.size() / 4), started) != 0;
}

}  // namespace wx
