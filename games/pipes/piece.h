#pragma once
// One pipe piece of the grid. A tap turns it a quarter turn counter-clockwise (animated, one
// piece at a time over the whole grid); when the turn ends the controller follows the water
// again. Its openings are those of its current orientation.
#include <vector>

#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class SpriteRenderer;
}

namespace Pipes {

class Controller;

class Piece : public wx::Component, public wx::IPointerDownHandler {
public:
    bool n = false, s = false, e = false, w = false;
    int state = 0;
    int row = 0, col = 0;
    wx::Ref<wx::GameObject> targetGraphic;
    // Joint markers: 0 with the piece above, 3 with the piece to the right; 1 and 2 unused.
    wx::Ref<wx::SpriteRenderer> connections[4];
    wx::Ref<wx::GameObject> path;
    static inline wx::Ref<Controller> controller;
    static inline bool rotatingLock = false;

    // The openings move one side counter-clockwise.
    void TurnOpenings();
    void Rotate();
    void RotateInstantly();
    void SetRandomRotation();
    int openings() const { return n + s + e + w; }

    void Start() override;
    void OnPointerDown(wx::PointerEventData& ev) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Turning();
    wx::Routine Swelling();
};

}  // namespace Pipes
