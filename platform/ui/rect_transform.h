#pragma once
// A rectangle laid out inside its parent's: anchors (fractions of the parent), a pivot, a size
// and a position from the anchors, in canvas units (reference pixels), y-up.
#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    // The rectangle in the object's own space (pivot at the origin), after the last layout.
    Rect rect() const { return rect_; }
    Vec2 size() const { return {rect_.width, rect_.height}; }
    // Fixed-size rectangle at a point of the parent (anchors together).
    void Set(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
    // Stretched between two anchor points with margins (left, bottom, right, top).
    void Stretch(Vec2 aMin = {0, 0}, Vec2 aMax = {1, 1}, float left = 0, float bottom = 0,
                 float right = 0, float top = 0);
    void SetSizeWithCurrentAnchors(Vec2 size);

    // Lays this rectangle out in `parentRect` (the parent's own space) and writes the
    // transform's local position. A position set straight on the transform since the last
    // layout is taken over as the new anchored position, so both ways of moving work.
    void Layout(const Rect& parentRect);

    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    Rect rect_{-50, -50, 100, 100};
    Vec2 anchorRef_{0, 0};
    Vec2 written_{0, 0};
    bool laidOut_ = false;
};

}  // namespace wx
