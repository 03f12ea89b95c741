#pragma once
// The board: the picture shown only through the masks of the pieces already placed, the same
// picture under the dragged piece's masks, a faint hint picture, the slots and the list of
// thumbnails beside it.
#include <vector>

#include "platform/object.h"

namespace wx {
class ParticleSystem;
class ScrollRect;
class SpriteRenderer;
}  // namespace wx
class GridLayoutResize;

namespace Puzzle {

class Controller;
class PiecesMenuItem;

class Puzzle : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;

    wx::Ref<wx::SpriteRenderer> imageHolder;
    wx::Ref<wx::SpriteRenderer> draggingImageHolder;
    wx::Ref<wx::SpriteRenderer> hintImage;
    // Piece id -> the board mask of that piece, off until it is placed.
    std::vector<wx::Ref<wx::GameObject>> pieces;
    // Piece id -> its thumbnail in the list; empty once placed.
    std::vector<wx::Ref<PiecesMenuItem>> menuItems;
    wx::Ref<GridLayoutResize> grid;
    wx::Ref<wx::ScrollRect> scroll;
    wx::Ref<wx::ParticleSystem> ps;
    int remainingPieces = 0;
    bool hintEnabled = false;

    void Start() override;
    // Keeps the list's cells square to its width, which is known only once it is laid out.
    void Update() override;

    void ShowPiece(int id);
    void HidePieces();
    void MenuItemActive(int id, bool b);
    void ScrollEnabled(bool b);
    void ToggleHint();
    bool placed(int id) const;

    void Inspect(wx::Inspector& ins) const override;

private:
    void ShowHint();
    float listWidth_ = -1;
};

}  // namespace Puzzle
