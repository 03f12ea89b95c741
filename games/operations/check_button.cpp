/*
 * Passes a click to the controller's answer check while the game is unfinished, and shrinks the
 * button to nine tenths while it is held.
 */
#include "games/operations/check_button.h"

#include "games/operations/controller.h"

namespace Operations {

void CheckButton::OnPointerClick(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get(); c && !c->gameFinished) c->CheckAnswer();
}

void CheckButton::OnPointerDown(wx::PointerEventData& /*e*/) {
    transform().localScale = {0.9f, 0.9f};
}

void CheckButton::OnPointerUp(wx::PointerEventData& /*e*/) {
    transform().localScale = {1, 1};
}

}  // namespace Operations
