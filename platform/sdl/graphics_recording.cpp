// Keeping what a frame draws onto the screen as commands.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/damage_rects.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/graphics_hashing.h"
#include "platform/sdl/soft_triangle.h"

namespace wx {

using namespace damage;
using namespace gfx;

// Turns draw calls into stored commands, or draws them at once when no frame is being recorded.
// Quads, fills, additive rectangles and triangles first settle their texture, corners and
// exactness under a clip, then come here to get a hash of what they show and the screen pixels
// they may touch. Triangle commands refer to ranges in the shared vertex and index lists, so those
// must be filled before this is called. During look-ahead all of these methods return early,
// leaving nothing drawn or stored.
void Graphics::Record(Command& cmd) {
    if (lookAhead_) return;
    // The extents start inside out, so a command with no vertices keeps x1 below x0 and ends with
    // empty bounds.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto grow = [&](float x, float y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    Hasher h;
    TexInfo id = Identity(cmd.hashTex ? cmd.hashTex : cmd.tex);
    h.Add(id.id);
    // The version goes in beside the id, so a texture whose version has moved on hashes
    // differently at the same place.
    h.Add(id.version);
    h.Add(static_cast<uint64_t>(cmd.triangles));
    if (cmd.triangles) {
        // In software a triangle's corners land on whole pixels and texels: one that moved by
        // less than a pixel draws the same pixels.
        int tw = 0, th = 0;
        // Without a texture both sizes stay 0, and the texture coordinates then add nothing that
        // varies to the hash.
        if (persistent_ && cmd.tex) SDL_QueryTexture(cmd.tex, nullptr, nullptr, &tw, &th);
        for (int i = 0; i < cmd.vertexCount; ++i) {
            const SDL_Vertex& v = verts_[static_cast<size_t>(cmd.firstVertex + i)];
            grow(v.position.x, v.position.y);
            // Casting to int drops the fraction: a corner moving from x 10.2 to 10.9 still hashes
            // as 10, while 11.0 changes it. The step through 32 unsigned bits keeps a negative y
            // from spilling into the half that holds x.
            if (persistent_) {
                h.Add(static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int>(v.position.x)))
                          << 32 |
                      static_cast<uint32_t>(static_cast<int>(v.position.y)));
                h.Add(static_cast<uint64_t>(
                          static_cast<uint32_t>(static_cast<int>(v.tex_coord.x * tw)))
                          << 32 |
                      static_cast<uint32_t>(static_cast<int>(v.tex_coord.y * th)));
            } else {
                h.Add(v.position.x);
                h.Add(v.position.y);
                h.Add(v.tex_coord.x);
                h.Add(v.tex_coord.y);
            }
            h.Add(static_cast<uint64_t>(v.color.r) << 24 | static_cast<uint64_t>(v.color.g) << 16 |
                  static_cast<uint64_t>(v.color.b) << 8 | v.color.a);
        }
        for (int i = 0; i < cmd.indexCount; ++i)
            h.Add(static_cast<uint64_t>(indices_[static_cast<size_t>(cmd.firstIndex + i)]));
    } else if (cmd.drawKey) {
        // The key already stands for the pixels, so the corners serve only to find the bounds.
        for (const Vec2& p : cmd.c) grow(p.x, ToSdlY(p.y));
        h.Add(cmd.drawKey);
    } else {
        for (const Vec2& p : cmd.c) {
            grow(p.x, ToSdlY(p.y));
            h.Add(p.x);
            h.Add(p.y);
        }
        for (float f : {cmd.uv.x, cmd.uv.y, cmd.uv.width, cmd.uv.height, cmd.tint.r, cmd.tint.g,
                        cmd.tint.b, cmd.tint.a})
            h.Add(f);
    }
    // The innermost clip is part of the hash, since the same drawing cut differently shows
    // different pixels.
    if (!clips_.empty()) {
        cmd.clipped = true;
        cmd.clip = clips_.back();
        h.Add(cmd.clip);
    }
    cmd.hash = h.h;
    // Antialiased edges and rounding reach a pixel or so beyond the corners.
    SDL_Rect b{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2, 0, 0};
    // Widths are taken from the padded left edge: corners from 10.4 to 20.2 give b.x = 8 and a
    // right edge of 23, so b.w = 15.
    b.w = static_cast<int>(std::ceil(x1)) + 2 - b.x;
    b.h = static_cast<int>(std::ceil(y1)) + 2 - b.y;
    SDL_Rect all{0, 0, area_.w, area_.h};
    if (x1 < x0 || !SDL_IntersectRect(&b, &all, &b)) b = {0, 0, 0, 0};
    // A command clipped away entirely is still stored, with empty bounds.
    if (cmd.clipped && !SDL_IntersectRect(&b, &cmd.clip, &b)) b = {0, 0, 0, 0};
    cmd.bounds = b;
    cmds_.push_back(cmd);
}

// Draws a textured or plain quad by the cheapest route that gives the same picture: a fill for a
// single-colour texture, a copy already resampled to size, or the texture itself. A quad with no
// alpha is dropped.
void Graphics::DrawQuad(SDL_Texture* tex, const Vec2 corners[4], Rect uv, Color tint) {
    if (lookAhead_) return;
    if (tint.a <= 0) return;
    if (tex && !flat_.empty())
        if (auto f = flat_.find(tex); f != flat_.end()) {
            // The second call passes no texture, so it cannot come back to this branch; the
            // picture's colour is carried by the tint instead.
            DrawQuad(nullptr, corners, {0, 0, 1, 1}, tint * f->second);
            return;
        }
    Command cmd;
    cmd.tex = tex;
    std::copy(corners, corners + 4, cmd.c);
    cmd.uv = uv;
    cmd.tint = tint;
    if (tex) {
        // A picture drawn scaled at one size for a while is resampled once to that size and then
        // copied 1:1: cheaper, and exact wherever a damage rectangle cuts it.
        QuadPlan plan;
        // Passing false asks only for the plan, without drawing: where the quad lands in whole
        // pixels, and whether it is upright and already exact.
        ExecQuad(cmd, false, &plan);
        if (plan.upright && !plan.exact) {
            if (SDL_Texture* fitted = Fitted(tex, plan.src, plan.idst.w, plan.idst.h)) {
                cmd.tex = fitted;
                cmd.uv = {0, 0, 1, 1};
            } else if (SDL_Rect at;
                       Recording() &&
                       (fitted = FittedThisFrame(tex, plan.src, plan.idst.w, plan.idst.h, at))) {
                int pw = 0, ph = 0;
                SDL_QueryTexture(fitted, nullptr, nullptr, &pw, &ph);
                // Matched between frames by what it shows, not by where it sits on the page.
                cmd.hashTex = tex;
                // The key must come from this first plan, made before the texture and uv are
                // switched to the page.
                cmd.drawKey = CopyKey(plan.idst, plan.src, ToSdl(cmd.tint));
                cmd.tex = fitted;
                // Page pixels become fractions: a piece at x 64 and 32 wide on a page 256 wide
                // gets u 0.25 and width 0.125.
                cmd.uv = {static_cast<float>(at.x) / pw, static_cast<float>(at.y) / ph,
                          static_cast<float>(at.w) / pw, static_cast<float>(at.h) / ph};
            }
        }
    }
    if (Recording()) {
        // Planned again because the texture and uv may have been replaced above, which can make a
        // scaled quad exact.
        QuadPlan plan;
        cmd.clipExact = ExecQuad(cmd, false, &plan);
        // A quad taken from a page keeps its earlier key; this plan's key would bring in its place
        // on the page.
        if (!cmd.hashTex) cmd.drawKey = plan.key;
        if (!plan.exact && plan.upright && plan.opaque) {
            // An opaque picture scaled onto the screen does not depend on what is under it:
            // drawn whole once into a picture of its own, any part of it is copied from there.
            cmd.clipExact = cmd.opaqueCopy = true;
            cmd.drawn = plan.idst;
        }
        Record(cmd);
    } else {
        ExecQuad(cmd, true, nullptr);
    }
}

void Graphics::FillQuad(const Vec2 corners[4], Color color) {
    if (lookAhead_) return;
    DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void Graphics::FillRect(Rect r, Color color) {
    if (lookAhead_) return;
    // Corners run from bottom left through bottom right and top right to top left, with y pointing
    // up.
    Vec2 c[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    FillQuad(c, color);
}

void Graphics::AddRect(Rect r, Color color) {
    if (lookAhead_) return;
    if (color.a <= 0) return;
    Command cmd;
    cmd.additive = true;
    cmd.tint = color;
    // World y points up and SDL's down, so the rectangle's yMax becomes its top row.
    const float top = ToSdlY(r.yMax());
    cmd.drawn = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    SDL_Rect all{0, 0, area_.w, area_.h};
    // Only drawing to the screen is cut to the screen's area; another target may have a different
    // size.
    if (!target_ && !SDL_IntersectRect(&cmd.drawn, &all, &cmd.drawn)) return;
    if (!Recording()) {
        Exec(cmd);
        return;
    }
    // Its pixels follow from the whole-pixel rectangle and the colour alone, wherever a damage
    // rectangle cuts it.
    const SDL_Rect& d = cmd.drawn;
    // The corners are rebuilt from the rounded, cut rectangle and turned back to y up, because
    // Record flips them again to find the bounds.
    cmd.c[0] = {static_cast<float>(d.x), ToSdlY(static_cast<float>(d.y + d.h))};
    cmd.c[1] = {static_cast<float>(d.x + d.w), cmd.c[0].y};
    cmd.c[2] = {cmd.c[1].x, ToSdlY(static_cast<float>(d.y))};
    cmd.c[3] = {cmd.c[0].x, cmd.c[2].y};
    SDL_Color c = ToSdl(color);
    Hasher h;
    h.Add(d);
    h.Add(static_cast<uint64_t>(c.r) << 24 | static_cast<uint64_t>(c.g) << 16 |
          static_cast<uint64_t>(c.b) << 8 | c.a);
    // The blend mode keeps an additive rectangle's key apart from one hashed from the same
    // rectangle and colour alone.
    h.Add(static_cast<uint64_t>(SDL_BLENDMODE_ADD));
    // Setting the lowest bit keeps the key from being 0, which Record takes to mean that there is
    // none.
    cmd.drawKey = h.h | 1;
    cmd.clipExact = true;
    Record(cmd);
}

// Takes indices counted from the first entry of `pos`. While recording, the vertices are appended
// to the frame's shared list; otherwise a reused scratch list is overwritten and drawn
// immediately.
void Graphics::DrawTriangles(SDL_Texture* tex, const std::vector<Vec2>& pos,
                             const std::vector<Vec2>& uv, const std::vector<Color>& colors,
                             const std::vector<int>& indices) {
    if (lookAhead_) return;
    const bool keep = Recording();
    std::vector<SDL_Vertex>& out = keep ? verts_ : scratchV_;
    const size_t first = keep ? verts_.size() : 0;
    out.resize(first + pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        // A short colour list repeats its last entry, so one colour paints the whole mesh; an
        // empty list means white. Missing texture coordinates become zero.
        Color c = i < colors.size() ? colors[i] : (colors.empty() ? Color::White() : colors.back());
        Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        out[first + i] = {{pos[i].x, ToSdlY(pos[i].y)}, ToSdl(c), {t.x, t.y}};
    }
    if (!keep) {
        SDL_RenderGeometry(renderer_, tex, scratchV_.data(), static_cast<int>(scratchV_.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    Command cmd;
    cmd.tex = tex;
    cmd.triangles = true;
    // Offsets are kept rather than pointers, as later commands may make the shared vectors grow
    // and move.
    cmd.firstVertex = static_cast<int>(first);
    cmd.vertexCount = static_cast<int>(pos.size());
    cmd.firstIndex = static_cast<int>(indices_.size());
    cmd.indexCount = static_cast<int>(indices.size());
    // Indices are stored unshifted: a mesh starting at vertex 40 still keeps 0, 1, 2, so its hash
    // does not depend on what was recorded before it.
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    // SDL's software renderer draws two triangles that make an upright rectangle as a scaled
    // copy; true triangles are filled pixel by pixel, whatever the clip.
    cmd.clipExact = true;
    for (size_t t = 0; t + 2 < indices.size() && cmd.clipExact; t += 3)
        for (size_t e = 0; e < 3; ++e) {
            auto i0 = static_cast<size_t>(indices[t + e]);
            // The remainder closes the triangle, giving edges 0-1, 1-2 and 2-0.
            auto i1 = static_cast<size_t>(indices[t + (e + 1) % 3]);
            // Checked before the vertices are read. A negative index turns into a huge unsigned
            // value and is caught here too.
            if (i0 >= pos.size() || i1 >= pos.size()) {
                cmd.clipExact = false;
                break;
            }
            const SDL_FPoint& p0 = verts_[first + i0].position;
            const SDL_FPoint& p1 = verts_[first + i1].position;
            // One level or upright edge is enough to give up exactness for the whole command, even
            // if the triangle is not half of a rectangle.
            if (std::fabs(p0.x - p1.x) < 1e-3f || std::fabs(p0.y - p1.y) < 1e-3f) {
                cmd.clipExact = false;
                break;
            }
        }
    Record(cmd);
}

}  // namespace wx
