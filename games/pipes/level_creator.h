#pragma once
// A layout tool for the pipes' scene: while `applyAlways` is set, or once after `applyChanges`
// is set, it fills the grid with random pieces and draws the grid lines between the cells, so
// an author can see the board's proportions. The game itself never draws lines.
#include <vector>

#include "platform/object.h"

namespace wx {
class SpriteRenderer;
}

namespace Pipes {

class LevelCreator : public wx::Component {
public:
    int width = 4;
    int height = 4;
    wx::Ref<wx::GameObject> piecesParent;
    wx::Ref<wx::SpriteRenderer> frameRenderer;
    std::vector<wx::Template> piecePrefabs;
    float verticalLineSize = 1;
    float horizontalLineSize = 1;
    wx::Ref<wx::GameObject> verticalLinesParent;
    wx::Ref<wx::GameObject> horizontalLinesParent;
    wx::Template linePrefab;
    bool applyAlways = false;
    bool applyChanges = false;

    void Update() override;
    // Rebuilds the pieces and the lines now.
    void Apply();
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Pipes
