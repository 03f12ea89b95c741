#pragma once
// When the window's next frame is due. The pieces of the picture say what they need
// (platform/frame_demand.h): a tween plays at the full rate; something moving on its own comes
// at a rate that follows the screen's calm (the full one right after input, an ambient one once
// nobody touched it for a few seconds, lower still after a couple of minutes) unless it said
// when it next changes what it shows; a routine's wait wakes the loop at its end. What changes the
// picture without saying so is found by looking: at the full rate right after input, at the
// ambient rate while something was seen to change, and less and less often the longer the
// screen stays still, so a still screen sleeps until input or the next moment it knows of.
// A hidden or minimised window draws nothing: its frames only keep time (sounds, routines).
// Input ends any wait at once (the loop waits on the event queue).
#include <limits>

namespace wx {

class FramePacer {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    struct Rates {
        double play = 1.0 / 60;    // seconds between frames while a child plays
        double ambient = 1.0 / 8;  // once no input came for `calmAfter` seconds
        double drowsy = 1.0 / 4;   // once no input came for `drowsyAfter` seconds
        // Once `stillAfter` frames in a row drew nothing, the screen is looked at again after
        // as long as it has been still, between `still` and `rest` seconds.
        double still = 1.0 / 4;
        double rest = 2.0;
        double hidden = 1.0 / 4;  // the least time between frames of a window out of sight
        double calmAfter = 3.0;
        double drowsyAfter = 120.0;
        int stillAfter = 3;
    };
    // What the frame's pieces asked of the next one, on the pacer's clock.
    struct Due {
        bool play = false;
        double motion = kNever;  // the soonest moving piece's next change that shows
        double moment = kNever;  // the soonest moment a piece waits for
    };

    FramePacer() = default;
    explicit FramePacer(Rates rates) : rates_(rates) {}

    // A frame that started at `start` (seconds on any steady clock) is over.
    void FrameDone(double start, bool hadInput, bool drew, Due due);
    // The same for a frame whose pieces asked for nothing.
    void FrameDone(double start, bool hadInput, bool drew);
    // When the next frame should start, on the same clock.
    double NextFrameAt() const;
    // How far a frame that came `elapsed` seconds after the last one moves the game's clocks:
    // all of a sleep the pacer planned (so the wait that woke it is over, and sounds keep their
    // place), but a gap far longer than planned (a suspended machine, a debugger) only a
    // little, so nothing leaps.
    double ClockStep(double elapsed) const;
    // The soonest a frame may follow the last one, whatever comes (input or not).
    double EarliestAt() const { return lastStart_ + rates_.play; }

    // Whether the window can be seen; true when it came back into view since the last call,
    // so that its picture is drawn whole again.
    bool SetShown(bool shown);
    // Whether frames should be drawn at all.
    bool drawing() const { return shown_; }

private:
    double calm() const { return lastStart_ - lastInput_; }
    // Between two frames of motion, by the screen's calm; motion that shows nothing (a routine
    // stepping every frame only to look at something) at the still rate.
    double MotionGap() const;
    // Between two looks for changes that nobody announced.
    double LookGap() const;

    Rates rates_;
    double lastStart_ = 0;
    double lastInput_ = 0;
    double lastChange_ = 0;  // the last look that found the picture changed
    double lastLook_ = 0;
    double lookAt_ = 0;
    double plannedGap_ = 0;  // from the last frame to the next, as planned when it was done
    int stillFrames_ = 0;
    int blankFrames_ = 0;  // frames in a row that drew nothing, whatever woke them
    bool moving_ = false;
    Due due_;
    bool shown_ = true;
};

}  // namespace wx
