#pragma once
// Clips its subtree, drawing and pointer hits alike, to its own rectangle.
#include "platform/object.h"

namespace wx {

class RectMask2D : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(); }
};

}  // namespace wx
