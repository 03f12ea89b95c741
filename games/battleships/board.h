#pragma once
// One 10 x 10 board over its play-area sprite: the cells as touch targets, the ships on it, the
// marks of the shots, the grid lines and the label strips. Laid out once, when the match's
// opening second is over.
#include <string>
#include <vector>

#include "games/battleships/controller.h"
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class SpriteRenderer;
}

namespace Battleships {

class Coordinates;
class Motion;

class Board : public wx::Component {
public:
    wx::Template cellPrefab;
    wx::Ref<wx::GameObject> gridTransform, placementTransform, markTransform;
    wx::Ref<wx::SpriteRenderer> playarea;
    wx::Ref<Motion> animator;
    wx::Ref<wx::GameObject> linesParentH, linesParentV;
    wx::Ref<Coordinates> coordinatesHorizontal, coordinatesVertical;

    std::vector<std::vector<wx::Ref<wx::GameObject>>> cells;  // [y][x]
    wx::Ref<Controller> controller;
    wx::Vec2 cellSize;
    Controller::Int2 size;

    void Init(Controller* controller, Controller::Int2 size);
    // World position of the centre of cell (x, y), row 0 at the top.
    wx::Vec2 GetCellPosition(int x, int y) const;
    // The same in the board's own units (the ships and marks lie in the board).
    wx::Vec2 GetCellLocalPosition(int x, int y) const;
    wx::Vec2 GetCellSize() const { return cellSize; }
    // The cell takes no more touches.
    void Clear(int x, int y);
    void ClearAll();
    void Clear(const Grid& grid);
    // Whether cell (x, y) still takes touches.
    bool Open(int x, int y) const;

    void CellDown(int y, int x);
    void CellUp(int y, int x);

    void In() { Play("In"); }
    void Out() { Play("Out"); }
    void DuoStart() { Play("DuoStart"); }
    void DuoFinishPlacement() { Play("DuoFinishPlacement"); }
    void DuoIn() { Play("DuoIn"); }
    void DuoOut() { Play("DuoOut"); }
    void DuoFinish() { Play("DuoFinish"); }
    void Destroy();

    void Inspect(wx::Inspector& ins) const override;

private:
    void Play(const std::string& state);
    wx::Rect PlayAreaLocal() const;
};

}  // namespace Battleships
