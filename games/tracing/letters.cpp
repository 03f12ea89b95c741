/*
 * Passes a touch leaving the letter on to the controller, which decides whether the section is
 * redone.
 */
#include "games/tracing/letters.h"

#include "games/tracing/controller.h"
#include "platform/inspector.h"

namespace Tracing {

void Letters::OnPointerExit(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->RedoSection();
}

void Letters::Inspect(wx::Inspector& ins) const {
    ins.Field("letter", letter);
}

}  // namespace Tracing
