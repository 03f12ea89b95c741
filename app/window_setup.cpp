#include "app/window_setup.h"

#include "platform/log.h"

namespace app {

wx::WindowPlacement PlanWindow(const Options& opt, wx::GraphicsConfig& gc) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};  // Graphics reports it
    // The game's own shape: the reference screen its scenes are laid out for.
    constexpr double kAspect = 1334.0 / 750.0;
    wx::WindowPlacement p = wx::WindowPlacementKeeper::Choose(kAspect);
    if (opt.windowSet) {
        // Asked for on the command line: that size, in the middle of the first display.
        p.width = opt.width;
        p.height = opt.height;
        p.positioned = false;
        p.maximized = false;
    }
    if (opt.fullscreen) p.fullscreen = true;
    if (p.width > 0 && p.height > 0) {
        gc.width = p.width;
        gc.height = p.height;
    }
    gc.x = p.positioned ? p.x : SDL_WINDOWPOS_CENTERED;
    gc.y = p.positioned ? p.y : SDL_WINDOWPOS_CENTERED;
    gc.fullscreen = p.fullscreen;
    gc.maximized = p.maximized;
    wx::Debug::LogDebug("Window: " + std::to_string(gc.width) + "x" + std::to_string(gc.height) +
                        (p.positioned ? " at " + std::to_string(p.x) + "," + std::to_string(p.y)
                                      : std::string(" centred")) +
                        (p.fullscreen ? ", full screen" : "") + (p.maximized ? ", maximized" : ""));
    return p;
}

void RaiseWindow(SDL_Window* window) {
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window);
    if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    SDL_FlashWindow(window, SDL_FLASH_UNTIL_FOCUSED);
    wx::Debug::Log("Brought to the front by a second start");
}

}  // namespace app
