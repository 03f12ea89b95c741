#pragma once
// One clip being played on an object: its unwrapped time and what one step of playing does.
// Shared by the legacy player (Animation) and the state player (Animator).
#include <functional>

#include "platform/anim/animation_clip.h"

namespace wx {

class GameObject;

// Which clock a player follows.
enum class AnimatorUpdateMode {
    Normal,        // game time (stops while the game is paused)
    UnscaledTime,  // real time
};

struct ClipCursor {
    AnimationClipPtr clip;
    double time = 0;    // seconds played, not wrapped (ping-pong and loops keep counting)
    bool fresh = true;  // not stepped yet: the first step also takes events at its start

    enum class Result { Playing, Ended, Aborted };

    void Restart(double at = 0) {
        time = at;
        fresh = true;
    }
    // Clip time to show under `mode`.
    double clipTime(WrapMode mode) const;
    // Seconds of playing from now to the next change that shows (a sprite frame, an event, the
    // end of a pass): 0 when it changes all the time, infinity once it holds its last pose.
    double NextChange(WrapMode mode) const;
    // Moves by `delta` seconds, shows the pose, then fires the events passed on the way.
    // Once (and Default) ends at the clip's end. `stillCurrent` is asked after every event:
    // false (stopped, restarted or destroyed by the event) ends the step at once as Aborted.
    Result Step(WrapMode mode, double delta, GameObject* root,
                const std::function<bool()>& stillCurrent);
};

// The clock of `mode` for this frame, in seconds.
float AnimationDelta(AnimatorUpdateMode mode);

// Tells the window's loop when a clip played at `rate` clip seconds per second of `mode`'s clock
// next changes what it shows.
void AskForNextChange(const ClipCursor& cursor, WrapMode mode, double rate,
                      AnimatorUpdateMode clock);

}  // namespace wx
