/*
 * Turns on the shared controller's drawing flag for a dot and reports its id for inspection.
 */
#include "games/flow/ball.h"

#include "games/flow/controller.h"
#include "platform/inspector.h"

namespace Flow {

void Ball::BallDown() {
    if (Controller* c = controller.get()) c->drawingPath = true;
}

void Ball::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
}

}  // namespace Flow
