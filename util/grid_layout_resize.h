#pragma once
// Keeps a grid's cells in the design's shape while their width follows the container, and
// optionally grows the container to hold every child.
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class GridLayoutGroup;
class RectTransform;
}  // namespace wx

class GridLayoutResize : public wx::Component {
public:
    int rows = 1;
    int cols = 1;
    bool resizeWidthChildren = false;
    bool vertical = false;
    bool horizontal = false;
    bool finished = false;
    wx::Ref<wx::RectTransform> rt;
    wx::Ref<wx::GridLayoutGroup> layout;
    wx::Vec2 cellSize{100, 100};  // the cell shape of the design

    void Awake() override;
    // Sizes the cells now and again, once the canvas has its new size, whenever the window
    // changes shape.
    void Start() override;
    void UpdateSize();

private:
    float ra_ = 1;
};
