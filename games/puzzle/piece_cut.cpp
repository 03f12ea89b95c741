/*
 * Computes the outlines of a grid of interlocking pieces and writes them as SVG. The constructor
 * picks a direction for each inner edge, then Cut walks the cells and has Side trace four sides
 * apiece, as path text for drawing and as points from which the bounds are measured. Both
 * neighbours read the same edge value, which is what makes a tab fit its blank. The SVG methods
 * only read the finished pieces.
 */
#include "games/puzzle/piece_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Puzzle {

namespace {

// One tab along a side of length 1, as cubic segments (control, control, end); u runs along
// the side, v away from it toward the bulge, both in units of the cell's shorter side, u
// measured from the side's middle. A neck, a round knob and back.
struct Seg {
    float u1, v1, u2, v2, u3, v3;
};
// The drawn tab must stay its own mirror image around u = 0: neighbours trace a shared edge in
// opposite directions, and only a symmetric tab gives both the same curve. The knob tops out at v
// = 0.30, so with cells of 225 by 300 pixels it stands 0.30 * 225 = 67.5 pixels out.
constexpr Seg kTab[] = {
    {-0.20f, 0.00f, -0.10f, 0.02f, -0.12f, 0.10f},
    {-0.16f, 0.22f, -0.10f, 0.30f, 0.00f, 0.30f},
    {0.10f, 0.30f, 0.16f, 0.22f, 0.12f, 0.10f},
    {0.10f, 0.02f, 0.20f, 0.00f, 0.50f, 0.00f},
};

wx::Vec2 Cubic(wx::Vec2 a, wx::Vec2 b, wx::Vec2 c, wx::Vec2 d, float t) {
    float s = 1 - t;
    return a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
}

void Append(std::string& path, const char* fmt, float a, float b, float c = 0, float d = 0,
            float e = 0, float f = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e, f);
    path += buf;
}

}  // namespace

// Controller::difficulty is an index into this list: its starting 2 means 4 by 2, eight pieces.
// Inserting a size shifts those indices.
const std::vector<PieceCut::Size>& PieceCut::Sizes() {
    static const std::vector<Size> sizes = {{2, 2}, {3, 2}, {4, 2}, {3, 3}, {4, 3}};
    return sizes;
}

PieceCut::PieceCut(int cols, int rows, float width, float height)
    : cols_(std::max(1, cols)), rows_(std::max(1, rows)), width_(width), height_(height) {
    // A small fixed generator of its own: the cut of a size must not depend on the game's
    // random source, or the slots would move from one game to the next.
    uint32_t state = 2166136261u ^ static_cast<uint32_t>(cols_ * 131 + rows_);
    // Takes bit 16, since the lowest bits of a generator like this repeat in very short cycles.
    // The edges draw from it in a fixed order, vertical first, and changing that order changes the
    // cuts.
    auto flip = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 16) & 1 ? 1 : -1;
    };
    // A 4 by 3 grid has 3 * 3 = 9 vertical and 4 * 2 = 8 horizontal inner edges; a single column
    // has no vertical ones. Both lists must be full before Cut reads them.
    vertical_.resize(static_cast<size_t>((cols_ - 1) * rows_));
    for (int& e : vertical_) e = flip();
    horizontal_.resize(static_cast<size_t>(cols_ * (rows_ - 1)));
    for (int& e : horizontal_) e = flip();
    Cut();
}

// Adds everything after `a` up to and including `b`; the caller has already put `a` in both
// outputs. `bulge` is a direction in the picture's axes, whichever way the side is walked, so both
// neighbours pass the same one.
void PieceCut::Side(std::string& path, std::vector<wx::Vec2>& pts, wx::Vec2 a, wx::Vec2 b,
                    wx::Vec2 bulge) const {
    if (bulge.x == 0 && bulge.y == 0) {
        Append(path, "L%.1f %.1f ", b.x, b.y);
        pts.push_back(b);
        return;
    }
    float cw = width_ / static_cast<float>(cols_), ch = height_ / static_cast<float>(rows_);
    // Measuring by the shorter side keeps tabs the same size on both kinds of edge when cells are
    // oblong.
    float m = std::min(cw, ch);
    wx::Vec2 along = b - a;
    float len = along.Length();
    wx::Vec2 dir = along / len;
    wx::Vec2 mid = (a + b) * 0.5f;
    auto at = [&](float u, float v) {
        // The last point of the tab is the side's end, wherever the cell's length puts it.
        float du = u >= 0.5f ? len / 2 : u * m;
        return mid + dir * du + bulge * (v * m);
    };
    // The side runs straight to the neck first.
    wx::Vec2 neck = mid + dir * (-0.20f * m);
    Append(path, "L%.1f %.1f ", neck.x, neck.y);
    pts.push_back(neck);
    wx::Vec2 from = neck;
    for (const Seg& s : kTab) {
        wx::Vec2 c1 = at(s.u1, s.v1), c2 = at(s.u2, s.v2), end = at(s.u3, s.v3);
        if (&s == &kTab[3]) {
            // Back on the side at the other neck, then straight to the corner.
            end = mid + dir * (0.20f * m);
        }
        Append(path, "C%.1f %.1f %.1f %.1f ", c1.x, c1.y, c2.x, c2.y);
        Append(path, "%.1f %.1f ", end.x, end.y);
        // Starts at 1 because `from` is already in the list. A tabbed side thus adds 1 + 4 * 8 + 1
        // = 34 points, a straight one a single point.
        for (int i = 1; i <= 8; ++i) pts.push_back(Cubic(from, c1, c2, end, i / 8.0f));
        from = end;
    }
    Append(path, "L%.1f %.1f ", b.x, b.y);
    pts.push_back(b);
}

void PieceCut::Cut() {
    float cw = width_ / static_cast<float>(cols_), ch = height_ / static_cast<float>(rows_);
    pieces_.clear();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            Piece p;
            // Row by row from the top left, so the id is also the index in pieces_: in a 4 by 2
            // cut, id 5 is column 1 of row 1.
            p.id = r * cols_ + c;
            p.col = c;
            p.row = r;
            wx::Vec2 tl{c * cw, r * ch}, tr{(c + 1) * cw, r * ch};
            wx::Vec2 br{(c + 1) * cw, (r + 1) * ch}, bl{c * cw, (r + 1) * ch};
            p.centre = (tl + br) * 0.5f;
            // Border sides get a zero bulge. If HorizontalEdge(1, 0) is +1 in a 4 by 2 cut, piece
            // 1 bulges down through its bottom and piece 5 takes the same curve in through its
            // top.
            wx::Vec2 top =
                r > 0 ? wx::Vec2{0, static_cast<float>(HorizontalEdge(c, r - 1))} : wx::Vec2{0, 0};
            wx::Vec2 right = c < cols_ - 1 ? wx::Vec2{static_cast<float>(VerticalEdge(c, r)), 0}
                                           : wx::Vec2{0, 0};
            wx::Vec2 bottom = r < rows_ - 1 ? wx::Vec2{0, static_cast<float>(HorizontalEdge(c, r))}
                                            : wx::Vec2{0, 0};
            wx::Vec2 left =
                c > 0 ? wx::Vec2{static_cast<float>(VerticalEdge(c - 1, r)), 0} : wx::Vec2{0, 0};
            Append(p.path, "M%.1f %.1f ", tl.x, tl.y);
            p.outline.push_back(tl);
            Side(p.path, p.outline, tl, tr, top);
            Side(p.path, p.outline, tr, br, right);
            Side(p.path, p.outline, br, bl, bottom);
            Side(p.path, p.outline, bl, tl, left);
            p.outline.pop_back();  // the first corner again
            p.path += "Z";
            float x0 = p.outline[0].x, x1 = x0, y0 = p.outline[0].y, y1 = y0;
            for (wx::Vec2 q : p.outline) {
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y);
                y1 = std::max(y1, q.y);
            }
            // Whole pixels with room for the outline's stroke, inside the picture.
            x0 = std::max(0.0f, std::floor(x0 - 4));
            y0 = std::max(0.0f, std::floor(y0 - 4));
            x1 = std::min(width_, std::ceil(x1 + 4));
            y1 = std::min(height_, std::ceil(y1 + 4));
            p.bounds = {x0, y0, x1 - x0, y1 - y0};
            pieces_.push_back(std::move(p));
        }
    }
}

// The viewBox starts at the piece's own bounds, so the path keeps its picture coordinates in an
// image of just that size.
std::string PieceCut::ShapeSvg(const Piece& p) const {
    char head[256];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
                  "viewBox=\"%g %g %g %g\">",
                  p.bounds.width, p.bounds.height, p.bounds.x, p.bounds.y, p.bounds.width,
                  p.bounds.height);
    return std::string(head) + "<path d=\"" + p.path + "\" fill=\"#ffffff\"/></svg>";
}

// Half the stroke falls outside the path, so the 4 pixel margin of the bounds holds widths up to
// 8; along the picture's border the bounds are clamped and the outer half is cut off.
std::string PieceCut::OutlineSvg(const Piece& p, const std::string& colour, float width) const {
    char head[256];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
                  "viewBox=\"%g %g %g %g\">",
                  p.bounds.width, p.bounds.height, p.bounds.x, p.bounds.y, p.bounds.width,
                  p.bounds.height);
    char stroke[160];
    std::snprintf(stroke, sizeof stroke,
                  "\" fill=\"none\" stroke=\"%s\" stroke-width=\"%g\" stroke-linejoin=\"round\"/>",
                  colour.c_str(), width);
    return std::string(head) + "<path d=\"" + p.path + stroke + "</svg>";
}

std::string PieceCut::BoardSvg(const std::string& colour, float width) const {
    char head[200];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
                  "viewBox=\"0 0 %g %g\">",
                  width_, height_, width_, height_);
    std::string svg = head;
    char stroke[200];
    std::snprintf(stroke, sizeof stroke,
                  "\" fill=\"none\" stroke=\"%s\" stroke-width=\"%g\" stroke-linejoin=\"round\"/>",
                  colour.c_str(), width);
    for (const Piece& p : pieces_) svg += "<path d=\"" + p.path + stroke;
    return svg + "</svg>";
}

}  // namespace Puzzle
