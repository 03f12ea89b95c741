#pragma once
// The game area: the part of the window the game draws into, in pixels.
#include "platform/event.h"

namespace wx {

class Screen {
public:
    static constexpr int kReferenceWidth = 1334;
    static constexpr int kReferenceHeight = 750;
    // The shapes the game is laid out for; a window outside them gets bars.
    static constexpr float kMinAspect = 4.0f / 3.0f;
    // 12:5 takes in every ultra-wide monitor sold as "21:9" (2560 x 1080 is 64:27, 3440 x 1440
    // is 43:18); wider windows get bars.
    static constexpr float kMaxAspect = 12.0f / 5.0f;

    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    // Dots per inch of the display (96 when unknown).
    static float dpi() { return dpi_; }

    // Keeps the display from dimming or sleeping while the program runs.
    static void SetNeverSleep(bool on);
    static bool neverSleep() { return neverSleep_; }

    // Raised after the game area has changed size (a resized window, a new letterbox), with
    // the new size already in place. Screens that placed things for the old size lay
    // themselves out again here; ScreenLayout is the usual way to listen.
    static Event<>& changed();
    // Counts the changes, so a listener can tell it has seen the latest one.
    static int changes() { return changes_; }

    // Backend side. Raises `changed` when the size is not the one in place.
    static void SetSize(int w, int h);
    static void SetDpi(float d) { dpi_ = d > 0 ? d : 96.0f; }

private:
    static inline int width_ = kReferenceWidth, height_ = kReferenceHeight;
    static inline float dpi_ = 96;
    static inline bool neverSleep_ = false;
    static inline int changes_ = 0;
};

}  // namespace wx
