#include "platform/ui/raw_image.h"

#include "platform/sdl/graphics.h"

namespace wx {

void RawImage::DrawUI(UIDrawContext& ctx) {
    Color col = drawColor(ctx.alpha);
    if (col.a <= 0 || !texture) return;
    SDL_Texture* tex = texture->texture(ctx.graphics);
    // Drawing a target into itself is undefined; a camera that sees its own screen shows nothing.
    if (!tex || tex == ctx.graphics.target()) return;
    const Rect& r = ctx.rect;
    const Affine& m = ctx.localToScreen;
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                 m.Apply({r.x, r.yMax()})};
    // Textures are stored top row first.
    Rect uv{uvRect.x, 1 - uvRect.yMax(), uvRect.width, uvRect.height};
    ctx.graphics.DrawQuad(tex, c, uv, col);
}

std::unique_ptr<Component> RawImage::Clone() const {
    auto c = std::make_unique<RawImage>();
    c->color = color;
    c->raycastTarget = raycastTarget;
    c->texture = texture;
    c->uvRect = uvRect;
    return c;
}

}  // namespace wx
