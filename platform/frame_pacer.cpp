#include "platform/frame_pacer.h"

namespace wx {

void FramePacer::FrameDone(double start, bool hadInput, bool drew) {
    lastStart_ = start;
    if (hadInput) lastInput_ = start;
    stillFrames_ = drew ? 0 : stillFrames_ + 1;
}

double FramePacer::NextFrameAt() const {
    if (!shown_) return lastStart_ + rates_.hidden;
    const double calm = lastStart_ - lastInput_;
    // Something just happened: the answer to it is drawn at the full rate.
    if (calm < rates_.calmAfter) return lastStart_ + rates_.play;
    if (stillFrames_ >= rates_.stillAfter) return lastStart_ + rates_.still;
    return lastStart_ + (calm < rates_.drowsyAfter ? rates_.ambient : rates_.drowsy);
}

bool FramePacer::SetShown(bool shown) {
    const bool back = shown && !shown_;
    shown_ = shown;
    return back;
}

}  // namespace wx
