#pragma once
// A copy of a list thumbnail drawn on a canvas above the list: the list is a canvas, and
// canvases are drawn above the world, so a piece dragged out of it (by the child, or by the
// tutorial hand) would be hidden until it leaves the list. The copy is the piece's shape as a
// mask with its part of the picture and its outline, as the thumbnail has them.
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class Image;
}

namespace Puzzle {

class CarriedPiece : public wx::Component {
public:
    wx::Ref<wx::Image> shape;
    wx::Ref<wx::Image> picture;
    wx::Ref<wx::Image> outline;

    // Builds the copy (hidden) under `parent`, a child of a canvas.
    static CarriedPiece* Create(wx::GameObject* parent);

    // Looks like `thumbnail` (a thumbnail of the list) from now on.
    void Copy(const wx::GameObject& thumbnail);
    // Shown with its centre at a screen point, or hidden.
    void ShowAt(wx::Vec2 screen);
    void Hide();
    bool shown() const;
};

}  // namespace Puzzle
