/*
 * Hands a click to the controller, or drops it without one.
 */
#include "games/piano/play_button.h"

#include "games/piano/controller.h"

namespace Piano {

void PlayButton::OnPointerClick(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->PlayButtonCallback();
}

}  // namespace Piano
