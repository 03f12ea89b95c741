/*
 * Isolates tests that share one process: setup and teardown both reset the engine and scene
 * registry, and setup points storage at a fresh folder before the preferences are reloaded from
 * it. Pixel tests read back single colours from their offscreen renderer.
 */
#include "tests/support/test_runtime.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/storage.h"

namespace wxtest {

void RuntimeTest::SetUp() {
    wx::Debug::SetStderr(false);
    wx::Engine::ResetForTests();
    wx::SceneManager::ClearRegistry();
    wx::Application::ResetForTests();
    wx::Screen::SetSize(1334, 750);
    wx::Resources::SetRoots(
        {WHEELIX_RESOURCES_DIR, std::string(WHEELIX_SOURCE_DIR) + "/assets", WHEELIX_SOURCE_DIR});
    // Every test gets data and cache folders of its own: nothing reaches the user's profile.
    static int counter = 0;
    // The process id separates test programs running side by side, the counter the tests within
    // one.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("wheelix-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dataDir_);
    wx::Storage::SetPersistentDataPath((dataDir_ / "data").string());
    wx::Storage::SetTemporaryCachePath((dataDir_ / "cache").string());
    wx::PlayerPrefs::Reload();
}

void RuntimeTest::TearDown() {
    wx::Engine::ResetForTests();
    wx::SceneManager::ClearRegistry();
    wx::Debug::SetStderr(true);
    wx::PlayerPrefs::Reload();
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(dataDir_, ec);
}

uint32_t RenderTest::PixelAt(int x, int y) {
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(graphics->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    // Drops the alpha byte: 0xFFFF8000 becomes 0xFF8000.
    return px & 0xFFFFFF;
}

}  // namespace wxtest
