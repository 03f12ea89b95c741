#pragma once
// A letter to trace, as the letter files under games/tracing/assets/letters/ describe it: its
// strokes in writing order and direction, each a run of straight lines and arcs on a canvas 100
// units high (y down). From it come the guide pointers along the strokes, the drawn letter and
// the shape a finger must stay on.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace Tracing {

enum class PointerType;

struct LetterShape {
    static constexpr float kHeight = 100;
    // Drawn width of a stroke, and how far beside its middle line a finger may stray.
    static constexpr float kStrokeWidth = 18;
    static constexpr float kReach = 17;
    // Guide pointers are about this far apart along a stroke (and sit at every corner).
    static constexpr float kSpacing = 24;

    struct Guide {
        wx::Vec2 position;  // canvas units
        PointerType type;
    };

    std::string name;
    float width = 0;
    // Each stroke as corner-to-corner pieces; a piece is a polyline (an arc is sampled).
    std::vector<std::vector<std::vector<wx::Vec2>>> strokes;

    // Reads every letter of a letter file (a path under the resource roots); a broken letter
    // is logged by name and left out, a broken file gives none.
    static std::vector<LetterShape> LoadAll(const std::string& path);
    static std::optional<LetterShape> Parse(const nlohmann::json& entry, std::string& error);

    // The pointers in tracing order: per stroke a start, the continues, an end.
    std::vector<Guide> Guides() const;
    // The letter drawn as a wide rounded band with an ink rim and a dotted middle line.
    std::string Svg() const;
    // The area a finger may move in: one rounded outline around each straight step of the
    // strokes (canvas units).
    std::vector<std::vector<wx::Vec2>> ReachOutlines() const;
    // The canvas the drawing covers (x, y the smallest corner): the letter's box of `width` by
    // 100 and whatever a stroke reaches beyond it, with the band round it.
    wx::Rect Bounds() const;
};

}  // namespace Tracing
