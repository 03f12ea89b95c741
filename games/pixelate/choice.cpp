/*
 * Hands a click on a card to the controller as that card's index, or drops it when the controller
 * is gone.
 */
#include "games/pixelate/choice.h"

#include "games/pixelate/controller.h"
#include "platform/inspector.h"

namespace Pixelate {

void Choice::OnPointerClick(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->answer(index);
}

void Choice::Inspect(wx::Inspector& ins) const {
    ins.Field("index", index);
}

}  // namespace Pixelate
