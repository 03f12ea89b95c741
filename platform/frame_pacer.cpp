#include "platform/frame_pacer.h"

namespace wx {

void FramePacer::FrameDone(double start, bool hadInput, bool drew) {
    lastStart_ = start;
    if (hadInput) lastInput_ = start;
    stillFrames_ = drew ? 0 : stillFrames_ + 1;
}

double FramePacer::NextFrameAt() const {
    // Something just happened: the answer to it is drawn at the full rate.
    if (lastStart_ - lastInput_ < rates_.calmAfter) return lastStart_ + rates_.play;
    if (stillFrames_ >= rates_.stillAfter) return lastStart_ + rates_.still;
    return lastStart_ + rates_.ambient;
}

}  // namespace wx
