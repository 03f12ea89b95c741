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
    if (!window_) return;
    Record();
    SDL_AddEventWatch(&WindowPlacementKeeper::OnEvent, this);
}

int WindowPlacementKeeper::OnEvent(void* self, SDL_Event* e) {
    auto* keeper = static_cast<WindowPlacementKeeper*>(self);
    if (e->type == SDL_WINDOWEVENT && keeper->window_ &&
        e->window.windowID == SDL_GetWindowID(keeper->window_) &&
        (e->window.event == SDL_WINDOWEVENT_MOVED ||
         e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         e->window.event == SDL_WINDOWEVENT_RESTORED))
        keeper->Record();
    return 1;
}

void WindowPlacementKeeper::Record() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // A full-screen or maximized window's size is the screen's; the one to come back to is the
    // size it had before.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    // A new window is placed by its frame's corner, while SDL reports where its inside begins:
    // kept as the inside's place, it would come back lower by a title bar each start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
    normal_.x -= left;
    normal_.y -= top;
    SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
    normal_.positioned = true;
}

WindowPlacement WindowPlacementKeeper::Current() const {
    WindowPlacement p = normal_;
    if (window_) {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
        p.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    }
    return p;
}

bool WindowPlacementKeeper::Save() {
    if (!window_) return false;
    Record();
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
