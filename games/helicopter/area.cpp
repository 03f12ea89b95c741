/*
 * Passes a prop's hit on to the shared controller, or drops it when there is none.
 */
#include "games/helicopter/area.h"

#include "games/helicopter/controller.h"
#include "platform/inspector.h"

namespace Helicopter {

void Area::Hit(Prop* prop, wx::Vec2 pos) {
    if (Controller* c = controller.get()) c->Hit(prop, pos);
}

void Area::Inspect(wx::Inspector& ins) const {
    ins.Field("width", width);
}

}  // namespace Helicopter
