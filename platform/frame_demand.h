#pragma once
// What the picture needs its next frame for, told by whatever changes it: a window's loop sleeps
// until the soonest of these (or input) instead of drawing at a fixed rate.
//
// Three kinds of need:
//   - play: a tween or a load that wants every frame at the full rate;
//   - motion: something that moves on its own (an idle loop, a routine stepping every frame);
//     its frames come at the rate the screen's calm allows, and not before its next change
//     that shows;
//   - a moment: a routine's wait that ends, a download to look at; its frame comes then.
// Play, motion and the moments of `At` are asked afresh by every frame; the wake-ups of
// routines are asked once, when their wait begins, and held until their moment has passed (a
// wait that was cancelled costs at most one frame that finds nothing to do).
//
// All times are on the real clock (Time::unscaledTime); the game clock's are converted with the
// time scale of the moment, and never come while the game is paused.
#include <limits>
#include <queue>
#include <vector>

namespace wx {

class FrameDemand {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    static void Play();
    // Moves on its own; the next change that shows comes at `at` (0: on the next frame).
    static void Motion(double at = 0);
    // A moment this frame knows of (asked again by the next frame if still wanted).
    static void At(double realTime);
    // Held until passed: the end of a wait on either clock.
    static void WakeAt(double realTime);
    static void WakeAtGameTime(double gameTime);

    struct Due {
        bool play = false;
        double motion = kNever;  // the soonest motion's next change; 0 or past: at once
        double moment = kNever;
    };
    // What the frames so far ask of the next one.
    static Due Next();
    // The frame loop's side, as a frame begins: forgets the last frame's wishes and the
    // wake-ups whose time has come.
    static void BeginFrame();

    static void ResetForTests();

private:
    using Heap = std::priority_queue<double, std::vector<double>, std::greater<double>>;
    static void DropPassed(Heap& heap, double now);

    static inline bool play_ = false;
    static inline double motion_ = kNever, moment_ = kNever;
    static inline Heap real_, game_;
};

}  // namespace wx
