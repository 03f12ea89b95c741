#include "platform/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/frame_demand.h"
#include "platform/log.h"
#include "platform/time.h"

namespace wx {

namespace {
// Float accumulation of the frame step must not push a wait one frame late.
constexpr double kTimeEpsilon = 1e-6;

bool WaitOver(Routine::promise_type& p) {
    // A wait begun in frame 10 cannot end before frame 11, even if its deadline has passed or its
    // condition holds.
    if (Time::frameCount() <= p.waitFrame && p.wait != Routine::WaitKind::None) return false;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::GameTime:
            return Time::time() + kTimeEpsilon >= p.target;
        case Routine::WaitKind::RealTime:
            return Time::unscaledTime() + kTimeEpsilon >= p.target;
        case Routine::WaitKind::Until:
            return !p.pred || p.pred();
        case Routine::WaitKind::Child:
            return true;
    }
    return true;
}

// Routines waiting on a condition, which only looking every frame can answer.
int gPolling = 0;

void SetWait(Routine::Handle h, Routine::WaitKind kind) {
    auto& p = h.promise();
    if (p.wait == Routine::WaitKind::Until) --gPolling;
    if (kind == Routine::WaitKind::Until) ++gPolling;
    p.wait = kind;
    p.waitFrame = Time::frameCount();
}

void ClearWait(Routine::promise_type& p) {
    if (p.wait == Routine::WaitKind::Until) --gPolling;
    p.wait = Routine::WaitKind::None;
}

// The window's loop sleeps until the soonest routine wakes.
void WakeAtTarget(Routine::Handle h) {
    const auto& p = h.promise();
    if (p.wait == Routine::WaitKind::GameTime) {
        FrameDemand::WakeAtGameTime(p.target);
    } else {
        FrameDemand::WakeAt(p.target);
    }
}
}  // namespace

int Routine::polling() {
    return gPolling;
}

// Logging without rethrowing lets the coroutine reach its final suspend point, so it counts as
// done and an awaiting parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

Routine::promise_type::~promise_type() {
    ClearWait(*this);
    if (child) child.destroy();
}

void Routine::Begin() {
    if (h_ && !h_.done()) h_.resume();
}

// Resumes the innermost routine whose wait is over; a finished child hands control straight
// back to its parent in the same tick, as if the parent had called it.
static bool TickHandle(Routine::Handle h) {
    if (!h || h.done()) return true;
    auto& p = h.promise();
    if (p.wait == Routine::WaitKind::Child) {
        if (!TickHandle(p.child)) return false;
        p.child.destroy();
        p.child = {};
        ClearWait(p);
        h.resume();
        return h.done();
    }
    if (!WaitOver(p)) return false;
    ClearWait(p);
    p.pred = nullptr;
    h.resume();
    return h.done();
}

bool Routine::Tick() {
    return TickHandle(h_);
}

bool Routine::ChildAwaiter::await_ready() {
    if (!child) return true;
    child.resume();  // the nested routine's first step runs at once
    // A child that finishes in its first step never suspends the parent, so the call costs no
    // frame.
    if (child.done()) {
        child.destroy();
        child = {};
        return true;
    }
    return false;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    // Ownership passes to the parent's promise, which destroys the child when it finishes or when
    // the parent is destroyed.
    p.child = std::exchange(child, {});
    p.wait = WaitKind::Child;
    p.waitFrame = Time::frameCount();
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::NextFrame);
    // What a routine does every frame is motion like any other: it has the rate the screen's
    // calm allows (tweens ask for the full rate themselves).
    FrameDemand::Motion();
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::GameTime);
    h.promise().target = Time::time() + seconds;
    WakeAtTarget(h);
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::RealTime);
    h.promise().target = Time::unscaledTime() + seconds;
    WakeAtTarget(h);
}

void UntilTime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::GameTime);
    h.promise().target = time;
    WakeAtTarget(h);
}

double UntilTime::await_resume() const noexcept {
    // The tolerance in WaitOver() can resume slightly early; the clamp turns that tiny negative
    // lateness into 0.
    return std::max(0.0, Time::time() - time);
}

void UntilRealTime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::RealTime);
    h.promise().target = time;
    WakeAtTarget(h);
}

double UntilRealTime::await_resume() const noexcept {
    return std::max(0.0, Time::unscaledTime() - time);
}

Metronome Metronome::FromNow(double interval, Clock clock) {
    Metronome m(clock == Clock::Game ? Time::time() : Time::unscaledTime(), interval, clock);
    // With an interval of 0.5 at time 10, the first Next() waits for 10.5.
    m.next_ = 1;
    return m;
}

void Metronome::Beat::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, clock == Clock::Game ? Routine::WaitKind::GameTime : Routine::WaitKind::RealTime);
    h.promise().target = time;
    WakeAtTarget(h);
}

void Until::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, Routine::WaitKind::Until);
    h.promise().pred = std::move(pred);
}

void While::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, Routine::WaitKind::Until);
    auto p = std::move(pred);
    // Waits as an Until with the condition reversed; an empty condition counts as false and ends
    // the wait on the next frame.
    h.promise().pred = [p] { return !p || !p(); };
}

}  // namespace wx
