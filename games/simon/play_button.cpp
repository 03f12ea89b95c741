/*
 * Passes a click on to the shared controller when one is set.
 */
#include "games/simon/play_button.h"

#include "games/simon/controller.h"

namespace Simon {

void PlayButton::OnPointerClick(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->Play();
}

}  // namespace Simon
