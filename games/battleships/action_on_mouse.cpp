/*
 * Each handler runs its callback when one is set and the shared controller, if there is one, is
 * not in the placing phase.
 */
#include "games/battleships/action_on_mouse.h"

#include "games/battleships/controller.h"

namespace Battleships {

bool ActionOnMouse::Ignored() const {
    Controller* c = controller.get();
    return c && c->placingShips;
}

void ActionOnMouse::OnPointerDown(wx::PointerEventData&) {
    if (!Ignored() && actionDown) actionDown();
}

void ActionOnMouse::OnPointerUp(wx::PointerEventData&) {
    if (!Ignored() && actionUp) actionUp();
}

}  // namespace Battleships
