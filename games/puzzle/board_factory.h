#pragma once
// Cuts a board for a picture and a size: the slots and masks on the board, the dragged-piece
// display, and one thumbnail per piece in the list. Everything the board needs to know of the
// cut is laid down here; the components only play it.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class RectTransform;
}

namespace Puzzle {

class Controller;
class Puzzle;

class BoardFactory {
public:
    // The picture's size in pixels and on the board in world units.
    static constexpr float kPictureWidth = 1200;
    static constexpr float kPictureHeight = 800;
    static constexpr float kBoardWidth = 7.2f;
    static constexpr float kPixelsPerUnit = kPictureWidth / kBoardWidth;

    // A new board under `parent` for `picture` at size index `size`, with its thumbnails in
    // `listContent` (the scroll view's content).
    static Puzzle* Build(Controller* controller, wx::GameObject* parent,
                         wx::RectTransform* listContent, const wx::SpritePtr& picture, int size);
    // World position on the board of a point of the picture (pixels, y-down).
    static wx::Vec2 BoardPoint(wx::Vec2 picturePixel);
    // A small picture of the cut of size `size`, for the size menu.
    static wx::SpritePtr SizePreview(int size);
};

}  // namespace Puzzle
