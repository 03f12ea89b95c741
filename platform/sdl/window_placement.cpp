#include "platform/sdl/window_placement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/settings_file.h"

namespace wx {

namespace {

constexpr const char* kSection = "window";
// As small as the window may be made by hand (Graphics sets the same minimum).
constexpr int kMinWidth = 320, kMinHeight = 200;
// Coordinates of any real arrangement of displays lie well inside this.
constexpr int kFar = 1 << 20;

bool Contains(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Whether the window is in full screen. SDL's flag follows only what SDL itself did (F11, a
// full-screen start), not the window manager's own key or menu, either way; a window that covers
// its display exactly, with no frame, is in full screen whoever put it there.
bool CoversDisplay(SDL_Window* w) {
    SDL_Rect display, window;
    const int index = SDL_GetWindowDisplayIndex(w);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return false;
    SDL_GetWindowPosition(w, &window.x, &window.y);
    SDL_GetWindowSize(w, &window.w, &window.h);
    return SDL_RectEquals(&display, &window);
}

}  // namespace

SDL_Rect FirstWindowRect(const SDL_Rect& usableArea, const SDL_Rect& screen, double aspect,
                         double share) {
    // What a window manager calls usable may reach past the screen (a stale work area): only
    // the part on the screen counts.
    SDL_Rect usable;
    if (!SDL_IntersectRect(&usableArea, &screen, &usable)) usable = screen;
    const double roomW = usable.w * share, roomH = usable.h * share;
    double w = roomW, h = roomW / aspect;
    if (h > roomH) {
        h = roomH;
        w = roomH * aspect;
    }
    SDL_Rect r;
    r.w = std::max(1, static_cast<int>(std::floor(w)));
    r.h = std::max(1, static_cast<int>(std::floor(h)));
    r.x = usable.x + (usable.w - r.w) / 2;
    r.y = usable.y + (usable.h - r.h) / 2;
    return r;
}

WindowPlacement FitToDisplays(WindowPlacement p, const std::vector<SDL_Rect>& usableAreas,
                              double aspect) {
    if (usableAreas.empty()) return p;
    const SDL_Rect* area = &usableAreas.front();
    if (p.positioned) {
        const int cx = p.x + p.width / 2, cy = p.y + p.height / 2;
        for (const SDL_Rect& a : usableAreas)
            if (Contains(a, cx, cy)) {
                area = &a;
                break;
            }
    }
    // Too big for this display (one kept from a larger screen): as a first window here, which
    // leaves room for the window's frame.
    if (p.width > area->w || p.height > area->h) {
        const SDL_Rect r = FirstWindowRect(*area, *area, aspect);
        p.width = r.w;
        p.height = r.h;
        p.positioned = false;
    }
    p.width = std::max(p.width, std::min(kMinWidth, area->w));
    p.height = std::max(p.height, std::min(kMinHeight, area->h));
    // Partly off the display (which has shrunk or gone): in the middle of it, which leaves
    // room for the frame round the window as well.
    const bool inside = p.positioned && p.x >= area->x && p.y >= area->y &&
                        p.x + p.width <= area->x + area->w && p.y + p.height <= area->y + area->h;
    if (!inside) {
        p.x = area->x + (area->w - p.width) / 2;
        p.y = area->y + (area->h - p.height) / 2;
        p.positioned = true;
    }
    return p;
}

WindowPlacement ReadWindowPlacement(const SettingsFile& s) {
    WindowPlacement p;
    p.width = s.GetInt(kSection, "width", 0, kMinWidth, kFar);
    p.height = s.GetInt(kSection, "height", 0, kMinHeight, kFar);
    if (p.width == 0 || p.height == 0) p.width = p.height = 0;
    const bool hasX = s.Get(kSection, "x").has_value(), hasY = s.Get(kSection, "y").has_value();
    if (hasX && hasY) {
        p.x = s.GetInt(kSection, "x", kFar, -kFar, kFar - 1);
        p.y = s.GetInt(kSection, "y", kFar, -kFar, kFar - 1);
        p.positioned = p.x != kFar && p.y != kFar;
        if (!p.positioned) p.x = p.y = 0;
    }
    p.fullscreen = s.GetBool(kSection, "fullscreen", false);
    p.maximized = s.GetBool(kSection, "maximized", false);
    return p;
}

void WriteWindowPlacement(SettingsFile& s, const WindowPlacement& p) {
    s.Set(kSection, "width", p.width);
    s.Set(kSection, "height", p.height);
    s.Set(kSection, "x", p.positioned ? nlohmann::json(p.x) : nlohmann::json());
    s.Set(kSection, "y", p.positioned ? nlohmann::json(p.y) : nlohmann::json());
    s.Set(kSection, "fullscreen", p.fullscreen);
    s.Set(kSection, "maximized", p.maximized);
}

WindowPlacement WindowPlacementKeeper::Choose(double aspect) {
    std::vector<SDL_Rect> usable;
    SDL_Rect firstScreen{0, 0, 0, 0};
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds, area;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        // Without a window manager's word on its panels, the whole screen is usable.
        if (SDL_GetDisplayUsableBounds(i, &area) != 0 || area.w <= 0 || area.h <= 0) area = bounds;
        if (usable.empty()) firstScreen = bounds;
        usable.push_back(area);
    }
    SettingsFile settings;
    settings.Load();
    WindowPlacement p = ReadWindowPlacement(settings);
    if (usable.empty()) return p;  // nothing to fit to: SDL's own choice
    if (p.width == 0) {
        const SDL_Rect r = FirstWindowRect(usable.front(), firstScreen, aspect);
        p.x = r.x;
        p.y = r.y;
        p.width = r.w;
        p.height = r.h;
        p.positioned = true;
        return p;
    }
    return FitToDisplays(p, usable, aspect);
}

WindowPlacementKeeper::~WindowPlacementKeeper() {
    if (window_) SDL_DelEventWatch(&WindowPlacementKeeper::OnEvent, this);
}

void WindowPlacementKeeper::Follow(SDL_Window* window, const WindowPlacement& initial) {
    if (window_) SDL_DelEventWatch(&WindowPlacementKeeper::OnEvent, this);
    window_ = window;
    normal_ = initial;
    frameTop_ = frameLeft_ = -1;
    unframed_ = false;
    if (!window_) return;
    Record(false);
    SDL_AddEventWatch(&WindowPlacementKeeper::OnEvent, this);
}

int WindowPlacementKeeper::OnEvent(void* self, SDL_Event* e) {
    auto* keeper = static_cast<WindowPlacementKeeper*>(self);
    if (e->type == SDL_WINDOWEVENT && keeper->window_ &&
        e->window.windowID == SDL_GetWindowID(keeper->window_) &&
        (e->window.event == SDL_WINDOWEVENT_MOVED ||
         e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         e->window.event == SDL_WINDOWEVENT_RESTORED))
        keeper->Record(true);
    return 1;
}

void WindowPlacementKeeper::Record(bool fromEvent) {
    // A new window is placed by its frame's corner, while SDL reports where its inside begins:
    // kept as the inside's place, it would come back lower by a title bar each start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    const bool framed = top > 0 || left > 0;
    if (framed && frameTop_ < 0) {
        // The first word of the frame round a normal window. The window manager moved the window
        // into its frame before saying how large the frame is: what was kept then was the
        // inside's place.
        frameTop_ = top;
        frameLeft_ = left;
        if (unframed_) {
            normal_.x -= left;
            normal_.y -= top;
        }
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // A full-screen or maximized window's size is the screen's; the one to come back to is the
    // size it had before. SDL's flag is set before the window grows to the screen, so the size
    // on the way there is not taken either.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) ||
        CoversDisplay(window_))
        return;
    // A frame other than the normal one is a state on its way to being maximized or in full
    // screen, whose SDL flags come later.
    if (framed && (top != frameTop_ || left != frameLeft_)) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // On its way to full screen by the window manager's hand, a framed window first moves its
    // inside to the display's corner, its frame off the screen: not a place to come back to.
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (framed && index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 && x == display.x &&
        y == display.y)
        return;
    SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
    normal_.x = x - left;
    normal_.y = y - top;
    normal_.positioned = true;
    unframed_ = fromEvent && !framed && frameTop_ < 0;
}

WindowPlacement WindowPlacementKeeper::Current() const {
    WindowPlacement p = normal_;
    if (window_) {
        p.fullscreen = CoversDisplay(window_);
        p.maximized = !p.fullscreen && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    return p;
}

bool WindowPlacementKeeper::Save() {
    if (!window_) return false;
    // What the window system said since the last frame (a quit by signal comes between frames).
    SDL_PumpEvents();
    Record(false);
    SettingsFile settings;
    settings.Load();
    WriteWindowPlacement(settings, Current());
    std::string error;
    if (!settings.Save(&error)) {
        Debug::LogWarning("The window's size and place could not be kept: " + error);
        return false;
    }
    return true;
}

}  // namespace wx
