/*
 * Shows the strip's one flag in the inspector; nothing here changes it.
 */
#include "games/battleships/coordinates.h"

#include "platform/inspector.h"

namespace Battleships {

void Coordinates::Inspect(wx::Inspector& ins) const {
    ins.Field("inited", inited);
}

}  // namespace Battleships
