#pragma once
// Base of the components that place their active children's rectangles. The UI layer asks the
// group on an object to lay its children out in its rectangle just before the children are laid
// out themselves, so the children's anchors, size and position are the group's to set.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/graphic.h"

namespace wx {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children in `rect` (the group's own rectangle, in its space).
    virtual void SetLayout(const Rect& rect) = 0;
    // The size the children want, given the group's current rectangle.
    virtual Vec2 PreferredSize(const Rect& rect) const = 0;

protected:
    // Active children that have a rectangle, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Where a block of `required` size starts along an axis (0 x, 1 y) measured from the
    // top-left, after padding and alignment.
    float StartOffset(const Rect& rect, int axis, float required) const;
    // Puts a child at `pos` from the group's top-left (x right, y down) with `size` on an axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

}  // namespace wx
