#include "platform/sdl/damage_rects.h"

#include <algorithm>
#include <tuple>

namespace wx::damage {

// Many small changes scattered over the screen (confetti) are gathered on a coarse grid: every
// tile a rectangle touches is drawn again, tiles in a row join into runs and runs of the same
// span in rows one under the other into one rectangle. The rectangles cover every pixel that was
// asked for, never overlap, and cost one pass each, so they stay few enough to draw in parts
// while a union of them all would be most of the screen.
void TileRects(std::vector<SDL_Rect>& rects) {
    constexpr int kTile = 32;
    SDL_Rect all = rects.front();
    for (const SDL_Rect& r : rects) all = Union(all, r);
    // Tiles lie on a fixed grid, so rectangles gathered once come back the same.
    const int x0 = all.x / kTile * kTile, y0 = all.y / kTile * kTile;
    const int cols = (all.x + all.w - x0 + kTile - 1) / kTile;
    const int rows = (all.y + all.h - y0 + kTile - 1) / kTile;
    std::vector<char> marked(static_cast<size_t>(cols) * rows, 0);
    for (const SDL_Rect& r : rects) {
        if (Empty(r)) continue;
        const int c0 = (r.x - x0) / kTile, c1 = (r.x + r.w - 1 - x0) / kTile;
        const int r0 = (r.y - y0) / kTile, r1 = (r.y + r.h - 1 - y0) / kTile;
        for (int row = r0; row <= r1; ++row)
            std::fill_n(marked.begin() + static_cast<std::ptrdiff_t>(row) * cols + c0, c1 - c0 + 1,
                        1);
    }
    rects.clear();
    // Runs still open from the row above: [first, last) columns and where they started.
    struct Run {
        int first, last, top;
    };
    std::vector<Run> open, next;
    auto close = [&](const Run& run, int bottomRow) {
        SDL_Rect r{x0 + run.first * kTile, y0 + run.top * kTile, (run.last - run.first) * kTile,
                   (bottomRow - run.top) * kTile};
        if (SDL_IntersectRect(&r, &all, &r)) rects.push_back(r);
    };
    for (int row = 0; row <= rows; ++row) {
        next.clear();
        for (int c = 0; row < rows && c < cols;) {
            if (!marked[static_cast<size_t>(row) * cols + c]) {
                ++c;
                continue;
            }
            int e = c;
            while (e < cols && marked[static_cast<size_t>(row) * cols + e]) ++e;
            next.push_back({c, e, row});
            c = e;
        }
        for (const Run& run : open) {
            auto same = std::find_if(next.begin(), next.end(), [&](const Run& n) {
                return n.first == run.first && n.last == run.last;
            });
            if (same != next.end()) {
                same->top = run.top;
            } else {
                close(run, row);
            }
        }
        open.swap(next);
    }
}

// Rectangles whose union costs little more than the two apart become one, and no more than a
// few stay: every rectangle costs a pass over the frame's commands. They may still overlap;
// each pass clears and draws its own rectangle whole, so an overlap is drawn twice, not wrong.
// Past a few hundred they are gathered on tiles instead, where pairing them would cost more than
// drawing them. (Below that, tiles cut more scaled pictures, which then grow their rectangles:
// on the turning carousel that drew a third more.)
bool MergeRects(std::vector<SDL_Rect>& rects) {
    constexpr size_t kMaxRects = 12;
    constexpr size_t kTileAbove = 256;
    auto waste = [](const SDL_Rect& a, const SDL_Rect& b) {
        return Area(Union(a, b)) - Area(a) - Area(b);
    };
    bool any = false;
    const bool tiled = rects.size() > kTileAbove;
    if (tiled) {
        std::vector<SDL_Rect> before = rects;
        TileRects(rects);
        auto less = [](const SDL_Rect& a, const SDL_Rect& b) {
            return std::tie(a.y, a.x, a.h, a.w) < std::tie(b.y, b.x, b.h, b.w);
        };
        std::sort(before.begin(), before.end(), less);
        std::sort(rects.begin(), rects.end(), less);
        any = before.size() != rects.size() ||
              !std::equal(
                  before.begin(), before.end(), rects.begin(),
                  [](const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b); });
        // Tiles side by side in a row are joined already; only runs of other spans are left,
        // and joining those would draw again what did not change.
        return any;
    }
    // A union that wastes no more than a small strip's worth is always worth it; sweeps of
    // those come first, cheaply, and most frames end there.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size();) {
                if (waste(rects[i], rects[j]) <= 4096) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = any = true;
                } else {
                    ++j;
                }
            }
    }
    // Then the two whose union wastes the least, until few are left; many are gathered on tiles.
    if (rects.size() > kTileAbove) return MergeRects(rects) || true;
    while (rects.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (int64_t w = waste(rects[i], rects[j]); w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        any = true;
    }
    return any;
}

}  // namespace wx::damage
