#pragma once
// A collider's outline as Box2D can take it: circles and convex polygons of at most eight
// corners, in the space of the body that carries them.
#include <vector>

#include "platform/math.h"

namespace wx {

class Collider2D;

struct ColliderShape {
    bool circle = false;
    Vec2 center{};
    float radius = 0;
    std::vector<Vec2> points;  // counter-clockwise, convex
};

// Pieces of `c` with its local space mapped by `toBody`. Degenerate outlines give none;
// concave ones are cut into triangles.
void BuildColliderShapes(const Collider2D& c, const Affine& toBody,
                         std::vector<ColliderShape>& out);

}  // namespace wx
