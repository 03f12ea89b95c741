#pragma once
// Lays out a Flow grid inside its frame: the inner grid lines and one cell per square, all
// sized from the frame's width. Dots are placed afterwards by the level author. It rebuilds
// whenever `applyChanges` is set (and clears it), or every frame while `applyAlways` is set.
#include "platform/object.h"

namespace wx {
class SpriteRenderer;
}

namespace Flow {

class LevelCreator : public wx::Component {
public:
    int width = 4;
    int height = 4;
    float verticalLineSize = 6;
    float horizontalLineSize = 6;
    wx::Ref<wx::GameObject> verticalLinesParent;
    wx::Ref<wx::GameObject> horizontalLinesParent;
    wx::Ref<wx::GameObject> cellsParent;
    wx::Ref<wx::SpriteRenderer> frameRenderer;
    // A line lying across the grid, and one standing (each of unit length along it).
    wx::Template linePrefab;
    wx::Template standingLinePrefab;
    wx::Template cellPrefab;
    bool applyAlways = false;
    bool applyChanges = false;

    // Destroys the lines and cells and builds them again.
    void Apply();
    // The side of one cell: the frame's width over `width`.
    float CellSize() const;

    void Update() override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Flow
