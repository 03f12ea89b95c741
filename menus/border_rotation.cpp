/*
 * Scales each frame's turn by the elapsed time, keeping speed independent of frame rate.
 */
#include "menus/border_rotation.h"

#include "platform/time.h"

namespace Menu {

void BorderRotation::Update() {
    transform().Rotate(speed * wx::Time::deltaTime());
}

}  // namespace Menu
