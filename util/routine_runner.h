#pragma once
// A hidden object kept across scene loads whose only job is to own routines that must outlive
// the scene that started them (static managers have no component of their own).
#include "platform/object.h"
#include "platform/routine.h"

namespace Quillon {

class RoutineRunner : public wx::Component {
public:
    // The runner, created on first use.
    static RoutineRunner* Instance();
    // Starts `r` on the runner; the id stops it again through Stop.
    static wx::Component::RoutineId Run(wx::Routine r);
    static void Stop(wx::Component::RoutineId id);
};

}  // namespace Quillon
