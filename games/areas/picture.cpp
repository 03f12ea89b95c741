/*
 * Reads a line picture from JSON into a checked palette, areas and details, and writes SVG text
 * for the art from the same shapes. Load fetches the text and Parse builds the picture, returning
 * nothing at the first fault it finds. Parse ends by asking TapPoint for a spot in each area,
 * which needs the full lists of areas and details. The SVG methods then work from the finished
 * lists, where the order decides what lies on top.
 */
#include "games/areas/picture.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources.h"

namespace Areas {

namespace {

constexpr const char* kInk = "#3b2e4a";
// Line weights of the style sheet, in canvas units (the picture is drawn a little under its
// canvas size, so these come out at about 5 and 3 screen pixels).
constexpr float kLine = 5.5f;
constexpr float kFineLine = 3.5f;
// Room around an area's own picture, so that its outline is not cut off.
constexpr float kMargin = kLine;

bool IsHexColor(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c) != 0; });
}

std::string Canvas(const std::string& body, const std::string& viewBox, float w, float h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" viewBox=\"" + viewBox + "\">" + body + "</svg>";
}

std::string ViewBox(wx::Rect b) {
    return std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.width) + " " +
           std::to_string(b.height);
}

// The view box repeats the value of kCanvas as text, so the two must change together.
std::string WholeCanvas(const std::string& body) {
    float c = Picture::kCanvas;
    return Canvas(body, "0 0 500 500", c, c);
}

std::string Outline(const Shape& s) {
    return "<g fill=\"none\" stroke=\"" + std::string(kInk) + "\" stroke-width=\"" +
           std::to_string(kLine) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">" +
           s.element + "</g>";
}

std::string Details(const Picture& p) {
    std::string out;
    for (const auto& d : p.details) {
        std::string fill = d.fill == "ink" ? kInk : d.fill;
        out += "<g fill=\"" + fill + "\"";
        if (d.line)
            out += " stroke=\"" + std::string(kInk) + "\" stroke-width=\"" +
                   std::to_string(kFineLine) +
                   "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
        out += ">" + d.shape.element + "</g>";
    }
    return out;
}

}  // namespace

std::optional<Picture> Picture::Load(const std::string& path) {
    bool ok = false;
    std::string text = wx::Resources::ReadText(path, &ok);
    if (!ok) {
        wx::Debug::LogError("Areas: cannot read the picture " + path);
        return std::nullopt;
    }
    std::string error;
    std::optional<Picture> p = Parse(text, error);
    if (!p) wx::Debug::LogError("Areas: the picture " + path + " is skipped: " + error);
    return p;
}

std::optional<Picture> Picture::Parse(const std::string& text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Picture p;
    p.name = j.value("name", std::string());
    auto colors = j.find("colors");
    if (colors == j.end() || !colors->is_array() || colors->empty() ||
        colors->size() > static_cast<size_t>(kMaxColors)) {
        error = "\"colors\" must list 1 to " + std::to_string(kMaxColors) + " colours";
        return std::nullopt;
    }
    for (const auto& c : *colors) {
        if (!c.is_string() || !IsHexColor(c.get<std::string>())) {
            error = "a colour is not \"#rrggbb\"";
            return std::nullopt;
        }
        p.colors.push_back(c.get<std::string>());
    }
    auto areas = j.find("areas");
    if (areas == j.end() || !areas->is_array() || areas->empty()) {
        error = "\"areas\" must list one area at least";
        return std::nullopt;
    }
    for (const auto& a : *areas) {
        Area area;
        area.name = a.is_object() ? a.value("name", std::string()) : std::string();
        auto color = a.is_object() ? a.find("color") : a.end();
        if (color == a.end() || !color->is_number_integer() || color->get<int>() < 0 ||
            color->get<int>() >= static_cast<int>(p.colors.size())) {
            error = "area \"" + area.name + "\" needs a \"color\" index into \"colors\"";
            return std::nullopt;
        }
        area.color = color->get<int>();
        std::optional<Shape> s = Shape::FromJson(a, error);
        if (!s) {
            error = "area \"" + area.name + "\": " + error;
            return std::nullopt;
        }
        // FromPath accepts two points, enough for a detail's stroke, but an area needs three to
        // enclose anything a finger can hit.
        if (s->outline.size() < 3) {
            error = "area \"" + area.name + "\" is not a closed shape";
            return std::nullopt;
        }
        area.shape = std::move(*s);
        p.areas.push_back(std::move(area));
    }
    if (auto details = j.find("details"); details != j.end()) {
        if (!details->is_array()) {
            error = "\"details\" must be a list";
            return std::nullopt;
        }
        for (const auto& d : *details) {
            // FromJson refuses anything but an object, and the value() calls below rely on that,
            // since they throw on other types.
            std::optional<Shape> s = Shape::FromJson(d, error);
            if (!s) {
                error = "a detail: " + error;
                return std::nullopt;
            }
            Detail detail;
            detail.shape = std::move(*s);
            detail.fill = d.value("fill", std::string("none"));
            if (detail.fill != "none" && detail.fill != "ink" && !IsHexColor(detail.fill)) {
                error = "a detail's \"fill\" must be \"none\", \"ink\" or \"#rrggbb\"";
                return std::nullopt;
            }
            detail.line = d.value("line", true);
            p.details.push_back(std::move(detail));
        }
    }
    // Done once the lists are complete: a tap point depends on the areas that come later and on
    // the details, which were not read yet when the area was.
    for (size_t i = 0; i < p.areas.size(); ++i) {
        wx::Vec2& tap = p.areas[i].tap;
        if (!p.TapPoint(static_cast<int>(i), tap)) {
            error = "area \"" + p.areas[i].name + "\" is hidden by the areas over it";
            return std::nullopt;
        }
    }
    return p;
}

wx::Color Picture::ColorOf(int index) const {
    if (index < 0 || index >= static_cast<int>(colors.size())) return wx::Color::White();
    return wx::Color::Hex(colors[index].c_str());
}

// Half of the outline's width falls outside the shape, and a margin of a full width leaves room
// for it. A shape from x 100 with width 50 gives x 94.5 and width 61. The fill and the line art
// both use these bounds, so they line up.
wx::Rect Picture::AreaBounds(int i) const {
    wx::Rect b = areas.at(i).shape.Bounds();
    return {b.x - kMargin, b.y - kMargin, b.width + 2 * kMargin, b.height + 2 * kMargin};
}

std::string Picture::AreaSvg(int i) const {
    wx::Rect b = AreaBounds(i);
    return Canvas("<g fill=\"#ffffff\">" + areas.at(i).shape.element + "</g>", ViewBox(b), b.width,
                  b.height);
}

std::string Picture::AreaLineSvg(int i) const {
    wx::Rect b = AreaBounds(i);
    return Canvas(Outline(areas.at(i).shape), ViewBox(b), b.width, b.height);
}

wx::Rect Picture::DetailBounds() const {
    if (details.empty()) return {};
    wx::Rect b = details.front().shape.Bounds();
    for (const auto& d : details) {
        wx::Rect r = d.shape.Bounds();
        // The far edges are taken first, because they depend on the corner that the next lines
        // move. Joining x 10, width 20 with x 5, width 10 gives x1 = 30, then x = 5 and width 25.
        float x1 = std::max(b.xMax(), r.xMax()), y1 = std::max(b.yMax(), r.yMax());
        b.x = std::min(b.x, r.x);
        b.y = std::min(b.y, r.y);
        b.width = x1 - b.x;
        b.height = y1 - b.y;
    }
    return {b.x - kMargin, b.y - kMargin, b.width + 2 * kMargin, b.height + 2 * kMargin};
}

std::string Picture::DetailSvg() const {
    wx::Rect b = DetailBounds();
    return Canvas(Details(*this), ViewBox(b), b.width, b.height);
}

std::string Picture::ReferenceSvg() const {
    std::string body;
    // Each outline directly follows its own fill, so a later area covers the lines of an earlier
    // one as well as its fill.
    for (const auto& a : areas)
        body +=
            "<g fill=\"" + colors[a.color] + "\">" + a.shape.element + "</g>" + Outline(a.shape);
    return WholeCanvas(body + Details(*this));
}

// Tries a grid of 41 by 41 points over the area's bounds and keeps the one with the greatest
// clearance: the distance to the nearest edge among its own outline, the areas above and the
// details. Points outside the area or covered by something drop out. `out` can be written even
// when the result is false, so check the result first.
bool Picture::TapPoint(int i, wx::Vec2& out) const {
    const Shape& own = areas.at(i).shape;
    wx::Rect b = own.Bounds();
    // A shape whose bounds lie farther from the point than the room found so far can neither
    // hold the point nor come nearer: most of a picture's shapes, for most points, skipped
    // without walking their outlines (a picture is read while the game opens).
    std::vector<wx::Rect> overBounds, detailBounds;
    for (size_t k = i + 1; k < areas.size(); ++k) overBounds.push_back(areas[k].shape.Bounds());
    for (const Detail& d : details) detailBounds.push_back(d.shape.Bounds());
    // Compares squared distances; the gap is zero on an axis where the point lies within the
    // rectangle's span. With x from 10 to 20 and a point level with it at x 25, dx is 5; against a
    // clearance of 4, 25 > 16 and the shape is skipped.
    auto farther = [](const wx::Rect& r, wx::Vec2 p, float than) {
        const float dx = std::max({r.x - p.x, 0.0f, p.x - r.xMax()});
        const float dy = std::max({r.y - p.y, 0.0f, p.y - r.yMax()});
        return dx * dx + dy * dy > than * than;
    };
    // The visible point farthest from every edge around it, on a grid fine enough for the
    // smallest areas (an eye, a wheel's hub).
    constexpr int kSteps = 40;
    float best = 0;
    for (int gx = 0; gx <= kSteps; ++gx) {
        for (int gy = 0; gy <= kSteps; ++gy) {
            wx::Vec2 p{b.x + b.width * gx / kSteps, b.y + b.height * gy / kSteps};
            if (!own.Contains(p)) continue;
            // Passing `best` lets the walk stop at the first edge that near. The value may then
            // not be the smallest, but it is no more than `best`, so the point has lost and the
            // loops below are not entered.
            float clearance = own.EdgeDistance(p, best);
            for (size_t k = i + 1; k < areas.size() && clearance > best; ++k) {
                // overBounds starts at the area after i, so area k sits at k - i - 1.
                if (farther(overBounds[k - i - 1], p, clearance)) continue;
                const Shape& over = areas[k].shape;
                if (over.Contains(p)) {
                    clearance = 0;
                    break;
                }
                clearance = std::min(clearance, over.EdgeDistance(p, best));
            }
            for (size_t k = 0; k < details.size() && clearance > best; ++k) {
                if (farther(detailBounds[k], p, clearance)) continue;
                // A detail drawn on top (an eye, a window's bars) hides the paint under it too.
                const Detail& d = details[k];
                // An unfilled detail hides nothing, yet its line still limits the clearance, so
                // the point keeps away from a whisker too.
                if (d.fill != "none" && d.shape.Contains(p))
                    clearance = 0;
                else
                    clearance = std::min(clearance, d.shape.EdgeDistance(p, best));
            }
            if (clearance > best) {
                best = clearance;
                out = p;
            }
        }
    }
    // Less than a line's width of room is not a place a finger can aim at.
    return best > kLine;
}

}  // namespace Areas
