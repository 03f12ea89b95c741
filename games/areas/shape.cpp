/*
 * Builds shapes from picture entries and answers geometric questions about them. FromJson picks
 * the maker by key; each maker yields two matching forms, SVG text for drawing and a polygon for
 * Contains, Bounds and EdgeDistance. FromPath walks the path text with PathReader, flattening
 * curves as it goes, while round shapes are sampled by angle. The polygon is closed implicitly:
 * Contains and EdgeDistance join the last point to the first, so a path that returns to its start
 * has the repeated point dropped.
 */
#include "games/areas/shape.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Areas {

namespace {

// Curves become this many straight pieces; a quarter circle of the largest shapes stays within
// a fraction of a line's width of the drawn curve.
constexpr int kCurveSteps = 16;
constexpr int kRoundSteps = 64;

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Numbers and command letters of SVG path data.
class PathReader {
public:
    explicit PathReader(const std::string& d) : d_(d) {}

    void SkipSeparators() {
        while (i_ < d_.size() &&
               (std::isspace(static_cast<unsigned char>(d_[i_])) || d_[i_] == ','))
            ++i_;
    }
    bool AtEnd() {
        SkipSeparators();
        return i_ >= d_.size();
    }
    bool AtCommand() {
        SkipSeparators();
        return i_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[i_]));
    }
    // Call it only after AtCommand has returned true: it neither checks for the end nor skips
    // separators itself.
    char Command() { return d_[i_++]; }
    bool Number(float& out) {
        SkipSeparators();
        if (i_ >= d_.size()) return false;
        const char* start = d_.c_str() + i_;
        char* end = nullptr;
        // strtod stops where the number does, so "10-5" reads as 10 and then -5 without a
        // separator. It also takes "inf" and "nan", which the next line refuses.
        double v = std::strtod(start, &end);
        if (end == start || !std::isfinite(v)) return false;
        i_ += static_cast<size_t>(end - start);
        out = static_cast<float>(v);
        return true;
    }

private:
    const std::string& d_;
    size_t i_ = 0;
};

// Starts at k = 1 because p0 is the point the path has already reached; the last step, t = 1,
// lands on p1. Halfway, at k = 8, the weights are 0.25, 0.5 and 0.25.
void AddQuad(std::vector<wx::Vec2>& out, wx::Vec2 p0, wx::Vec2 c, wx::Vec2 p1) {
    for (int k = 1; k <= kCurveSteps; ++k) {
        float t = static_cast<float>(k) / kCurveSteps, u = 1 - t;
        out.push_back(p0 * (u * u) + c * (2 * u * t) + p1 * (t * t));
    }
}

void AddCubic(std::vector<wx::Vec2>& out, wx::Vec2 p0, wx::Vec2 c0, wx::Vec2 c1, wx::Vec2 p1) {
    for (int k = 1; k <= kCurveSteps; ++k) {
        float t = static_cast<float>(k) / kCurveSteps, u = 1 - t;
        out.push_back(p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) +
                      p1 * (t * t * t));
    }
}

// A missing or non-numeric entry becomes NAN, which the AllFinite checks in FromJson turn into an
// error.
float Number(const nlohmann::json& a, size_t i) {
    return a.size() > i && a[i].is_number() ? a[i].get<float>() : NAN;
}

bool AllFinite(std::initializer_list<float> v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

}  // namespace

std::optional<Shape> Shape::FromPath(const std::string& d, std::string& error) {
    PathReader r(d);
    std::vector<wx::Vec2> pts;
    wx::Vec2 cur{0, 0}, start{0, 0};
    char cmd = 0;
    bool closed = false;
    while (!r.AtEnd()) {
        // Without a new letter the last command repeats, so "L 1 2 3 4" adds two lines. Z takes no
        // numbers, so it cannot repeat that way.
        if (r.AtCommand()) {
            cmd = r.Command();
        } else if (cmd == 0 || cmd == 'Z' || cmd == 'z') {
            error = "path data must start with a command";
            return std::nullopt;
        }
        if (closed) {
            error = "an area's path holds one outline only";
            return std::nullopt;
        }
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        // Fixed for the whole command: all points of a relative curve are measured from where it
        // starts. From (10, 10), "c 0 5 5 10 10 10" ends at (20, 20).
        wx::Vec2 base = rel ? cur : wx::Vec2{0, 0};
        auto point = [&](wx::Vec2& p) {
            float x, y;
            if (!r.Number(x) || !r.Number(y)) return false;
            p = base + wx::Vec2{x, y};
            return true;
        };
        // In the cases, `continue` moves on to the next part of the path, while `break` leaves
        // only the switch and falls to the bad-numbers error below it.
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M': {
                wx::Vec2 p;
                if (!point(p)) break;
                if (!pts.empty()) {
                    error = "an area's path holds one outline only";
                    return std::nullopt;
                }
                cur = start = p;
                pts.push_back(p);
                // Pairs after a move are lines.
                cmd = rel ? 'l' : 'L';
                continue;
            }
            case 'L': {
                wx::Vec2 p;
                if (!point(p)) break;
                cur = p;
                pts.push_back(p);
                continue;
            }
            case 'H': {
                float x;
                if (!r.Number(x)) break;
                cur.x = base.x + x;
                pts.push_back(cur);
                continue;
            }
            case 'V': {
                float y;
                if (!r.Number(y)) break;
                cur.y = base.y + y;
                pts.push_back(cur);
                continue;
            }
            case 'Q': {
                wx::Vec2 c, p;
                if (!point(c) || !point(p)) break;
                AddQuad(pts, cur, c, p);
                cur = p;
                continue;
            }
            case 'C': {
                wx::Vec2 c0, c1, p;
                if (!point(c0) || !point(c1) || !point(p)) break;
                AddCubic(pts, cur, c0, c1, p);
                cur = p;
                continue;
            }
            case 'Z':
                cur = start;
                closed = true;
                continue;
            default:
                error = std::string("unsupported path command '") + cmd + "'";
                return std::nullopt;
        }
        error = std::string("bad numbers after '") + cmd + "'";
        return std::nullopt;
    }
    // "M0 0 L10 0 L10 10 L0 0 Z" gives four points, of which the last goes. The count is checked
    // afterwards, so a path that merely returns to its single start point fails.
    if (pts.size() > 1 && wx::Vec2::Distance(pts.front(), pts.back()) < 1e-3f) pts.pop_back();
    if (pts.size() < 2) {
        error = "a path needs two points at least";
        return std::nullopt;
    }
    Shape s;
    s.element = "<path d=\"" + d + "\"/>";
    s.outline = std::move(pts);
    return s;
}

Shape Shape::Ellipse(float cx, float cy, float rx, float ry) {
    Shape s;
    s.element = "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) +
                "\" ry=\"" + Num(ry) + "\"/>";
    for (int k = 0; k < kRoundSteps; ++k) {
        float a = 2 * wx::kPi * k / kRoundSteps;
        s.outline.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

Shape Shape::Circle(float cx, float cy, float r) {
    Shape s = Ellipse(cx, cy, r, r);
    s.element = "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\"/>";
    return s;
}

Shape Shape::RoundedRect(float x, float y, float w, float h, float r) {
    // A larger radius would push the corner centres past each other: for 40 by 20, a radius of 15
    // becomes 10.
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    Shape s;
    s.element = "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
                "\" height=\"" + Num(h) + "\" rx=\"" + Num(r) + "\"/>";
    // Corners counter-clockwise on screen from the bottom right, each a quarter circle.
    const wx::Vec2 centres[4] = {
        {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}, {x + w - r, y + r}};
    const int quarter = kRoundSteps / 4;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= quarter; ++k) {
            float a = wx::kPi / 2 * (c + static_cast<float>(k) / quarter);
            s.outline.push_back(centres[c] + wx::Vec2{r * std::cos(a), r * std::sin(a)});
            if (r == 0) break;
        }
    }
    return s;
}

// Keys are tried in the order path, circle, ellipse, rect. The first one present decides, and if
// its value is bad the later keys are not tried.
std::optional<Shape> Shape::FromJson(const nlohmann::json& e, std::string& error) {
    if (!e.is_object()) {
        error = "a shape must be an object";
        return std::nullopt;
    }
    if (auto it = e.find("path"); it != e.end()) {
        if (!it->is_string()) {
            error = "\"path\" must be a string";
            return std::nullopt;
        }
        return FromPath(it->get<std::string>(), error);
    }
    // True means that the key is there, not that its value is good: `out` gets exactly n entries,
    // NAN where no number was found. A "rect" of four numbers therefore fails, its radius being
    // NAN.
    auto numbers = [&](const char* key, size_t n, std::vector<float>& out) {
        auto it = e.find(key);
        if (it == e.end()) return false;
        out.clear();
        for (size_t i = 0; i < n; ++i) out.push_back(it->is_array() ? Number(*it, i) : NAN);
        return true;
    };
    std::vector<float> v;
    if (numbers("circle", 3, v)) {
        if (!AllFinite({v[0], v[1], v[2]}) || v[2] <= 0) {
            error = "\"circle\" needs [cx, cy, r] with r above 0";
            return std::nullopt;
        }
        return Circle(v[0], v[1], v[2]);
    }
    if (numbers("ellipse", 4, v)) {
        if (!AllFinite({v[0], v[1], v[2], v[3]}) || v[2] <= 0 || v[3] <= 0) {
            error = "\"ellipse\" needs [cx, cy, rx, ry] with radii above 0";
            return std::nullopt;
        }
        return Ellipse(v[0], v[1], v[2], v[3]);
    }
    if (numbers("rect", 5, v)) {
        if (!AllFinite({v[0], v[1], v[2], v[3], v[4]}) || v[2] <= 0 || v[3] <= 0 || v[4] < 0) {
            error = "\"rect\" needs [x, y, width, height, radius] with a size above 0";
            return std::nullopt;
        }
        return RoundedRect(v[0], v[1], v[2], v[3], v[4]);
    }
    error = "a shape needs \"path\", \"circle\", \"ellipse\" or \"rect\"";
    return std::nullopt;
}

// Counts the edges crossed by a ray going towards larger x; an odd count means inside. For a
// square from 0 to 10 and the point (5, 5), the side at x 10 counts and the one at x 0 does not,
// so the answer is true. An empty outline gives false.
bool Shape::Contains(wx::Vec2 p) const {
    bool inside = false;
    size_t n = outline.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const wx::Vec2& a = outline[i];
        const wx::Vec2& b = outline[j];
        // The first test skips level edges, which would make the divisor zero, and counts a corner
        // only once where the outline passes through the height of the point.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

wx::Rect Shape::Bounds() const {
    if (outline.empty()) return {};
    float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
    for (const wx::Vec2& p : outline) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Projects the point onto each edge and clamps to the edge's ends: for (0, 0) to (10, 0) and the
// point (14, 3), t goes from 1.4 to 1 and the distance is 5. An empty outline gives INFINITY.
float Shape::EdgeDistance(wx::Vec2 p, float enough) const {
    float best = INFINITY;
    size_t n = outline.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        wx::Vec2 a = outline[j], b = outline[i];
        wx::Vec2 ab = b - a;
        float len2 = ab.x * ab.x + ab.y * ab.y;
        // Two equal neighbouring points make an edge of no length; t = 0 then measures to that
        // point instead of dividing by zero.
        float t = len2 > 0
                      ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f)
                      : 0.0f;
        best = std::min(best, wx::Vec2::Distance(p, a + ab * t));
        if (best <= enough) break;
    }
    return best;
}

}  // namespace Areas
