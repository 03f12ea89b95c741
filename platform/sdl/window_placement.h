#pragma once
// Where the window opens and how big: the first time, the largest size of the game's shape that
// fits most of the display's usable area (the screen less its panels); afterwards, the size,
// place and full screen the window had when the program last closed, made to fit the displays
// there are now. Kept in the device's settings file (section "window"), not in the profile: it
// belongs to the screen, not to the child.
#include <SDL.h>

#include <vector>

namespace wx {

class SettingsFile;

struct WindowPlacement {
    int x = 0, y = 0;           // the top-left corner of the window's frame, when `positioned`
    int width = 0, height = 0;  // inside the frame
    bool positioned = false;
    bool fullscreen = false;
    bool maximized = false;
};

// The share of the usable area a first window takes: room is left for the title bar and for
// seeing that it is a window.
inline constexpr double kFirstWindowShare = 0.9;

// The largest `aspect` (width / height) rectangle within `share` of `usable` and within
// `screen`, centred in `usable`.
SDL_Rect FirstWindowRect(const SDL_Rect& usable, const SDL_Rect& screen, double aspect,
                         double share = kFirstWindowShare);

// A remembered placement made to fit `usableAreas` (one per display): on the display under its
// centre (the first display when none is), sized as a first window there when it is larger than
// that display's usable area, and centred there when it is not wholly inside it (or has no
// place).
WindowPlacement FitToDisplays(WindowPlacement saved, const std::vector<SDL_Rect>& usableAreas,
                              double aspect);

// The "window" section; nullopt-like `width == 0` when nothing usable is stored.
WindowPlacement ReadWindowPlacement(const SettingsFile& settings);
void WriteWindowPlacement(SettingsFile& settings, const WindowPlacement& p);

// Follows one window's size and place while it is neither full screen nor maximized (the size to
// come back to), and writes them, with its full-screen and maximized states, to the settings
// file when asked.
class WindowPlacementKeeper {
public:
    WindowPlacementKeeper() = default;
    ~WindowPlacementKeeper();
    WindowPlacementKeeper(const WindowPlacementKeeper&) = delete;
    WindowPlacementKeeper& operator=(const WindowPlacementKeeper&) = delete;

    // The placement for a new window: the stored one fitted to the displays, or the first
    // window's. SDL's video must be running. `aspect` is the game's width / height.
    static WindowPlacement Choose(double aspect);

    void Follow(SDL_Window* window, const WindowPlacement& initial);
    // The window's last normal size and place, and its states now.
    WindowPlacement Current() const;
    // Into the device's settings file, keeping every other key; false when it cannot be written.
    bool Save();

private:
    static int OnEvent(void* self, SDL_Event* e);
    void Record();

    SDL_Window* window_ = nullptr;
    WindowPlacement normal_;
};

}  // namespace wx
