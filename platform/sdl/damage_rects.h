#pragma once
// Rectangles of the screen that changed between two frames, and how they are joined before
// they are drawn again: each one left costs a pass over the frame's commands, and each pixel
// inside one is drawn again whether it changed or not.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace wx::damage {

inline bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

inline bool Overlap(const SDL_Rect& a, const SDL_Rect& b, int margin = 0) {
    return a.x < b.x + b.w + margin && b.x < a.x + a.w + margin && a.y < b.y + b.h + margin &&
           b.y < a.y + a.h + margin;
}

inline bool Inside(const SDL_Rect& in, const SDL_Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
}

inline SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

inline int64_t Area(const SDL_Rect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

// Gathers many small rectangles on a coarse grid of tiles (see the source).
void TileRects(std::vector<SDL_Rect>& rects);
// Joins rectangles whose union costs little, down to a few; true when any were joined.
bool MergeRects(std::vector<SDL_Rect>& rects);

}  // namespace wx::damage
