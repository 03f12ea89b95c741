/*
 * Passes the sky zone's trigger events to the shared Controller, whichever collider caused them,
 * and drops them while no Controller is set.
 */
#include "games/helicopter/top_sky_controller.h"

#include "games/helicopter/controller.h"

namespace Helicopter {

void TopSkyController::OnTriggerEnter2D(wx::Collider2D* /*other*/) {
    if (Controller* c = controller.get()) c->HitSky();
}

void TopSkyController::OnTriggerExit2D(wx::Collider2D* /*other*/) {
    if (Controller* c = controller.get()) c->OutSky();
}

}  // namespace Helicopter
