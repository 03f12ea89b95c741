#pragma once
// Routines: C++20 coroutines resumed once per frame by the component that owns them.
//
//   Routine Blink() { while (true) { Toggle(); co_await Seconds{0.5f}; } }
//   StartRoutine(Blink());
//
// The first step runs inside StartRoutine. Every wait resumes at the earliest in the routine
// phase of the next frame (a zero-second wait is one frame, never zero), and a routine stops
// when its component is disabled or destroyed. `co_await Other()` runs a nested routine to its
// end before the outer one goes on.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace wx {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;  // frame in which the wait began
        double target = 0;      // GameTime / RealTime deadline
        std::function<bool()> pred;
        Handle child;  // owned: the nested routine awaited

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Run the first step (StartRoutine does this).
    void Begin();
    // One scheduler tick: resume if the current wait is over. Returns true when finished.
    bool Tick();
    Handle release() { return std::exchange(h_, {}); }

    // How many routines wait on a condition (Until, While): those are looked at every frame.
    // Every other wait tells the frame loop when it ends (platform/frame_demand.h).
    static int polling();

    // Awaiting a routine inside another runs it as a nested step.
    struct ChildAwaiter {
        Handle child;
        bool await_ready();
        bool await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Waits -----------------------------------------------------------------------------------

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Game seconds (scaled by Time::timeScale).
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real seconds (go on while the game is paused).
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Until a moment on the game clock (Time::time()): resumes on the first frame whose time is at
// or past `time`. A sequence that waits for start + k * interval keeps its rhythm, where a chain
// of Seconds{interval} gathers up to a frame of lateness at every step. Like every wait it
// resumes at the earliest on the next frame, so a moment already past costs one frame and a
// routine that fell behind catches up one moment a frame. `co_await` gives how late it resumed,
// in game seconds (>= 0): a falling note can be placed where it would be had it come on time.
struct UntilTime {
    double time;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    double await_resume() const noexcept;
};

// The same on the real clock (Time::unscaledTime()), which runs on while the game is paused.
struct UntilRealTime {
    double time;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    double await_resume() const noexcept;
};

// Beats every `interval` seconds from `start`: beat k falls at start + k * interval, on the
// game clock or the real one.
//
//   Metronome beat = Metronome::FromNow(0.5);
//   for (int i = 0; i < 8; ++i) { Light(i); co_await beat.Next(); }
//
// Next() waits for the first beat not yet waited for; no beat is skipped, so after a long
// frame the missed ones come one a frame and the rest fall on the grid again.
class Metronome {
public:
    enum class Clock { Game, Real };

    // The first Next() waits for beat 0, at `start` itself (a count-in can start later).
    Metronome(double start, double interval, Clock clock = Clock::Game)
        : start_(start), interval_(interval), clock_(clock) {}
    // Beat 0 is now and counts as reached: the first Next() waits one interval.
    static Metronome FromNow(double interval, Clock clock = Clock::Game);

    // The wait for beat k; `co_await` gives k.
    struct Beat {
        double time;
        int64_t index;
        Clock clock;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const noexcept;
        int64_t await_resume() const noexcept { return index; }
    };
    Beat Next() { return At(next_++); }
    Beat At(int64_t k) const { return Beat{TimeOf(k), k, clock_}; }

    double TimeOf(int64_t k) const { return start_ + static_cast<double>(k) * interval_; }
    double start() const { return start_; }
    double interval() const { return interval_; }
    // The beat the next Next() waits for.
    int64_t nextBeat() const { return next_; }

private:
    double start_, interval_;
    Clock clock_;
    int64_t next_ = 0;
};

// Until the condition holds (checked once per frame).
struct Until {
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// While the condition holds.
struct While {
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace wx
