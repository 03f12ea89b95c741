#pragma once
// The straight-line rule of a stroke on the board: from its start cell to another, along a
// row, a column or a 45-degree diagonal, or no line at all.
namespace Crossword {

struct Line {
    int di = 0, dj = 0;  // step per cell
    int length = 0;      // cells after the start; 0 when the two cells make no line
};

// From (i, j) to (ii, jj).
Line Direction(int i, int j, int ii, int jj);

}  // namespace Crossword
