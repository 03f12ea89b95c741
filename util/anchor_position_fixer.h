#pragma once
// Puts a UI rectangle back on a remembered anchored position when it starts.
#include "platform/math.h"
#include "platform/object.h"

class AnchorPositionFixer : public wx::Component {
public:
    wx::Vec2 anchoredPosition{0, 0};

    void Start() override;
    // Remembers where the rectangle is now, and returns it.
    wx::Vec2 UpdatePosition();
};
