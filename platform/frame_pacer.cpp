#include "platform/frame_pacer.h"

#include <algorithm>

namespace wx {

namespace {
// A frame woken a hair before its time by the timer's rounding still counts as on time.
constexpr double kSlack = 1e-4;
}  // namespace

double FramePacer::MotionGap() const {
    // Something just happened: the answer to it is drawn at the full rate.
    if (calm() < rates_.calmAfter) return rates_.play;
    const double gap = calm() < rates_.drowsyAfter ? rates_.ambient : rates_.drowsy;
    return blankFrames_ >= rates_.stillAfter ? std::max(gap, rates_.still) : gap;
}

double FramePacer::LookGap() const {
    if (calm() >= rates_.calmAfter && stillFrames_ >= rates_.stillAfter)
        // The longer nothing changed, the less likely a change is due: a screen left still
        // for long is looked at rarely, one just settled soon again.
        return std::clamp(lastStart_ - lastChange_, rates_.still, rates_.rest);
    return MotionGap();
}

void FramePacer::FrameDone(double start, bool hadInput, bool drew, Due due) {
    // Only a frame that came to look, not one woken for a piece that said what it changes,
    // tells whether something else moves.
    const bool looked = hadInput || start + kSlack >= lookAt_;
    lastStart_ = start;
    if (hadInput) lastInput_ = start;
    blankFrames_ = drew ? 0 : blankFrames_ + 1;
    if (!drew) {
        ++stillFrames_;
    } else if (looked) {
        stillFrames_ = 0;
    }
    if (looked) lastLook_ = start;
    if (hadInput || (drew && looked)) lastChange_ = start;
    lookAt_ = lastLook_ + LookGap();
    // Motion that ends may have hidden a change nobody told of: look again soon.
    const bool moving = due.play || due.motion < kNever;
    if (moving_ && !moving) lookAt_ = std::min(lookAt_, start + MotionGap());
    moving_ = moving;
    due_ = due;
    plannedGap_ = NextFrameAt() - start;
}

double FramePacer::ClockStep(double elapsed) const {
    // Longer than any gap of a frame the loop ran late, yet short enough that no motion jumps.
    constexpr double kUnplanned = 0.3, kLate = 0.1;
    return std::clamp(elapsed, 0.0, std::max(kUnplanned, plannedGap_ + kLate));
}

void FramePacer::FrameDone(double start, bool hadInput, bool drew) {
    FrameDone(start, hadInput, drew, Due{});
}

double FramePacer::NextFrameAt() const {
    if (!shown_)
        // Nothing is drawn: only the moments pieces wait for matter, and the clocks.
        return std::max(lastStart_ + rates_.hidden,
                        std::min(due_.moment, lastStart_ + rates_.rest));
    if (due_.play) return EarliestAt();
    const double gap = MotionGap();
    // Motion that changes all the time comes at the rate of the screen's calm; one that said
    // when it next changes (a frame animation's next picture) comes then.
    const double motion = due_.motion <= lastStart_ + kSlack ? lastStart_ + gap : due_.motion;
    // On a screen drawn in the rhythm of its motion, a moment shows with the motion's next
    // frame, no later than that rhythm would show it; frames of their own in between would
    // only add to the rate. Elsewhere a moment wakes the loop itself.
    const bool inRhythm = motion <= lastStart_ + gap + kSlack;
    const double next = std::min({lookAt_, motion, inRhythm ? kNever : due_.moment});
    return std::max(next, EarliestAt());
}

bool FramePacer::SetShown(bool shown) {
    const bool back = shown && !shown_;
    shown_ = shown;
    // What changed out of sight is seen at once.
    if (back) lookAt_ = lastStart_;
    // A window that went out of sight sleeps longer than the last frame planned.
    plannedGap_ = NextFrameAt() - lastStart_;
    return back;
}

}  // namespace wx
