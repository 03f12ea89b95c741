/*
 * Rebuilds a grid's inner lines and cells from prefabs under three parent objects. Update decides
 * when to rebuild; Apply empties the parents, takes one cell size from the frame, centres each
 * parent and fills it with evenly spaced children. A parent that is not set simply loses its part
 * of the grid.
 */
#include "games/flow/level_creator.h"

#include <vector>

#include "games/flow/cell.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Flow {

namespace {

void DestroyChildren(wx::GameObject* parent) {
    if (!parent) return;
    // Copied out first, so that destroying a child cannot disturb the list being walked.
    std::vector<wx::GameObject*> kids;
    for (auto& c : parent->transform().children()) kids.push_back(c.get());
    for (wx::GameObject* k : kids) wx::Destroy(k);
}

}  // namespace

float LevelCreator::CellSize() const {
    // Without a frame the width falls back to 6, so 4 columns give cells of 1.5; a `width` of zero
    // or less gives 0 instead of dividing.
    wx::SpriteRenderer* frame = frameRenderer.get();
    float w = frame ? frame->drawSize().x * frame->transform().localScale.x : 6.0f;
    return width > 0 ? w / static_cast<float>(width) : 0;
}

void LevelCreator::Update() {
    if (applyAlways || applyChanges) {
        applyChanges = false;
        Apply();
    }
}

void LevelCreator::Apply() {
    wx::GameObject* linesH = horizontalLinesParent.get();
    wx::GameObject* linesV = verticalLinesParent.get();
    wx::GameObject* cells = cellsParent.get();
    DestroyChildren(linesH);
    DestroyChildren(linesV);
    DestroyChildren(cells);
    float b = CellSize();
    // Halves, not whole divisions: a grid of odd size is centred in its frame as well.
    float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // With 4 columns and cells of 1.5, the standing lines start at -1.5 and fall at -1.5, 0 and
    // 1.5, while cell centres run from -2.25 to 2.25.
    if (linesH) linesH->transform().localPosition = {0, -b * (fh / 2 - 1)};
    if (linesV) linesV->transform().localPosition = {-b * (fw / 2 - 1), 0};
    if (cells) cells->transform().localPosition = {-b * (fw - 1) / 2, -b * (fh - 1) / 2};
    for (int i = 0; linesV && i < width - 1; ++i) {
        wx::GameObject* line = wx::Instantiate(standingLinePrefab, linesV);
        line->name = "Vertical " + std::to_string(i);
        line->transform().localPosition = {b * static_cast<float>(i), 0};
        // The length is `verticalLineSize` as set, so it does not follow the frame or `height`.
        line->transform().localScale = {2, verticalLineSize};
    }
    for (int i = 0; linesH && i < height - 1; ++i) {
        wx::GameObject* line = wx::Instantiate(linePrefab, linesH);
        line->name = "Horizontal " + std::to_string(i);
        line->transform().localPosition = {0, b * static_cast<float>(i)};
        line->transform().localScale = {horizontalLineSize, 2};
    }
    if (!cells) return;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            wx::GameObject* go = wx::Instantiate(cellPrefab, cells);
            go->name = "Cell " + std::to_string(col) + "," + std::to_string(row);
            go->transform().localPosition = {b * static_cast<float>(col),
                                             b * static_cast<float>(row)};
            go->transform().localScale = {b, b};
            // Column and row become the cell's grid coordinates, counted from 0.
            if (Cell* c = go->GetComponent<Cell>()) {
                c->x = col;
                c->y = row;
            }
        }
    }
}

void LevelCreator::Inspect(wx::Inspector& ins) const {
    ins.Field("width", width);
    ins.Field("height", height);
}

}  // namespace Flow
