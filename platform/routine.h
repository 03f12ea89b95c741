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
