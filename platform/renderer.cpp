/*
 * Places a sprite, or a plain quad when there is none, in the world and draws it. drawSize() and
 * localRect() set the rectangle in local space, and drawing, bounds and alpha lookup all start
 * from it, so they agree on where the picture lies. Draw() carries its corners to the screen,
 * skips what falls outside, and asks for a texture of the size seen there.
 */
#include "platform/renderer.h"

#include <algorithm>

#include "platform/inspector.h"
#include "platform/sdl/graphics.h"
#include "platform/sprite_alpha.h"

namespace wx {

// All four corners are needed, since a rotation can make any of them the extreme one: a 2 x 2
// square turned by 45 degrees gets a box about 2.83 wide.
Rect BoundsOf(const Affine& m, Rect r) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                 m.Apply({r.x, r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 SpriteRenderer::drawSize() const {
    // One nonzero side is enough to override the sprite's size, so {3, 0} draws with no height.
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite->worldSize() : Vec2{1, 1};
}

Rect SpriteRenderer::localRect() const {
    Vec2 s = drawSize();
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    // Puts the pivot at the local origin: size 2 x 1 with a centred pivot gives {-1, -0.5, 2, 1}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (color.a <= 0) return;
    // Without an installed hook a masked sprite is drawn unmasked.
    if (maskInteraction != SpriteMaskInteraction::None && drawMasked) {
        drawMasked(*this, ctx);
        return;
    }
    Affine m = ctx.worldToScreen * transform().localToWorld();
    Rect r = localRect();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                 m.Apply({r.x, r.yMax()})};
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    // A flip starts at the far edge and runs backwards: {0, 0, 1, 1} becomes {1, 0, -1, 1}. The
    // corners stay put.
    if (flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    SDL_Texture* tex = nullptr;
    if (sprite) {
        // Wholly outside what is drawn into (a panel waiting off screen, an area placed ahead):
        // nothing to rasterise.
        int tw = 0, th = 0;
        if (SDL_Texture* target = ctx.graphics.target()) {
            SDL_QueryTexture(target, nullptr, nullptr, &tw, &th);
        } else {
            const SDL_Rect area = ctx.graphics.gameArea();
            tw = area.w;
            th = area.h;
        }
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        if (tw > 0 && th > 0 && (x1 < -2 || y1 < -2 || x0 > tw + 2 || y0 > th + 2)) return;
        // Side lengths are measured between transformed corners, so they include scale and camera
        // zoom but do not grow with rotation.
        float pw = Vec2::Distance(c[0], c[1]), ph = Vec2::Distance(c[0], c[3]);
        tex = ctx.graphics.SpriteTexture(*sprite, pw, ph);
        if (!tex) return;
    }
    ctx.graphics.DrawQuad(tex, c, uv, color);
}

float SpriteRenderer::AlphaAt(Vec2 world) const {
    Rect r = localRect();
    Vec2 local = transform().InverseTransformPoint(world);
    // The zero check must come before the divisions below.
    if (!r.Contains(local) || r.width == 0 || r.height == 0) return 0;
    if (!sprite) return 1;  // a plain quad is solid
    Vec2 uv{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    if (flipX) uv.x = 1 - uv.x;
    if (flipY) uv.y = 1 - uv.y;
    return SpriteAlpha::At(*sprite, uv);
}

bool SpriteRenderer::ScreenBounds(const Affine& w2s, Rect& out) const {
    out = BoundsOf(w2s * transform().localToWorld(), localRect());
    return true;
}

void SpriteRenderer::Inspect(Inspector& ins) const {
    ins.Field("sortingOrder", sortingOrder);
    ins.Field("flipX", flipX);
    ins.Field("flipY", flipY);
}

// Copies field by field; a new field must be added here or clones fall back to its default.
std::unique_ptr<Component> SpriteRenderer::Clone() const {
    auto c = std::make_unique<SpriteRenderer>();
    c->sortingLayer = sortingLayer;
    c->sortingOrder = sortingOrder;
    c->sprite = sprite;
    c->color = color;
    c->flipX = flipX;
    c->flipY = flipY;
    c->size = size;
    c->maskInteraction = maskInteraction;
    return c;
}

}  // namespace wx
