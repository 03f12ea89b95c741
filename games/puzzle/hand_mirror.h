#pragma once
// The tutorial hand drawn on a canvas. The list of pieces is a canvas, and canvases are drawn
// above the world, so the world's hand would be hidden just where the hint starts: on a
// thumbnail. This copies the hand's glove, place, lean and press onto a canvas above the list,
// with the piece it carries while it holds, and keeps the world's hand itself from drawing.
#include "platform/object.h"

class Hand;

namespace wx {
class Image;
}

namespace Puzzle {

class CarriedPiece;

class HandMirror : public wx::Component {
public:
    wx::Ref<Hand> hand;
    wx::Ref<wx::Image> glove;
    // The piece the hand drags, shown under the fingertip while the hand holds.
    wx::Ref<CarriedPiece> carried;

    void LateUpdate() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    bool shown_ = false;
};

}  // namespace Puzzle
