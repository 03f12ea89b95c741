/*
 * Steps the scaled and unscaled clocks together, and measures process time apart from them on a
 * steady clock.
 */
#include "platform/time.h"

#include <chrono>

namespace wx {

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void Time::Advance(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    unscaledDeltaTime_ = realDelta;
    // A 0.02 s step at scale 0.5 adds 0.01 s; at scale 0 game time stands still.
    deltaTime_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = unscaledTime_ = deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace wx
