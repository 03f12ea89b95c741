#include "games/tracing/letters.h"

#include "games/tracing/controller.h"
#include "platform/input.h"
#include "platform/inspector.h"

namespace Tracing {

void Letters::OnPointerExit(wx::PointerEventData& /*e*/) {
    // Only a finger held since an earlier frame can stray from the letter: a finger lifted
    // (which leaves whatever it was over) or one that comes down elsewhere traced nothing.
    if (!wx::Input::GetMouseButton(0) || wx::Input::GetMouseButtonDown(0)) return;
    if (Controller* c = controller.get()) c->RedoSection();
}

void Letters::Inspect(wx::Inspector& ins) const {
    ins.Field("letter", letter);
}

}  // namespace Tracing
