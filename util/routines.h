#pragma once
// Ready-made routines: run an action after a real-time delay, or drive a progress callback
// over a duration. The caller starts them on one of its components (or on RoutineRunner when
// nothing of its own lives long enough), which owns and stops them.
#include <functional>

#include "platform/routine.h"

namespace Quillon {

class Routines {
public:
    using FloatMethod = std::function<void(float)>;
    using Action = std::function<void()>;

    // Waits `wait` real seconds (a paused game clock does not stretch it), then runs `a`.
    // A wait of 0 still runs `a` one step later, never inside the starting call.
    static wx::Routine Do(float wait, Action a);
    // From the second step on, calls `method` with elapsed / duration (game time) once per
    // frame until the elapsed time reaches `duration`; the last call gets 1 or slightly more.
    static wx::Routine DoWhile(float duration, FloatMethod method);
    // DoWhile, then `a` once.
    static wx::Routine DoWhileDo(float duration, FloatMethod method, Action a);
};

}  // namespace Quillon
