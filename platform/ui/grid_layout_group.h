#pragma once
// Lays the children out in a grid of equal cells, row by row or column by column from a chosen
// corner; the number of columns (or rows) is fixed or follows from the width.
#include "platform/ui/layout_group.h"

namespace wx {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(const Rect& rect) override;
    Vec2 PreferredSize(const Rect& rect) const override;
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    int FlexibleCount(float space, float cell, float gap, float pad) const;
};

}  // namespace wx
