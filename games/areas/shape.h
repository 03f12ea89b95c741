#pragma once
// One closed shape of a line picture, as the picture files describe it: an SVG path made of
// straight lines and curves (M, L, H, V, Q, C, Z, in either case), a circle, an ellipse or a
// rounded rectangle, on the picture's canvas (SVG units, y down). It keeps the SVG element that
// draws it and its outline flattened to a polygon, which is what taps are tested against.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace Areas {

struct Shape {
    // The element without any style: `<path d="..."/>`, `<circle .../>` ...
    std::string element;
    // Canvas units, y down; the first point is not repeated at the end.
    std::vector<wx::Vec2> outline;

    // Reads the shape keys of one entry ("path", "circle", "ellipse" or "rect"). On failure
    // `error` says why.
    static std::optional<Shape> FromJson(const nlohmann::json& entry, std::string& error);
    // The path subset above; one outline only.
    static std::optional<Shape> FromPath(const std::string& d, std::string& error);
    static Shape Circle(float cx, float cy, float r);
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    static Shape RoundedRect(float x, float y, float w, float h, float r);

    // Even-odd test against the outline.
    bool Contains(wx::Vec2 p) const;
    // Bounds of the outline (x, y the smallest corner).
    wx::Rect Bounds() const;
    // Distance from `p` to the nearest edge of the outline. Once an edge nearer than
    // `enough` is found its distance is given at once: a caller that only asks whether a point
    // beats `enough` needs no more.
    float EdgeDistance(wx::Vec2 p, float enough = 0) const;
};

}  // namespace Areas
