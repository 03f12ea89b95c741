#include "platform/browser/browser_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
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
    bool over = false;    // the program has ended
    bool hidden = false;  // the tab is not to be seen: frames keep time on timeouts, undrawn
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

bool RunFrame();
void Sleep(double seconds);

void Wake() {
    LoopState& s = State();
    // A hidden tab gets no animation frames; its own timeouts keep its time.
    if (!s.paused || s.hidden) return;
    s.paused = false;
    if (s.timeout) emscripten_clear_timeout(s.timeout);
    s.timeout = 0;
    emscripten_resume_main_loop();
}

void OnTimeout(void*) {
    LoopState& s = State();
    s.timeout = 0;
    if (s.over) return;
    if (!s.hidden) return Wake();
    if (RunFrame() && s.hidden) Sleep(s.pacer->NextFrameAt() - s.now());
}

void Sleep(double seconds) {
    LoopState& s = State();
    if (!s.paused) {
        s.paused = true;
        ++s.sleeps;
        emscripten_pause_main_loop();
    }
    if (s.timeout) emscripten_clear_timeout(s.timeout);
    s.timeout = emscripten_set_timeout(OnTimeout, std::max(0.0, seconds) * 1000.0, nullptr);
}

// The page's visibility, as SDL reports it from the browser's visibilitychange. Hidden, the
// pacer stops drawing as for a desktop window put away, and the loop leaves the animation
// frames (a browser stops them anyway) for the pacer's hidden rate.
void SetHidden(bool hidden) {
    LoopState& s = State();
    if (hidden == s.hidden) return;
    s.hidden = hidden;
    s.pacer->SetShown(!hidden);
    Debug::LogDebug(hidden ? "Loop: the page is hidden; nothing is drawn"
                           : "Loop: the page is seen again");
    if (hidden) return Sleep(s.pacer->NextFrameAt() - s.now());
    // The canvas kept its picture, and what the frames skipped is drawn as damage as usual.
    Wake();
}

// Called by SDL as the page's listeners queue each event, also while the loop sleeps.
int OnEvent(void*, SDL_Event* e) {
    // SDL's own mark of a pump is nobody's input.
    if (e->type == SDL_POLLSENTINEL || State().over) return 1;
    if (e->type == SDL_WINDOWEVENT &&
        (e->window.event == SDL_WINDOWEVENT_HIDDEN || e->window.event == SDL_WINDOWEVENT_SHOWN)) {
        SetHidden(e->window.event == SDL_WINDOWEVENT_HIDDEN);
        return 1;
    }
    State().input = true;
    Wake();
    return 1;
}

// One frame of the program; false once it has ended.
bool RunFrame() {
    LoopState& s = State();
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
        if (s.timeout) emscripten_clear_timeout(s.timeout);
        s.timeout = 0;
        s.over = true;
        emscripten_cancel_main_loop();
        if (s.end) s.end();
    }
    return more;
}

void OnAnimationFrame() {
    LoopState& s = State();
    if (s.paused) return;
    if (!RunFrame()) return;
    const double wait = s.pacer->NextFrameAt() - s.now();
    if (s.hidden || (wait > kTimeoutAfter && !s.input)) Sleep(wait);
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
