#pragma once
// One match of battleships against the device. The child drags each ship from the side panel
// onto the own board; then the child and the device fire in turns, one shot each, until one
// fleet is sunk. The device's fleet is placed at random and the device fires at random cells it
// has not tried yet. The controller owns both fleets: their ship records, the id grids (0 is
// water, otherwise the id of the ship over the cell) and every mark.
#include <functional>
#include <string>
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

class Hand;

namespace wx {
class Camera;
class SpriteRenderer;
}  // namespace wx

namespace Battleships {

class Board;
class Cell;
class Mark;
class Panel;
class Placed;

using Grid = std::vector<std::vector<int>>;  // [y][x]

class Controller : public Level {
public:
    struct Int2 {
        int x = 1, y = 1;
    };
    // One ship type: x columns by y rows (never rotated), its picture and where the picture sits
    // inside the ship object.
    struct Piece {
        Int2 size;
        wx::SpritePtr sprite;
        int i = -1;
        wx::Vec2 spriteOffset;
    };
    // One ship on a board.
    struct Placement {
        wx::Ref<wx::GameObject> gameObject;
        wx::Ref<Placed> script;
        Piece piece;
        int id = -1;
        int x = 0, y = 0;
        int hits = 0;  // cells not yet hit
    };

    wx::Ref<wx::Camera> cam;
    wx::Ref<Hand> hand;
    std::vector<Piece> availableShips;
    wx::Ref<Panel> piecesPanel;
    Int2 boardSize{10, 10};
    wx::Ref<Board> firstBoard, secondBoard;
    wx::Template placedObjectPrefab, markPrefab;
    wx::SpritePtr missMark, hitMark;
    wx::AudioClipPtr splashSound, hitSound, placeShipSound, pickUpShip, shipDiscoveredSound;
    int lastY = -1, lastX = -1;
    wx::Ref<Board> lastBoard;
    int lastId = 1;
    bool playerBlocked = true;
    bool placingShips = false;
    std::vector<std::vector<bool>> hitsIA;
    Grid firstIds, secondIds;
    std::vector<Placement> firstPlacements, secondPlacements;
    std::vector<wx::Ref<Mark>> allMarks;
    // The ship being dragged; `hasSelectedPiece` says whether there is one.
    Piece selectedPiece;
    bool hasSelectedPiece = false;
    int piecesToPlace = 0;
    bool handMove = false, handDeactive = false;
    bool dragging = false;
    wx::Ref<wx::SpriteRenderer> draggingPiece;
    wx::Ref<Cell> overCell;

    Controller();

    void Start2() override;
    void Update2() override;
    void Restart2() override;

    // Fleet model.
    bool HasSpace(int y, int x, Int2 size, const Grid& ids) const;
    static void Place(int y, int x, Int2 size, Grid& ids, int id);
    Placement SetPlacement(Board& board, const Piece& piece, std::vector<Placement>& placements,
                           int y, int x, Grid& ids, int id);
    void SetBoardPlacements(Board& board, const std::vector<Piece>& pieces,
                            std::vector<Placement>& placements, Grid& ids);
    static Placement* FindPlacement(int id, std::vector<Placement>& placements);
    Mark* CreateMark(Board& board, int y, int x, int id, bool hit);
    void ClearMarks(int id);

    // Match.
    void BoardUp(Board* board, int y, int x);
    void BoardDown(Board* board, int y, int x);
    void SelectPanelEntry(const Piece& piece);
    void ClickNext();
    // The device's shot; false when every cell of the child's board was already fired at.
    bool IA();

    // The cell of the child's board the device fires at next: uniform over the untried cells,
    // none ({-1, -1}) once every one was tried.
    Int2 DrawUntriedCell() const;

    void Awake() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    void OpeningStep();
    void IAStart();
    void IAEnd();
    void After(float seconds, std::function<void()> action);
    wx::Vec2 PointerWorld() const;
    void ShowPanelEntryAgain();
    int shots_ = 0;
};

}  // namespace Battleships
