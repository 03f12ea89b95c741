#pragma once
// When the window's next frame is due. A frame right after input, or while the picture moves in
// play, comes at the full rate; a screen left alone for a few seconds plays its ambient motion
// (breathing, drifting clouds) at a lower rate, and lower still once nobody has touched it for a
// couple of minutes; a screen where nothing was drawn is looked at only a few times a second.
// A hidden or minimised window draws nothing: its frames only keep time (sounds, routines).
// Input ends any wait at once (the loop waits on the event queue).
namespace wx {

class FramePacer {
public:
    struct Rates {
        double play = 1.0 / 60;    // seconds between frames while a child plays
        double ambient = 1.0 / 8;  // once no input came for `calmAfter` seconds
        double drowsy = 1.0 / 4;   // once no input came for `drowsyAfter` seconds
        double still = 1.0 / 4;    // after frames that drew nothing
        double hidden = 1.0 / 4;   // while the window cannot be seen
        double calmAfter = 3.0;
        double drowsyAfter = 120.0;
        int stillAfter = 3;  // frames in a row that drew nothing
    };
    FramePacer() = default;
    explicit FramePacer(Rates rates) : rates_(rates) {}

    // A frame that started at `start` (seconds on any steady clock) is over.
    void FrameDone(double start, bool hadInput, bool drew);
    // When the next frame should start, on the same clock.
    double NextFrameAt() const;
    // The soonest a frame may follow the last one, whatever comes (input or not).
    double EarliestAt() const { return lastStart_ + rates_.play; }

    // Whether the window can be seen; true when it came back into view since the last call,
    // so that its picture is drawn whole again.
    bool SetShown(bool shown);
    // Whether frames should be drawn at all.
    bool drawing() const { return shown_; }

private:
    Rates rates_;
    double lastStart_ = 0;
    double lastInput_ = 0;
    int stillFrames_ = 0;
    bool shown_ = true;
};

}  // namespace wx
