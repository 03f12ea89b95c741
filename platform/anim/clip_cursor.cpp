/*
 * Moves a clip's playing time by one step, poses the object and then fires the events passed,
 * reporting whether playing goes on, has ended or was cut short by an event.
 */
#include "platform/anim/clip_cursor.h"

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

float AnimationDelta(AnimatorUpdateMode mode) {
    return mode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace wx
