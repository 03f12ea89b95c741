#pragma once
// The game area: the part of the window the game draws into, in pixels.
namespace wx {

class Screen {
public:
    static constexpr int kReferenceWidth = 1334;
    static constexpr int kReferenceHeight = 750;
    // The shapes the game is laid out for; a window outside them gets bars.
    static constexpr float kMinAspect = 4.0f / 3.0f;
    static constexpr float kMaxAspect = 21.0f / 9.0f;

    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    // Dots per inch of the display (96 when unknown).
    static float dpi() { return dpi_; }

    // Keeps the display from dimming or sleeping while the program runs.
    static void SetNeverSleep(bool on);
    static bool neverSleep() { return neverSleep_; }

    // Backend side.
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float d) { dpi_ = d > 0 ? d : 96.0f; }

private:
    static inline int width_ = kReferenceWidth, height_ = kReferenceHeight;
    static inline float dpi_ = 96;
    static inline bool neverSleep_ = false;
};

}  // namespace wx
