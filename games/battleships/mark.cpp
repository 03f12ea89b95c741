#include "games/battleships/mark.h"

#include "platform/inspector.h"

namespace Battleships {

void Mark::Inspect(wx::Inspector& ins) const {
    // What the child sees: a hit or a splash. Which ship was hit stays with the controller.
    ins.Field("hit", hit);
}

}  // namespace Battleships
