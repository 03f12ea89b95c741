/*
 * Draws sprites that are limited by masks. Enabled masks enter one shared list and install
 * DrawMaskedSprite as the renderer's hook; it picks the masks that affect and overlap the sprite
 * and has MaskCompositor combine the plain sprite with their shapes. Each composed picture has a
 * cache entry, checked by a signature over the sprite, the masks, the area and the target.
 */
#include "platform/effects/sprite_mask.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/effects/mask_compositor.h"
#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

namespace wx {

namespace {

std::vector<SpriteMask*>& Masks() {
    static std::vector<SpriteMask*> v;
    return v;
}

struct CacheEntry {
    ComposeCache cache;
    int64_t lastFrame = 0;
};

// Keyed by (renderer, mask); mask 0 is the one picture of a sprite shown outside its masks.
std::map<std::pair<int, int>, CacheEntry>& Caches() {
    static std::map<std::pair<int, int>, CacheEntry> m;
    return m;
}

// The corner order matters to DrawShape: c[0] to c[1] is the width edge and c[0] to c[3] the
// height edge, which give the size on screen.
void Corners(const Affine& m, const Rect& r, Vec2 c[4]) {
    c[0] = m.Apply({r.x, r.y});
    c[1] = m.Apply({r.xMax(), r.y});
    c[2] = m.Apply({r.xMax(), r.yMax()});
    c[3] = m.Apply({r.x, r.yMax()});
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawShape(const SpriteMask& m, RenderContext& ctx) {
    if (!m.sprite) return;
    Vec2 c[4];
    Corners(ctx.worldToScreen * m.transform().localToWorld(), m.localRect(), c);
    SDL_Texture* tex = ctx.graphics.SpriteTexture(*m.sprite, Vec2::Distance(c[0], c[1]),
                                                  Vec2::Distance(c[0], c[3]));
    if (tex) ctx.graphics.DrawQuad(tex, c, m.sprite->uvRect(), Color::White());
}

void Sign(SignatureHash& h, const SpriteMask& m, const Affine& w2s) {
    h.Add(static_cast<uint64_t>(m.GetInstanceID()));
    h.Add(static_cast<uint64_t>(m.sprite ? m.sprite->id() : 0));
    h.Add(w2s * m.transform().localToWorld());
    h.Add(m.localRect());
}

// Whatever alters the sprite's look must go into this hash, or a changed sprite could keep its old
// cached picture. The matrix includes the view, so moving the camera changes the signature too.
void SignRenderer(SignatureHash& h, const SpriteRenderer& r, const Affine& w2s,
                  SDL_Texture* target) {
    h.Add(static_cast<uint64_t>(r.sprite ? r.sprite->id() : 0));
    h.Add(w2s * r.transform().localToWorld());
    h.Add(r.localRect());
    h.Add(r.color);
    // Packs both flips into 0 to 3: flipX alone gives 2, flipY alone gives 1.
    h.Add(static_cast<uint64_t>(r.flipX) * 2 + r.flipY);
    h.Add(target);
}

// Turns maskInteraction off so that Draw takes the unmasked path instead of coming back to the
// hook; DrawMaskedSprite restores the value at its end.
void DrawPlain(SpriteRenderer& r, RenderContext& ctx) {
    r.maskInteraction = SpriteMaskInteraction::None;
    r.Draw(ctx);
}

void DrawMaskedSprite(SpriteRenderer& r, RenderContext& ctx) {
    SpriteMaskInteraction mode = r.maskInteraction;
    Affine m = ctx.worldToScreen * r.transform().localToWorld();
    Rect bounds = BoundsOf(m, r.localRect());
    std::vector<SpriteMask*> masks;
    for (SpriteMask* k : SpriteMask::active()) {
        if (!k->sprite || !k->Affects(r)) continue;
        Rect kb = BoundsOf(ctx.worldToScreen * k->transform().localToWorld(), k->localRect());
        if (Intersect(bounds, kb).width > 0) masks.push_back(k);
    }
    int64_t frame = Time::frameCount();
    auto& caches = Caches();
    auto draw = [&](SpriteMask* only, Rect area, const std::vector<SpriteMask*>& shapes) {
        SignatureHash h;
        SignRenderer(h, r, ctx.worldToScreen, ctx.graphics.target());
        h.Add(area);
        for (SpriteMask* k : shapes) Sign(h, *k, ctx.worldToScreen);
        CacheEntry& e = caches[{r.GetInstanceID(), only ? only->GetInstanceID() : 0}];
        // The clean-up at the end goes by this: an entry last used in frame 119 can go at frame
        // 240 (121 > 120), while one used in frame 120 is kept then.
        e.lastFrame = frame;
        MaskCompositor::Compose(
            ctx.graphics, area,
            mode == SpriteMaskInteraction::VisibleInsideMask ? MaskCompositor::Mode::Inside
                                                             : MaskCompositor::Mode::Outside,
            [&] { DrawPlain(r, ctx); },
            [&] {
                for (SpriteMask* k : shapes) DrawShape(*k, ctx);
            },
            e.cache, h.value());
    };
    if (mode == SpriteMaskInteraction::VisibleInsideMask) {
        // One picture per mask: a moving mask recomposes only its own part, and where masks
        // overlap, drawing the parts over each other adds their coverage as one shape would.
        for (SpriteMask* k : masks) {
            Rect kb = BoundsOf(ctx.worldToScreen * k->transform().localToWorld(), k->localRect());
            draw(k, Intersect(bounds, kb), {k});
        }
    } else if (masks.empty()) {
        // No mask reaches the sprite, so outside mode shows all of it; in inside mode the loop
        // above then draws nothing.
        DrawPlain(r, ctx);
    } else {
        draw(nullptr, bounds, masks);
    }
    r.maskInteraction = mode;
    // Forget pictures of masks or sprites that are no longer drawn.
    if (frame % 120 == 0)
        std::erase_if(caches, [&](const auto& kv) { return frame - kv.second.lastFrame > 120; });
}

}  // namespace

// Only a size of zero on both axes gives way to the sprite's, or to 1 x 1 without a sprite. The
// pivot lies on the object's origin: a 2 x 4 shape with pivot (0.5, 0.5) gives {-1, -2, 2, 4}.
Rect SpriteMask::localRect() const {
    Vec2 s = (size.x != 0 || size.y != 0) ? size : (sprite ? sprite->worldSize() : Vec2{1, 1});
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Layer and order become one number with the layer weighing more, so a range can span layers. With
// back (0, 5) and front (1, 2), sprites at (0, 6) and (1, 2) are in, those at (0, 5) and (1, 3)
// out.
bool SpriteMask::Affects(const SpriteRenderer& r) const {
    if (!isCustomRangeActive) return true;
    auto key = [](int layer, int order) {
        return static_cast<int64_t>(layer) * (1LL << 32) + order;
    };
    int64_t k = key(r.sortingLayer, r.sortingOrder);
    return k > key(backSortingLayer, backSortingOrder) &&
           k <= key(frontSortingLayer, frontSortingOrder);
}

const std::vector<SpriteMask*>& SpriteMask::active() {
    return Masks();
}

void SpriteMask::Install() {
    SpriteRenderer::drawMasked = &DrawMaskedSprite;
}

void SpriteMask::OnEnable() {
    Install();
    // The list holds plain pointers, so OnDisable has to take the mask out again before it is
    // gone.
    Masks().push_back(this);
}

void SpriteMask::OnDisable() {
    std::erase(Masks(), this);
}

void SpriteMask::Inspect(Inspector& ins) const {
    ins.Field("sprite", sprite ? sprite->name : std::string());
}

// Copies the settings only; the copy joins the active masks when its own OnEnable runs.
std::unique_ptr<Component> SpriteMask::Clone() const {
    auto c = std::make_unique<SpriteMask>();
    c->sprite = sprite;
    c->size = size;
    c->isCustomRangeActive = isCustomRangeActive;
    c->frontSortingLayer = frontSortingLayer;
    c->backSortingLayer = backSortingLayer;
    c->frontSortingOrder = frontSortingOrder;
    c->backSortingOrder = backSortingOrder;
    return c;
}

}  // namespace wx
