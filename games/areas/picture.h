#pragma once
// A line picture of separate areas, as read from its file under games/areas/assets/pictures/:
// its palette, its areas (each a closed shape with the palette index of its right colour) and
// the details drawn over them (eyes, whiskers) that take no paint. The canvas is
// `kCanvas` x `kCanvas` SVG units, y down; areas listed later lie over earlier ones.
//
// From the same shapes come the three kinds of art the game draws: each area alone in white
// (tinted with the paint), the ink lines over all of them, and the coloured reference.
#include <optional>
#include <string>
#include <vector>

#include "games/areas/shape.h"
#include "platform/math.h"

namespace Areas {

struct Picture {
    static constexpr float kCanvas = 500;
    // Buttons on screen: a palette holds at most this many colours.
    static constexpr int kMaxColors = 8;

    struct Area {
        std::string name;
        int color = 0;  // index into `colors`
        Shape shape;
        // Where a finger paints it, as `TapPoint` found it when the picture was read.
        wx::Vec2 tap;
    };
    struct Detail {
        Shape shape;
        std::string fill;  // "#rrggbb", "ink" or "none"
        bool line = true;  // drawn with an ink outline
    };

    std::string name;
    std::vector<std::string> colors;  // "#rrggbb", in button order
    std::vector<Area> areas;
    std::vector<Detail> details;

    // Reads and checks a picture file (a path under the resource roots). A missing or broken
    // file logs a line naming it and gives nothing.
    static std::optional<Picture> Load(const std::string& path);
    // The same from the file's text; `error` says what is wrong.
    static std::optional<Picture> Parse(const std::string& text, std::string& error);

    wx::Color ColorOf(int index) const;

    // Area `i` alone, filled white, cut to its own bounds (`AreaBounds`).
    std::string AreaSvg(int i) const;
    wx::Rect AreaBounds(int i) const;
    // The ink outline of area `i` alone, on the same bounds: drawn just over its fill, so an
    // area lying over it hides it as a sheet of paper would.
    std::string AreaLineSvg(int i) const;
    // The details (eyes, window bars) over everything, cut to their own bounds (`DetailBounds`;
    // empty when there are none).
    std::string DetailSvg() const;
    wx::Rect DetailBounds() const;
    // Every area in its right colour, with the lines: what the child copies.
    std::string ReferenceSvg() const;
    // A canvas point well inside area `i` and clear of the areas that lie over it: where a
    // finger paints it (and the reference shows its colour). False when none is left visible.
    bool TapPoint(int i, wx::Vec2& out) const;
};

}  // namespace Areas
