// Drawing one recorded command.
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

void Graphics::Exec(const Command& cmd) {
    if (cmd.additive) {
        SDL_Color c = ToSdl(cmd.tint);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &cmd.drawn);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!cmd.triangles) {
        ExecQuad(cmd, true, nullptr);
        return;
    }
    if (ExecSoftTriangles(cmd)) return;
    SDL_RenderGeometry(renderer_, cmd.tex, verts_.data() + cmd.firstVertex, cmd.vertexCount,
                       indices_.data() + cmd.firstIndex, cmd.indexCount);
}

bool Graphics::ExecSoftTriangles(const Command& cmd) {
    // Only where SDL would draw them pixel by pixel itself: the software renderer drawing
    // onto the screen's own picture, a blended picture of ours, no upright rectangles (SDL
    // copies those) and one colour a triangle.
    if (!persistent_ || !cmd.tex || !cmd.clipExact || SDL_GetRenderTarget(renderer_)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(cmd.tex, &format, &access, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(cmd.tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    const SDL_Vertex* v = verts_.data() + cmd.firstVertex;
    const int* idx = indices_.data() + cmd.firstIndex;
    if (cmd.indexCount % 3 != 0) return false;
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int i = 0; i < cmd.vertexCount; ++i)
        if (v[i].tex_coord.x < 0 || v[i].tex_coord.y < 0 || v[i].tex_coord.x > 1 ||
            v[i].tex_coord.y > 1)
            return false;  // SDL refuses those
    for (int i = 0; i < cmd.indexCount; i += 3) {
        for (int k = 0; k < 3; ++k)
            if (idx[i + k] < 0 || idx[i + k] >= cmd.vertexCount) return false;
        if (!same(v[idx[i]].color, v[idx[i + 1]].color) ||
            !same(v[idx[i]].color, v[idx[i + 2]].color))
            return false;
    }
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under these
    // The renderer's own picture, as it has just drawn into it (a window's is made anew
    // after a resize).
    SDL_Surface* out = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!out || (out->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                 out->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    void* texPixels = nullptr;
    int texPitch = 0;
    if (SDL_LockTexture(cmd.tex, nullptr, &texPixels, &texPitch) != 0) return false;
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    SDL_Rect clip = vp;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(renderer_, &c);
        c.x += vp.x;
        c.y += vp.y;
        if (!SDL_IntersectRect(&vp, &c, &clip)) clip = {0, 0, 0, 0};
    }
    const bool locked = SDL_MUSTLOCK(out) && SDL_LockSurface(out) == 0;
    SoftPicture src{static_cast<uint32_t*>(texPixels), texPitch / 4, tw, th, true};
    SoftPicture dst{static_cast<uint32_t*>(out->pixels), out->pitch / 4, out->w, out->h,
                    out->format->format == SDL_PIXELFORMAT_ARGB8888};
    for (int i = 0; i < cmd.indexCount; i += 3) {
        SDL_Point d[3], t[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& p = v[idx[i + k]];
            // As SDL places them: whole pixels, then its fixed point, then the viewport.
            d[k] = {(static_cast<int>(p.position.x) + vp.x) * 2,
                    (static_cast<int>(p.position.y) + vp.y) * 2};
            t[k] = {static_cast<int>(p.tex_coord.x * tw), static_cast<int>(p.tex_coord.y * th)};
        }
        BlendTexturedTriangle(src, t[0], t[1], t[2], dst, clip, d[0], d[1], d[2], v[idx[i]].color);
    }
    if (locked) SDL_UnlockSurface(out);
    SDL_UnlockTexture(cmd.tex);
    return true;
}

bool Graphics::ExecQuad(const Command& cmd, bool draw, QuadPlan* plan) {
    SDL_Texture* tex = cmd.tex;
    const Vec2* c = cmd.c;
    const Rect uv = cmd.uv;
    SDL_Color col = ToSdl(cmd.tint);
    // Rectangles (rotated or not) go through the renderer's copy, which the software renderer
    // does far faster and without seams; anything else becomes two triangles.
    Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    Vec2 far = c[0] + e1 + e2;
    float w = e1.Length(), h = e2.Length();
    bool rect = w > 0 && h > 0 && std::fabs(Vec2::Dot(e1, e2)) < 1e-3f * w * h &&
                Vec2::Distance(far, c[2]) < 0.01f && (e1.x * e2.y - e1.y * e2.x) > 0;
    if (rect) {
        float angle = std::atan2(e1.y, e1.x) * kRad2Deg;
        Vec2 mid = (c[0] + c[2]) * 0.5f;
        SDL_FRect dst{mid.x - w / 2, ToSdlY(mid.y) - h / 2, w, h};
        bool axis = std::fabs(angle) < 0.01f;
        if (!tex) {
            if (axis) {
                if (!draw) return plan->exact = true;
                SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
                if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(renderer_, &dst);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                return true;
            }
        } else {
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            int flip = SDL_FLIP_NONE;
            float ux = uv.x, uw = uv.width, vy = uv.y, vh = uv.height;
            if (uw < 0) {
                ux += uw;
                uw = -uw;
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (vh < 0) {
                vy += vh;
                vh = -vh;
                flip |= SDL_FLIP_VERTICAL;
            }
            SDL_Rect src{static_cast<int>(std::lround(ux * tw)),
                         static_cast<int>(std::lround(vy * th)),
                         std::max(1, static_cast<int>(std::lround(uw * tw))),
                         std::max(1, static_cast<int>(std::lround(vh * th)))};
            if (!draw) {
                plan->upright = axis && flip == SDL_FLIP_NONE;
                plan->src = src;
                plan->idst = {
                    static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                    static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
                // Only a 1:1 copy keeps its pixels when a clip cuts it.
                plan->exact = plan->upright && plan->idst.w == src.w && plan->idst.h == src.h;
                if (plan->exact) {
                    // Its pixels follow from whole numbers alone: a picture drifting by less
                    // than a pixel a frame changes nothing until it crosses one.
                    plan->key = CopyKey(plan->idst, src, col);
                }
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                SDL_GetTextureBlendMode(tex, &mode);
                plan->opaque = mode == SDL_BLENDMODE_NONE && col.a == 255;
                plan->whole =
                    src.x >= 0 && src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th;
                return plan->exact;
            }
            SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex, col.a);
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(tex, &mode);
            bool unblended = mode == SDL_BLENDMODE_NONE && col.a < 255;
            if (unblended) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            if (axis && flip == SDL_FLIP_NONE) {
                // Whole pixels: a 1:1 copy is only recognised when the sizes match exactly.
                SDL_Rect idst{
                    static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                    static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
                SDL_RenderCopy(renderer_, tex, &src, &idst);
            } else if (!DrawTurned(tex, src, dst, -angle, flip, col)) {
                // SDL turns clockwise on a y-down screen; our angles are counter-clockwise, y-up.
                SDL_RenderCopyExF(renderer_, tex, &src, &dst, -angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            }
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            if (unblended) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            return false;
        }
    }
    if (!draw) return false;
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // uv y-down: the top edge of the quad (corners 3, 2) takes v0.
    SDL_Vertex v[4] = {
        {{c[0].x, ToSdlY(c[0].y)}, col, {u0, v1}},
        {{c[1].x, ToSdlY(c[1].y)}, col, {u1, v1}},
        {{c[2].x, ToSdlY(c[2].y)}, col, {u1, v0}},
        {{c[3].x, ToSdlY(c[3].y)}, col, {u0, v0}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
    return false;
}

}  // namespace wx
