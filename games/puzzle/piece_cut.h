#pragma once
// How a picture is cut into jigsaw pieces: a grid of cells whose inner edges each carry one
// rounded tab, bulging into one neighbour (its tab) and out of the other (its blank). The cut
// of a grid size is always the same, so a board's slots never move between games.
#include <string>
#include <vector>

#include "platform/math.h"

namespace Puzzle {

class PieceCut {
public:
    struct Piece {
        int id = 0;
        int col = 0, row = 0;
        // The outline in picture pixels (y-down, origin top-left), as SVG path data and as a
        // polygon of points along it.
        std::string path;
        std::vector<wx::Vec2> outline;
        // The rectangle holding the outline and its tabs (picture pixels, y-down), and the
        // centre of the piece's own cell.
        wx::Rect bounds;
        wx::Vec2 centre;
    };

    // The sizes a child can choose, smallest first: columns x rows.
    struct Size {
        int cols, rows;
    };
    static const std::vector<Size>& Sizes();

    PieceCut(int cols, int rows, float width, float height);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    float width() const { return width_; }
    float height() const { return height_; }
    const std::vector<Piece>& pieces() const { return pieces_; }

    // +1 when the edge bulges toward +x (vertical edge right of cell c) or +y (horizontal edge
    // below cell r, picture y-down), -1 the other way.
    int VerticalEdge(int c, int r) const { return vertical_[r * (cols_ - 1) + c]; }
    int HorizontalEdge(int c, int r) const { return horizontal_[r * cols_ + c]; }

    // SVG pictures of one piece's area: the filled shape (masks) and the outline alone.
    std::string ShapeSvg(const Piece& p) const;
    std::string OutlineSvg(const Piece& p, const std::string& colour, float width) const;
    // Every outline over the whole picture, for the empty board.
    // Drawn once for both pieces of a shared edge, so a dashed line would not line up; solid.
    std::string BoardSvg(const std::string& colour, float width) const;

private:
    void Cut();
    // Appends the side from `a` to `b` bulging along `bulge` (zero: straight).
    void Side(std::string& path, std::vector<wx::Vec2>& pts, wx::Vec2 a, wx::Vec2 b,
              wx::Vec2 bulge) const;

    int cols_, rows_;
    float width_, height_;
    std::vector<int> vertical_, horizontal_;
    std::vector<Piece> pieces_;
};

}  // namespace Puzzle
