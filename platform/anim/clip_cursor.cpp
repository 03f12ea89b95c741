#include "platform/anim/clip_cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/frame_demand.h"
#include "platform/object.h"
#include "platform/time.h"

namespace wx {

double ClipCursor::clipTime(WrapMode mode) const {
    if (!clip) return 0;
    return AnimationClip::WrapTime(time, clip->length(), mode);
}

ClipCursor::Result ClipCursor::Step(WrapMode mode, double delta, GameObject* root,
                                    const std::function<bool()>& stillCurrent) {
    if (!clip) return Result::Ended;
    // An event may replace the clip, or remove this cursor: keep what the step reads alive.
    AnimationClipPtr keep = clip;
    const double length = keep->length();
    const bool once = mode == WrapMode::Once || mode == WrapMode::Default;
    double from = time, to = time + delta;
    bool ended = false;
    if (once) {
        // A step past the end is cut to it: length 2, time 1.9 and delta 0.3 give 2 and Ended.
        // Playing backwards ends at 0 in the same way.
        if (to >= length && delta >= 0) {
            to = length;
            ended = true;
        } else if (to <= 0 && delta < 0) {
            to = 0;
            ended = true;
        }
    }
    bool includeFrom = fresh;
    // Stored before events fire, so a Restart made by a callback is not overwritten and no member
    // is touched after the cursor may be gone.
    time = to;
    fresh = false;
    keep->SampleAnimation(root, static_cast<float>(AnimationClip::WrapTime(to, length, mode)));
    bool alive = keep->FireEvents(mode, from, to, includeFrom, [&](const AnimationEvent& e) {
        DispatchAnimationEvent(root, e);
        return stillCurrent();
    });
    if (!alive) return Result::Aborted;
    return ended ? Result::Ended : Result::Playing;
}

double ClipCursor::NextChange(WrapMode mode) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!clip) return kNever;
    const double length = clip->length();
    const bool loops = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    // A clip of no length shows one pose for good.
    if (length <= 0 || (!loops && time >= length)) return kNever;
    if (mode == WrapMode::PingPong || clip->changesContinuously()) return 0;
    // Within this pass: the next key or event after now, else the pass's end (where a loop
    // shows its first frame again and a one-shot ends).
    const double at = AnimationClip::WrapTime(time, length, mode);
    double next = length;
    for (const SpriteBinding& b : clip->spriteBindings())
        for (const SpriteKey& k : b.keys)
            if (k.time > at) next = std::min(next, static_cast<double>(k.time));
    for (const AnimationEvent& e : clip->events())
        if (e.time > at) next = std::min(next, static_cast<double>(e.time));
    return std::max(0.0, next - at);
}

void AskForNextChange(const ClipCursor& cursor, WrapMode mode, double rate,
                      AnimatorUpdateMode clock) {
    // A frame that comes a hair early would still show the old key and wait a frame more.
    constexpr double kPastTheKey = 1e-4;
    if (clock == AnimatorUpdateMode::Normal) rate *= Time::timeScale();
    if (rate < 0) return FrameDemand::Motion();  // backwards (rare): looked at every frame
    if (!(rate > 0)) return;                     // paused
    const double in = cursor.NextChange(mode);
    if (std::isinf(in)) return;
    FrameDemand::Motion(in <= 0 ? 0 : Time::unscaledTime() + in / rate + kPastTheKey);
}

float AnimationDelta(AnimatorUpdateMode mode) {
    return mode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace wx
