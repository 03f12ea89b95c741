#pragma once
// A ship object on a board: it holds the ship's picture, hidden or shown.
#include "games/battleships/controller.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class SpriteRenderer;
}

namespace Battleships {

class Placed : public wx::Component {
public:
    wx::Ref<wx::SpriteRenderer> sprite;
    Controller::Piece piece;

    void SetPiece(const Controller::Piece& piece);
    // `pos` in the parent's units: the ship's top-left cell; the object goes to the middle of
    // the cells it covers and its picture to `spriteOffset` inside it.
    void SetPos(wx::Vec2 pos, wx::Vec2 spriteOffset);
    void Show();
    // Shown with a short bounce: the moment a hidden ship is found and sinks.
    void Reveal();
    void Hide();
    bool shown() const;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Bounce();
};

}  // namespace Battleships
