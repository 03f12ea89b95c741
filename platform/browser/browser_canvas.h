#pragma once
// The picture on the page's canvas. SDL hands the browser the whole window surface on every
// present: it copies it, sets each pixel opaque in script and puts all of it on the canvas, a
// million pixels for a blinking eye. Here only the rectangles drawn again go, turned into the
// canvas's byte order in the program's memory, so a calm screen costs the browser what changed
// and no more.
#include <SDL.h>

#include <vector>

namespace wx {

class BrowserCanvas {
public:
    // Puts `rects` (window pixels) of the window's surface on the canvas. False when the
    // canvas and the surface disagree (a resize under way, another pixel layout): the caller
    // then presents the whole surface as usual.
    static bool ShowRects(SDL_Window* window, const std::vector<SDL_Rect>& rects);
};

}  // namespace wx
