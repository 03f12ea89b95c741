/*
 * Turns letters described in JSON into strokes and derives from them what the tracing board needs.
 * Parse breaks each stroke into pieces, which are polylines with arcs flattened into short
 * segments, and LoadAll collects the entries that parse. Guides places the pointers along the
 * pieces, Svg draws the letter inside Bounds, and ReachOutlines gives the area round the strokes.
 * These readers take the first point of a stroke without checking, relying on Parse to refuse a
 * stroke with no pieces.
 */
#include "games/tracing/letter_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "games/tracing/pointer_type.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Tracing {

namespace {

constexpr const char* kInk = "#3b2e4a";
// An arc gets its share of these: a quarter turn has 16 segments.
constexpr int kArcStepsPerTurn = 64;

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

float Length(const std::vector<wx::Vec2>& line) {
    float l = 0;
    for (size_t i = 1; i < line.size(); ++i) l += wx::Vec2::Distance(line[i - 1], line[i]);
    return l;
}

// The point `at` units along a polyline.
wx::Vec2 Along(const std::vector<wx::Vec2>& line, float at) {
    // Each segment passed is taken off the distance. On segments of 3 and 4 units, 5 along leaves
    // 2 in the second, its middle. Segments of no length are skipped to avoid dividing by zero,
    // and a distance past the end, even by rounding, gives the last point.
    for (size_t i = 1; i < line.size(); ++i) {
        float d = wx::Vec2::Distance(line[i - 1], line[i]);
        if (at <= d && d > 0) return line[i - 1] + (line[i] - line[i - 1]) * (at / d);
        at -= d;
    }
    return line.back();
}

bool Finite(const nlohmann::json& v) {
    // The type is tested first because get would throw on a string or a list.
    return v.is_number() && std::isfinite(v.get<double>());
}

}  // namespace

// Reads one letter, all or nothing: the first bad stroke or item gives no shape and puts the
// reason in `error`.
std::optional<LetterShape> LetterShape::Parse(const nlohmann::json& e, std::string& error) {
    if (!e.is_object()) {
        error = "a letter must be an object";
        return std::nullopt;
    }
    LetterShape s;
    s.name = e.value("name", std::string());
    auto width = e.find("width");
    if (s.name.empty() || width == e.end() || !Finite(*width) || width->get<float>() <= 0) {
        error = "a letter needs a \"name\" and a \"width\" above 0";
        return std::nullopt;
    }
    s.width = width->get<float>();
    auto strokes = e.find("strokes");
    if (strokes == e.end() || !strokes->is_array() || strokes->empty()) {
        error = "\"strokes\" must list one stroke at least";
        return std::nullopt;
    }
    for (const auto& stroke : *strokes) {
        if (!stroke.is_array()) {
            error = "a stroke must be a list";
            return std::nullopt;
        }
        std::vector<std::vector<wx::Vec2>> pieces;
        bool haveCur = false;
        // Where the pen stands after the last item; it means nothing until haveCur is set.
        wx::Vec2 cur;
        for (const auto& item : stroke) {
            if (item.is_array() && item.size() == 2 && Finite(item[0]) && Finite(item[1])) {
                wx::Vec2 p{item[0].get<float>(), item[1].get<float>()};
                // The first point only puts the pen down, and a repeated point adds nothing. [0,
                // 0], [10, 0], [10, 20] make two pieces, so the corner is a piece end and Guides
                // puts a pointer on it.
                if (haveCur && wx::Vec2::Distance(cur, p) > 0) pieces.push_back({cur, p});
                cur = p;
                haveCur = true;
                continue;
            }
            auto arc = item.is_object() ? item.find("arc") : item.end();
            if (arc != item.end() && arc->is_array() && arc->size() == 6 &&
                std::all_of(arc->begin(), arc->end(), Finite)) {
                float cx = (*arc)[0], cy = (*arc)[1], rx = (*arc)[2], ry = (*arc)[3];
                float a0 = (*arc)[4], a1 = (*arc)[5];
                // The sweep may run either way, so its size sets the count: 270 degrees give 48
                // steps and 49 points. Two steps are the least, however short the arc.
                int steps = std::max(
                    2, static_cast<int>(std::ceil(std::fabs(a1 - a0) / 360 * kArcStepsPerTurn)));
                std::vector<wx::Vec2> piece;
                for (int k = 0; k <= steps; ++k) {
                    float a = (a0 + (a1 - a0) * k / steps) * wx::kDeg2Rad;
                    piece.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
                }
                // The pen is joined to the arc by a straight piece only over a gap of more than
                // half a unit. Guides gives even the shortest piece a pointer, so a tiny join
                // would put two almost on top of each other.
                if (haveCur && wx::Vec2::Distance(cur, piece.front()) > 0.5f)
                    pieces.push_back({cur, piece.front()});
                // Must be read before the piece is moved away below.
                cur = piece.back();
                haveCur = true;
                pieces.push_back(std::move(piece));
                continue;
            }
            error = "letter \"" + s.name + "\": a stroke item is neither [x, y] nor {\"arc\": " +
                    "[cx, cy, rx, ry, from, to]}";
            return std::nullopt;
        }
        // A single point leaves no piece, and Guides and Svg need a first one to start from.
        if (pieces.empty()) {
            error = "letter \"" + s.name + "\": a stroke needs two points at least";
            return std::nullopt;
        }
        s.strokes.push_back(std::move(pieces));
    }
    return s;
}

std::vector<LetterShape> LetterShape::LoadAll(const std::string& path) {
    std::vector<LetterShape> out;
    bool ok = false;
    std::string text = wx::Resources::ReadText(path, &ok);
    // With exceptions off, malformed text gives a discarded value, which the test below catches
    // along with a file that could not be read.
    nlohmann::json j = ok ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    auto letters = j.is_object() ? j.find("letters") : j.end();
    if (!ok || j.is_discarded() || letters == j.end() || !letters->is_array()) {
        wx::Debug::LogError("Tracing: cannot read the letters of " + path);
        return out;
    }
    // A bad entry is logged and left out; the others still load in file order.
    for (const auto& entry : *letters) {
        std::string error;
        std::optional<LetterShape> s = Parse(entry, error);
        if (s)
            out.push_back(std::move(*s));
        else
            wx::Debug::LogError("Tracing: a letter of " + path + " is skipped: " + error);
    }
    return out;
}

// Lists the pointers of all strokes in tracing order. Only the start of a stroke is added by
// itself; each piece then adds the ends of its sections, so a joint between pieces gets one
// pointer, not two.
std::vector<LetterShape::Guide> LetterShape::Guides() const {
    std::vector<Guide> out;
    for (const auto& stroke : strokes) {
        out.push_back({stroke.front().front(), PointerType::StartPointer});
        for (const auto& piece : stroke) {
            float len = Length(piece);
            // Rounded to the nearest whole number of equal sections: a piece 2.6 spacings long
            // gets 3, each a little shorter than the spacing.
            int sections = std::max(1, static_cast<int>(std::lround(len / kSpacing)));
            for (int k = 1; k <= sections; ++k)
                out.push_back({Along(piece, len * k / sections), PointerType::ContinuePointer});
        }
        // The last pointer placed closes the stroke. Two pieces of one section each give start,
        // continue, end.
        out.back().type = PointerType::EndPointer;
    }
    return out;
}

wx::Rect LetterShape::Bounds() const {
    // The band's half width and its rim, and a little air for the rounded ends.
    float m = kStrokeWidth / 2 + 4;
    // Starts from the letter's own box, so strokes can only widen it: with a width of 60 and a
    // stroke reaching x = -5, the result is 65 wide plus the margin on both sides.
    wx::Vec2 lo{0, 0}, hi{width, kHeight};
    for (const auto& stroke : strokes)
        for (const auto& piece : stroke)
            for (const wx::Vec2& p : piece) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
    return {lo.x - m, lo.y - m, hi.x - lo.x + 2 * m, hi.y - lo.y + 2 * m};
}

std::string LetterShape::Svg() const {
    std::string d;
    for (const auto& stroke : strokes) {
        // Each stroke opens with a move, which keeps separate strokes unconnected. Later pieces
        // add lines only, leaving out their first point because the line already stands there or
        // within half a unit of it.
        d += "M " + Num(stroke.front().front().x) + " " + Num(stroke.front().front().y);
        for (const auto& piece : stroke)
            for (size_t i = 1; i < piece.size(); ++i)
                d += " L " + Num(piece[i].x) + " " + Num(piece[i].y);
        d += " ";
    }
    wx::Rect b = Bounds();
    auto band = [&](const char* color, float w, const char* extra) {
        return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"" +
               Num(w) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" + extra + "/>";
    };
    // One path is drawn three times, and the order matters: a dark band 3 units wider leaves a rim
    // of 1.5 on each side of the light one, and the guide line lies on top. Its dashes are 0.1
    // long with round caps, so they show as dots. The picture has 4 pixels to a letter unit.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(b.width * 4) +
           "\" height=\"" + Num(b.height * 4) + "\" viewBox=\"" + Num(b.x) + " " + Num(b.y) + " " +
           Num(b.width) + " " + Num(b.height) + "\">" + band(kInk, kStrokeWidth + 3, "") +
           band("#fff8ec", kStrokeWidth, "") +
           band("#ffe08a", 2.2f, " stroke-dasharray=\"0.1 5\"") + "</svg>";
}

// Gives each segment its own closed ring of 18 points, a band with round ends. Rings of
// neighbouring segments overlap at the joint, which covers the outside of a bend.
std::vector<std::vector<wx::Vec2>> LetterShape::ReachOutlines() const {
    std::vector<std::vector<wx::Vec2>> out;
    constexpr int kCap = 8;
    for (const auto& stroke : strokes) {
        for (const auto& piece : stroke) {
            for (size_t i = 1; i < piece.size(); ++i) {
                wx::Vec2 a = piece[i - 1], b = piece[i];
                // The half circles follow the segment's heading. From (0, 0) to (10, 0) the ring
                // runs from (10, -kReach) round to (10, kReach), then from (0, kReach) round to
                // (0, -kReach); the straight sides come from joining the two halves.
                float base = std::atan2(b.y - a.y, b.x - a.x);
                std::vector<wx::Vec2> ring;
                // Half a circle round each end: a rounded step, as a pen draws it.
                for (int k = 0; k <= kCap; ++k) {
                    float t = base - wx::kPi / 2 + wx::kPi * k / kCap;
                    ring.push_back(b + wx::Vec2{std::cos(t), std::sin(t)} * kReach);
                }
                for (int k = 0; k <= kCap; ++k) {
                    float t = base + wx::kPi / 2 + wx::kPi * k / kCap;
                    ring.push_back(a + wx::Vec2{std::cos(t), std::sin(t)} * kReach);
                }
                out.push_back(std::move(ring));
            }
        }
    }
    return out;
}

}  // namespace Tracing
