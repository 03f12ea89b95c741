#pragma once
// Game time (scaled by timeScale) and real time. Headless runs simulate both with a fixed step,
// so the same seed and input give the same run.
#include <cstdint>

namespace wx {

class Time {
public:
    static double time() { return time_; }                  // game seconds since start
    static double unscaledTime() { return unscaledTime_; }  // real seconds since start
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frameCount_; }
    // Seconds since the process started, measured (not simulated).
    static double realtimeSinceStartup();

    // The frame loop's side: advance both clocks by a real step.
    static void Advance(double realDelta);
    // Back to the start (tests).
    static void Reset();

private:
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline double deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
};

}  // namespace wx
