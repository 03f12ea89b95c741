#include "platform/browser/browser_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <utility>

#include "platform/frame_pacer.h"
#include "platform/log.h"

namespace wx {

namespace {

struct LoopState {
    FramePacer* pacer = nullptr;
    std::function<double()> now;
    BrowserLoop::Frame frame;
    std::function<void()> end;
    bool paused = false;
    bool input = false;
    int timeout = 0;
    long frames = 0, sleeps = 0;
    double busyMs = 0;
};

LoopState& State() {
    static LoopState s;
    return s;
}

// An animation frame is about 16.7 ms; a frame due within one runs on the next animation frame
// rather than on a timeout, which browsers round up and delay.
constexpr double kTimeoutAfter = 0.02;

void Wake() {
    LoopState& s = State();
    if (!s.paused) return;
    s.paused = false;
    if (s.timeout) emscripten_clear_timeout(s.timeout);
    s.timeout = 0;
    emscripten_resume_main_loop();
}

void OnTimeout(void*) {
    State().timeout = 0;
    Wake();
}

// Called by SDL as the page's listeners queue each event, also while the loop sleeps.
int OnEvent(void*, SDL_Event* e) {
    if (e->type == SDL_POLLSENTINEL) return 1;  // SDL's own mark of a pump, nobody's input
    State().input = true;
    Wake();
    return 1;
}

void OnAnimationFrame() {
    LoopState& s = State();
    if (s.paused) return;
    const bool input = std::exchange(s.input, false);
    ++s.frames;
    const double start = emscripten_get_now();
    const bool more = s.frame(input);
    s.busyMs += emscripten_get_now() - start;
    // For the page's tests and benchmarks: when the first frame was shown, and what the loop
    // has cost so far.
    EM_ASM(
        {
            var l = Module.wheelixLoop || (Module.wheelixLoop = {firstFrameAt : performance.now()});
            l.frames = $0;
            l.sleeps = $1;
            l.busyMs = $2;
        },
        s.frames, s.sleeps, s.busyMs);
    if (!more) {
        emscripten_cancel_main_loop();
        if (s.end) s.end();
        return;
    }
    const double wait = s.pacer->NextFrameAt() - s.now();
    if (wait > kTimeoutAfter && !s.input) {
        s.paused = true;
        ++s.sleeps;
        emscripten_pause_main_loop();
        s.timeout = emscripten_set_timeout(OnTimeout, wait * 1000.0, nullptr);
    }
}

}  // namespace

void BrowserLoop::Run(FramePacer* pacer, std::function<double()> now, Frame frame,
                      std::function<void()> end) {
    LoopState& s = State();
    s.pacer = pacer;
    s.now = std::move(now);
    s.frame = std::move(frame);
    s.end = std::move(end);
    SDL_AddEventWatch(OnEvent, nullptr);
    // 0 frames a second: with the browser's animation frames. Throws to the browser (no stack
    // unwinding), so this never returns.
    emscripten_set_main_loop(OnAnimationFrame, 0, true);
    std::abort();
}

long BrowserLoop::framesRun() {
    return State().frames;
}

long BrowserLoop::sleeps() {
    return State().sleeps;
}

}  // namespace wx
