/*
 * Lays a grid of touchable cells over the play-area sprite and turns touches into calls on the
 * controller. Init measures the sprite, places the grid lines and makes the cells; the position
 * queries and the touch state depend on what it stored, so it has to run first. A cell's press
 * goes through CellDown, which records it, and its release through CellUp, which hands it to
 * BoardUp. Whether a cell is open is kept in its collider alone.
 */
#include "games/battleships/board.h"

#include <algorithm>
#include <cmath>

#include "games/battleships/action_on_mouse.h"
#include "games/battleships/cell.h"
#include "games/battleships/coordinates.h"
#include "games/battleships/motion.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Battleships {

wx::Rect Board::PlayAreaLocal() const {
    // In the board's own units, from the play area's place under the board: the board may be
    // folded to nothing when it is laid out, which no world position could be undone from.
    wx::SpriteRenderer* r = playarea.get();
    if (!r) return {0, 0, 0, 0};
    wx::Rect local = r->localRect();
    const wx::Transform& t = r->transform();
    wx::Vec2 s = t.localScale;
    wx::Vec2 a{t.localPosition.x + local.x * s.x, t.localPosition.y + local.y * s.y};
    wx::Vec2 b{t.localPosition.x + (local.x + local.width) * s.x,
               t.localPosition.y + (local.y + local.height) * s.y};
    // A negative scale would swap the corners, so the smaller one becomes the origin and the sizes
    // are made positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Run once per board, with both sizes above zero: they divide the area, and the cells are added
// without removing earlier ones.
void Board::Init(Controller* c, Controller::Int2 boardSize) {
    controller = c;
    size = boardSize;
    wx::Rect area = PlayAreaLocal();
    float cw = area.width / static_cast<float>(size.x);
    float ch = area.height / static_cast<float>(size.y);
    if (wx::GameObject* h = linesParentH.get()) {
        for (int i = 0; i < h->transform().childCount(); ++i) {
            wx::Transform* line = h->transform().GetChild(i);
            line->localPosition.y = area.y + ch * static_cast<float>(i);
        }
    }
    if (wx::GameObject* v = linesParentV.get()) {
        for (int i = 0; i < v->transform().childCount(); ++i) {
            wx::Transform* line = v->transform().GetChild(i);
            line->localPosition.x = area.x + cw * static_cast<float>(i);
        }
    }
    cells.assign(size.y, std::vector<wx::Ref<wx::GameObject>>(size.x));
    wx::GameObject* grid = gridTransform.get();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            wx::GameObject* go = wx::Instantiate(cellPrefab, grid ? grid : gameObject());
            go->name = "Cell " + std::to_string(y) + ", " + std::to_string(x);
            // y is counted down from the top edge, since row 0 is the top one. With an area from
            // -3.5 to 3.5 and cells of 0.7, cell (0, 0) lies at (-3.15, 3.15).
            go->transform().localPosition = {
                area.x + cw / 2 + cw * static_cast<float>(x),
                area.y + area.height - ch / 2 - ch * static_cast<float>(y)};
            if (auto* box = go->GetComponent<wx::BoxCollider2D>()) box->size = {cw, ch};
            if (auto* hl = go->GetComponentInChildren<wx::SpriteRenderer>(true))
                hl->size = {cw, ch};
            cells[y][x] = go;
            if (Cell* cell = go->GetComponent<Cell>()) {
                cell->x = x;
                cell->y = y;
                cell->board = this;
            }
            if (ActionOnMouse* a = go->GetComponent<ActionOnMouse>()) {
                a->x = x;
                a->y = y;
                wx::Ref<Board> self = this;
                // The callbacks outlive this loop, so they copy x and y and reach the board
                // through a Ref that is checked at the press. Mind the order: the cells store x
                // first, the handlers take y first.
                a->actionDown = [self, x, y] {
                    if (Board* b = self.get()) b->CellDown(y, x);
                };
                a->actionUp = [self, x, y] {
                    if (Board* b = self.get()) b->CellUp(y, x);
                };
            }
        }
    }
    // The cells are in the board's own units; so is the cell size kept here, as the ships'
    // and marks' offsets are.
    cellSize = {cw, ch};
    if (Coordinates* h = coordinatesHorizontal.get()) h->inited = true;
    if (Coordinates* v = coordinatesVertical.get()) v->inited = true;
}

// Repeats the formula of Init, so ships and marks land on the cell centres; change both together.
// Needs the cellSize that Init stores.
wx::Vec2 Board::GetCellLocalPosition(int x, int y) const {
    wx::Rect area = PlayAreaLocal();
    return {area.x + cellSize.x / 2 + cellSize.x * static_cast<float>(x),
            area.y + area.height - cellSize.y / 2 - cellSize.y * static_cast<float>(y)};
}

wx::Vec2 Board::GetCellPosition(int x, int y) const {
    return transform().TransformPoint(GetCellLocalPosition(x, y));
}

// Coordinates off the board are ignored. The cell object stays; Open reads the same collider.
void Board::Clear(int x, int y) {
    if (y < 0 || y >= static_cast<int>(cells.size()) || x < 0 ||
        x >= static_cast<int>(cells[y].size()))
        return;
    if (wx::GameObject* go = cells[y][x].get())
        if (auto* col = go->GetComponent<wx::Collider2D>()) col->SetEnabled(false);
}

void Board::ClearAll() {
    for (int y = 0; y < static_cast<int>(cells.size()); ++y)
        for (int x = 0; x < static_cast<int>(cells[y].size()); ++x) Clear(x, y);
}

// Closes the cells that hold 0 and leaves the others as they are.
void Board::Clear(const Grid& grid) {
    for (int y = 0; y < static_cast<int>(grid.size()); ++y)
        for (int x = 0; x < static_cast<int>(grid[y].size()); ++x)
            if (grid[y][x] == 0) Clear(x, y);
}

bool Board::Open(int x, int y) const {
    if (y < 0 || y >= static_cast<int>(cells.size()) || x < 0 ||
        x >= static_cast<int>(cells[y].size()))
        return false;
    wx::GameObject* go = cells[y][x].get();
    auto* col = go ? go->GetComponent<wx::Collider2D>() : nullptr;
    return col && col->enabled();
}

// BoardUp compares lastBoard with the board of the release, so a shot is dropped when the press
// began on another board.
void Board::CellDown(int y, int x) {
    if (Controller* c = controller.get()) {
        c->lastY = y;
        c->lastX = x;
        c->lastBoard = this;
    }
}

void Board::CellUp(int y, int x) {
    if (Controller* c = controller.get()) c->BoardUp(this, y, x);
}

void Board::Play(const std::string& state) {
    if (Motion* m = animator.get()) m->Play(state);
}

void Board::Destroy() {
    wx::Destroy(gameObject());
}

void Board::Inspect(wx::Inspector& ins) const {
    ins.Field("columns", size.x);
    ins.Field("rows", size.y);
    ins.Field("cellWidth", cellSize.x);
    ins.Field("cellHeight", cellSize.y);
}

}  // namespace Battleships
