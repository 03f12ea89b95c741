/*
 * Looks up the controller above it once, at Start, and hands it the screen point of each release,
 * ignoring presses.
 */
#include "games/crossword/crosswords_background.h"

#include "games/crossword/controller.h"

void CrosswordsBackground::Start() {
    controller_ = gameObject()->GetComponentInParent<Crossword::Controller>();
}

void CrosswordsBackground::OnPointerDown(wx::PointerEventData& /*e*/) {}

void CrosswordsBackground::OnPointerUp(wx::PointerEventData& e) {
    if (auto* c = dynamic_cast<Crossword::Controller*>(controller_.get())) c->lastGrid(e.position);
}
