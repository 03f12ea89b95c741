/*
 * Pointer events and direct calls both go through Down and Up, so one check of the controller
 * gates them before a callback runs.
 */
#include "games/battleships/action_on_mouse.h"

#include "games/battleships/controller.h"

namespace Battleships {

// Without a controller, nothing is ignored.
bool ActionOnMouse::Ignored() const {
    Controller* c = controller.get();
    return c && c->placingShips;
}

void ActionOnMouse::Down() {
    if (!Ignored() && actionDown) actionDown();
}

void ActionOnMouse::Up() {
    if (!Ignored() && actionUp) actionUp();
}

void ActionOnMouse::OnPointerDown(wx::PointerEventData&) {
    Down();
}

void ActionOnMouse::OnPointerUp(wx::PointerEventData&) {
    Up();
}

}  // namespace Battleships
