#include "util/routines.h"

#include "platform/frame_demand.h"
#include "platform/time.h"

namespace Quillon {

wx::Routine Routines::Do(float wait, Action a) {
    co_await wx::RealSeconds{wait};
    if (a) a();
}

wx::Routine Routines::DoWhile(float duration, FloatMethod method) {
    return DoWhileDo(duration, std::move(method), nullptr);
}

wx::Routine Routines::DoWhileDo(float duration, FloatMethod method, Action a) {
    float f = 0;
    // A progress over a duration plays as a tween does: every frame, at the full rate.
    if (f < duration) {
        wx::FrameDemand::Play();
        co_await wx::NextFrame{};
        while (true) {
            f += wx::Time::deltaTime();
            if (method) method(f / duration);
            if (!(f < duration)) break;
            wx::FrameDemand::Play();
            co_await wx::NextFrame{};
        }
    }
    if (a) a();
}

}  // namespace Quillon
