/*
 * Writes the wagon's id into the shared controller when the pointer enters and -1 when it leaves;
 * without a controller it does nothing.
 */
#include "games/organize/wagon.h"

#include "games/organize/controller.h"
#include "platform/inspector.h"

namespace Organize {

void Wagon::OnPointerEnter(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->mouseOverWagon = id;
}

void Wagon::OnPointerExit(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->mouseOverWagon = -1;
}

void Wagon::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
}

}  // namespace Organize
