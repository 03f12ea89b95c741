#pragma once
// The desktop window's side of start-up: where and how big it opens, and coming to the front
// when a second start asks.
#include <SDL.h>

#include "app/options.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/window_placement.h"

namespace app {

// Sets the window's size, place and states in `gc` from the command line, else the settings,
// else the displays; returns the placement it chose. Starts SDL's video to see the displays.
wx::WindowPlacement PlanWindow(const Options& opt, wx::GraphicsConfig& gc);

// Shows a window that is hidden, minimised or behind others. Where the window manager keeps
// the focus from moving, the task bar is asked to draw attention to it instead.
void RaiseWindow(SDL_Window* window);

}  // namespace app
