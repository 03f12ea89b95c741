#include "platform/frame_demand.h"

#include <algorithm>

#include "platform/time.h"

namespace wx {

namespace {
// A wait ends on the first frame at or past its moment (give or take the routines' own
// rounding): one that is this close has come.
constexpr double kPassed = 1e-6;
}  // namespace

void FrameDemand::Play() {
    play_ = true;
}

void FrameDemand::Motion(double at) {
    motion_ = std::min(motion_, at);
}

void FrameDemand::At(double realTime) {
    moment_ = std::min(moment_, realTime);
}

void FrameDemand::WakeAt(double realTime) {
    if (realTime > Time::unscaledTime() + kPassed) {
        real_.push(realTime);
    } else {
        // Already due: the routine resumes on the next frame, which must come.
        At(Time::unscaledTime());
    }
}

void FrameDemand::WakeAtGameTime(double gameTime) {
    if (gameTime > Time::time() + kPassed) {
        game_.push(gameTime);
    } else {
        At(Time::unscaledTime());
    }
}

void FrameDemand::DropPassed(Heap& heap, double now) {
    while (!heap.empty() && heap.top() <= now + kPassed) heap.pop();
}

FrameDemand::Due FrameDemand::Next() {
    const double now = Time::unscaledTime();
    DropPassed(real_, now);
    DropPassed(game_, Time::time());
    Due d;
    d.play = play_;
    d.motion = motion_;
    d.moment = moment_;
    if (!real_.empty()) d.moment = std::min(d.moment, real_.top());
    // Game seconds pass at the time scale of now; a paused game's waits never end by waiting.
    if (!game_.empty() && Time::timeScale() > 0)
        d.moment = std::min(d.moment, now + (game_.top() - Time::time()) / Time::timeScale());
    return d;
}

void FrameDemand::BeginFrame() {
    play_ = false;
    motion_ = moment_ = kNever;
    DropPassed(real_, Time::unscaledTime());
    DropPassed(game_, Time::time());
}

void FrameDemand::ResetForTests() {
    play_ = false;
    motion_ = moment_ = kNever;
    real_ = {};
    game_ = {};
}

}  // namespace wx
