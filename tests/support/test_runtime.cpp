#include "tests/support/test_runtime.h"

#include <SDL.h>

#include <string>

#include "platform/resources.h"

namespace wxtest {

void RuntimeTest::SetUp() {
    wx::Debug::SetStderr(false);
    wx::Engine::ResetForTests();
    wx::SceneManager::ClearRegistry();
    wx::Application::ResetForTests();
    wx::Screen::SetSize(1334, 750);
    wx::Resources::SetRoots({WHEELIX_RESOURCES_DIR, std::string(WHEELIX_SOURCE_DIR) + "/assets",
                             WHEELIX_SOURCE_DIR});
}

uint32_t RenderTest::PixelAt(int x, int y) {
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(graphics->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px & 0xFFFFFF;
}

}  // namespace wxtest
