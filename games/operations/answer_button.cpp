/*
 * Adds a ball for each click while the game is unfinished; holding the button only changes its
 * scale.
 */
#include "games/operations/answer_button.h"

#include "games/operations/controller.h"

namespace Operations {

// Makes no finished check itself; that guard is in the click handler.
void AnswerButton::Answer() {
    if (Controller* c = controller.get()) c->AddBall();
}

void AnswerButton::OnPointerClick(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get(); c && !c->gameFinished) Answer();
}

void AnswerButton::OnPointerDown(wx::PointerEventData& /*e*/) {
    transform().localScale = {0.9f, 0.9f};
}

void AnswerButton::OnPointerUp(wx::PointerEventData& /*e*/) {
    transform().localScale = {1, 1};
}

}  // namespace Operations
