#pragma once
// Lays part of a screen out for the game area's size: once when it is added, and again each time
// the area changes size, so a window resized while a screen is open shows what a screen loaded
// at the new size would. Builders and components that place things by the screen's shape put
// that placing in one of these instead of doing it once.
#include <functional>

#include "platform/object.h"

namespace wx {

class ScreenLayout : public Component {
public:
    std::function<void()> layout;

    ScreenLayout();
    ~ScreenLayout() override;
    ScreenLayout(const ScreenLayout&) = delete;
    ScreenLayout& operator=(const ScreenLayout&) = delete;

    // Adds a layout to `host` (whose lifetime bounds it) and runs it at once.
    static ScreenLayout* Add(GameObject* host, std::function<void()> fn);
    // Runs the layout if the screen changed since it last ran.
    void Relayout();

    void Inspect(Inspector& ins) const override;

private:
    int subscription_ = 0;
    int laidOutFor_ = -1;  // Screen::changes() at the last run
    int runs_ = 0;
};

}  // namespace wx
