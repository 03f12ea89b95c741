/*
 * Works out a stroke's unit step and length from its two end cells.
 */
#include "games/crossword/line_rule.h"

#include <cstdlib>

namespace Crossword {

Line Direction(int i, int j, int ii, int jj) {
    Line l;
    if (ii == i) {
        // The same cell twice gives dj -1 but length 0, so test length first.
        l.dj = jj > j ? 1 : -1;
        l.length = std::abs(jj - j);
    } else if (jj == j) {
        l.di = ii > i ? 1 : -1;
        l.length = std::abs(ii - i);
    } else if (std::abs(ii - i) == std::abs(jj - j)) {
        l.di = ii > i ? 1 : -1;
        l.dj = jj > j ? 1 : -1;
        l.length = std::abs(jj - j);
    }
    return l;
}

}  // namespace Crossword
