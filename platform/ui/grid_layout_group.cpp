/*
 * Works out how many columns and rows the children need, then gives each child one cell. SetLayout
 * turns the constraint into a count per axis, trims it to the children present, aligns the
 * resulting block through StartOffset and places each child by its index. PreferredSize moves
 * nothing and makes its own estimate of the columns when the grid is flexible.
 */
#include "platform/ui/grid_layout_group.h"

#include <climits>
#include <cmath>

#include "platform/inspector.h"
#include "platform/ui/rect_transform.h"

namespace wx {

// One gap is added to the space because n cells have only n - 1 gaps: space 320, cell 100, gap 10
// and no padding give 330 / 110 = 3. The 0.001 keeps rounding error from losing a cell that fits
// exactly. INT_MAX stands for no limit, when a cell and its gap take no room.
int GridLayoutGroup::FlexibleCount(float space, float cell, float gap, float pad) const {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
}

void GridLayoutGroup::SetLayout(const Rect& rect) {
    std::vector<RectTransform*> kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int count = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        cellsX = FlexibleCount(rect.width, cellSize.x, spacing.x, padding.horizontal());
        cellsY = FlexibleCount(rect.height, cellSize.y, spacing.y, padding.vertical());
    }
    // Relies on the order of Corner: an odd value is a right corner, and 2 or more is a lower one.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    auto lines = [n](int per) { return static_cast<int>(std::ceil(n / static_cast<double>(per))); };
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // This also brings an INT_MAX count down to the number of children. The early return for n
        // == 0 keeps the upper bounds at 1 or more, as std::clamp requires.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, lines(perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, lines(perMain));
    }
    Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                  actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vec2 start{StartOffset(rect, 0, required.x), StartOffset(rect, 1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors inside the used block, so with 3 columns in use column 0 becomes column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*kids[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(*kids[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

Vec2 GridLayoutGroup::PreferredSize(const Rect& rect) const {
    int n = static_cast<int>(LayoutChildren().size());
    int count = std::max(1, constraintCount);
    auto up = [](int a, int b) { return (a + b - 1) / b; };
    int cols, rows;
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = up(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = up(n, count);
    } else {
        // The columns aim at a square, 7 children giving 3, while the rows follow from the current
        // width: 7 children at 4 to a row give 2. INT_MAX is handled apart because the sum in `up`
        // would overflow.
        cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
        int fit = FlexibleCount(rect.width, cellSize.x, spacing.x, padding.horizontal());
        rows = fit == INT_MAX ? 1 : up(n, fit);
    }
    // Each cell is counted with a gap, so the one after the last is taken off: 3 columns of 100
    // with gap 10 give 330 - 10 = 320.
    return {padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x,
            padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y};
}

void GridLayoutGroup::Inspect(Inspector& ins) const {
    ins.Field("cellWidth", cellSize.x);
    ins.Field("cellHeight", cellSize.y);
    ins.Field("constraintCount", constraintCount);
}

std::unique_ptr<Component> GridLayoutGroup::Clone() const {
    auto c = std::make_unique<GridLayoutGroup>();
    c->padding = padding;
    c->childAlignment = childAlignment;
    c->cellSize = cellSize;
    c->spacing = spacing;
    c->startCorner = startCorner;
    c->startAxis = startAxis;
    c->constraint = constraint;
    c->constraintCount = constraintCount;
    return c;
}

}  // namespace wx
