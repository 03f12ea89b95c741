#pragma once
// A board's cells are drawn smaller than a child's finger (about 63 pixels on a 16:9 screen,
// where the board cannot grow any taller), so each cell answers a little beyond its drawing:
// out to a square of `target` world units around its centre. The cells' own colliders take the
// presses on their drawings; this one lies under them over the whole board and takes the rest
// (the frame around the cells, and cells already fired at), handing each press to the nearest
// open cell whose target holds it. A press near no open cell does nothing.
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"

namespace Battleships {

class ActionOnMouse;
class Board;

class Reach : public wx::Component, public wx::IPointerDownHandler, public wx::IPointerUpHandler {
public:
    // The side of a cell's touch target, in world units (80 pixels of the 1334 x 750 screen).
    float target = 0.8f;
    wx::Ref<Board> board;

    // The open cell whose target holds the world point, nearest first; none when there is none.
    ActionOnMouse* CellFor(wx::Vec2 world) const;

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;

private:
    wx::Ref<ActionOnMouse> pressed_;
};

}  // namespace Battleships
