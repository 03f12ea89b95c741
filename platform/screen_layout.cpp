#include "platform/screen_layout.h"

#include "platform/inspector.h"
#include "platform/screen.h"

namespace wx {

ScreenLayout::ScreenLayout() {
    // Listening from construction to destruction, not enable to disable: a hidden panel must be
    // right for the current screen when it is shown again.
    subscription_ = Screen::changed().Add([this] { Relayout(); });
}

ScreenLayout::~ScreenLayout() {
    Screen::changed().Remove(subscription_);
}

ScreenLayout* ScreenLayout::Add(GameObject* host, std::function<void()> fn) {
    auto* l = host->AddComponent<ScreenLayout>();
    l->layout = std::move(fn);
    l->Relayout();
    return l;
}

void ScreenLayout::Relayout() {
    if (laidOutFor_ == Screen::changes() || !layout) return;
    laidOutFor_ = Screen::changes();
    ++runs_;
    layout();
}

void ScreenLayout::Inspect(Inspector& ins) const {
    ins.Field("runs", runs_);
}

}  // namespace wx
