#include "tests/support/test_runtime.h"

#include <SDL.h>

namespace wxtest {

uint32_t RenderTest::PixelAt(int x, int y) {
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(graphics->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px & 0xFFFFFF;
}

}  // namespace wxtest
