/*
 * Sets the template's level defaults and, on waking, publishes the controller through the cards'
 * shared reference.
 */
#include "games/newgametest/controller.h"

#include "games/newgametest/card.h"

namespace NewGameTest {

Controller::Controller() {
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Awake() {
    Card::controller = this;
}

}  // namespace NewGameTest
