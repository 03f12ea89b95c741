#pragma once
// The frame loop of the browser build. The page's script may never wait, so the program hands
// its frame to the browser and returns; the browser then calls it at the pacer's rates: with
// each animation frame while a child plays, and after a timeout (the loop paused) on a calm or
// still screen, so that a tab left at the lobby costs next to nothing. Input ends the wait at
// once, as the desktop loop's wait on the event queue does.
#include <functional>

namespace wx {

class FramePacer;

class BrowserLoop {
public:
    // One frame; `hadInput` when events came since the last one. False once the program ends.
    using Frame = std::function<bool(bool hadInput)>;
    // `now` is the pacer's clock, in seconds; `end` runs once after the last frame. Does not
    // return: the browser owns the loop from here, and what the caller holds on its stack
    // stays alive.
    [[noreturn]] static void Run(FramePacer* pacer, std::function<double()> now, Frame frame,
                                 std::function<void()> end);

    // How many frames ran, and how many times the loop slept on a timeout (the page's tests).
    static long framesRun();
    static long sleeps();
};

}  // namespace wx
