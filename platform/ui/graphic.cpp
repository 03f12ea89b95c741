/*
 * Draws pictures and text by working out corners in local units, mapping them to the screen and
 * submitting textured quads or triangles. A picture's alpha hit test uses the same fitted
 * rectangle as its drawing, so a tap is compared with what is shown. Plain text is usually one
 * texture; tagged text, and some wrapped text, goes piece by piece through a layout that is kept
 * between draws until its key changes.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/inspector.h"
#include "platform/sdl/graphics.h"
#include "platform/sprite_alpha.h"
#include "platform/ui/rich_text.h"

namespace wx {

// Image ------------------------------------------------------------------------------------

Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->pixelSize.x <= 0 || sprite->pixelSize.y <= 0)
        return r;
    // Fits the largest centred rectangle of the sprite's shape: a 200 x 100 picture in a 100 x 100
    // rectangle becomes 100 x 50, raised by 25.
    float sa = sprite->pixelSize.x / sprite->pixelSize.y;
    float ra = r.height > 0 ? r.width / r.height : sa;
    if (ra > sa) {
        float w = r.height * sa;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / sa;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

namespace {

// A point on the rectangle's border at `angle` (radians, 0 = +x) seen from its centre.
Vec2 BorderPoint(const Rect& r, float angle) {
    Vec2 c = r.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hx = r.width / 2, hy = r.height / 2;
    // Distance along the ray to the side it would meet on each axis; the nearer one is the border.
    // A direction almost parallel to a side gets a huge distance, so the other axis decides. At
    // angle 0 a 200 x 100 rectangle gives t = 100, the middle of its right side.
    float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// `uv` (0..1 of a sprite) inside the sprite's `area` of its picture.
Rect Within(Rect uv, Rect area) {
    // Example: the right half {0.5, 0, 0.5, 1} of area {0.2, 0, 0.4, 1} is {0.4, 0, 0.2, 1}.
    return {area.x + uv.x * area.width, area.y + uv.y * area.height, uv.width * area.width,
            uv.height * area.height};
}

}  // namespace

bool Image::HitTest(Vec2 local, const Rect& rect) const {
    if (!rect.Contains(local)) return false;
    // Without a threshold or a sprite the whole rectangle counts, margins included.
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    Rect r = DrawRect(rect);
    if (r.width <= 0 || r.height <= 0) return false;
    // In the margins left by preserveAspect, uv falls outside 0..1, where the alpha is 0 and so
    // below the threshold.
    Vec2 uv{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    return SpriteAlpha::At(*sprite, uv) >= alphaHitTestMinimumThreshold;
}

void Image::DrawUI(UIDrawContext& ctx) {
    Color col = drawColor(ctx.alpha);
    if (col.a <= 0) return;
    Rect r = DrawRect(ctx.rect);
    const Affine& m = ctx.localToScreen;
    SDL_Texture* tex = nullptr;
    if (sprite) {
        // The mapped edges give the size on screen, so the texture is requested for the size it is
        // drawn at.
        Vec2 px = m.ApplyVector({r.width, 0});
        Vec2 py = m.ApplyVector({0, r.height});
        tex = ctx.graphics.SpriteTexture(*sprite, px.Length(), py.Length());
        // A sprite without a texture draws nothing, while an image with no sprite goes on with a
        // null texture.
        if (!tex) return;
    }
    float amount = mathf::Clamp01(fillAmount);
    if (type == Type::Filled && amount <= 0) return;
    // The sprite's own area of its picture; fills cut within it.
    Rect area = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    // One quad is enough for everything but a partial radial fill.
    if (type != Type::Filled || amount >= 1 || fillMethod != FillMethod::Radial360) {
        Rect part = r;
        Rect uv{0, 0, 1, 1};
        if (type == Type::Filled && amount < 1) {
            if (fillMethod == FillMethod::Horizontal) {
                part.width = r.width * amount;
                uv.width = amount;
                // The quad and its uv are cut by the same share, so the picture is cropped, not
                // squeezed. From the right, 0.25 of a 200-wide rectangle draws the last 50 units
                // with uv.x = 0.75.
                if (fillOrigin == 1) {
                    part.x = r.xMax() - part.width;
                    uv.x = 1 - amount;
                }
            } else {
                part.height = r.height * amount;
                uv.height = amount;
                if (fillOrigin == 1) {
                    part.y = r.yMax() - part.height;  // from the top down
                } else {
                    uv.y = 1 - amount;  // texture rows run top-down
                }
            }
        }
        Vec2 c[4] = {m.Apply({part.x, part.y}), m.Apply({part.xMax(), part.y}),
                     m.Apply({part.xMax(), part.yMax()}), m.Apply({part.x, part.yMax()})};
        ctx.graphics.DrawQuad(tex, c, Within(uv, area), col);
        return;
    }
    // Radial: a fan from the centre, starting at the origin side, sweeping `amount` of a turn.
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // With y up, angles grow anticlockwise, so a clockwise fill sweeps negative: a quarter from
    // the bottom runs from -pi/2 to -pi, the left side.
    float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    // A quarter turn gets 16 steps and a full one 64, with at least 4 for thin slices.
    int segments = std::max(4, static_cast<int>(std::ceil(amount * 64)));
    std::vector<Vec2> pos, uv;
    std::vector<int> idx;
    auto uvOf = [&](Vec2 p) {
        // Local y runs up and texture rows run down, hence the flip; going through area keeps the
        // fan inside the sprite's own part of a sheet.
        return Vec2{area.x + area.width * (p.x - r.x) / r.width,
                    area.y + area.height * (1 - (p.y - r.y) / r.height)};
    };
    Vec2 centre = r.center();
    pos.push_back(m.Apply(centre));
    uv.push_back(uvOf(centre));
    for (int i = 0; i <= segments; ++i) {
        Vec2 p = BorderPoint(r, start + sweep * i / segments);
        pos.push_back(m.Apply(p));
        uv.push_back(uvOf(p));
        if (i > 0) {
            // Index 0 is the centre, so border point i sits at i + 1, and this triangle joins the
            // centre to the previous and current points.
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    ctx.graphics.DrawTriangles(tex, pos, uv, {col}, idx);
}

void Image::Inspect(Inspector& ins) const {
    if (type == Type::Filled) ins.Field("fillAmount", fillAmount);
    ins.Field("raycastTarget", raycastTarget);
}

std::unique_ptr<Component> Image::Clone() const {
    // Fields are copied by hand: a new setting must be added here or clones fall back to its
    // default.
    auto c = std::make_unique<Image>();
    c->color = color;
    c->raycastTarget = raycastTarget;
    c->sprite = sprite;
    c->type = type;
    c->fillMethod = fillMethod;
    c->fillAmount = fillAmount;
    c->fillOrigin = fillOrigin;
    c->fillClockwise = fillClockwise;
    c->preserveAspect = preserveAspect;
    c->alphaHitTestMinimumThreshold = alphaHitTestMinimumThreshold;
    return c;
}

// Text -------------------------------------------------------------------------------------

void Text::DrawUI(UIDrawContext& ctx) {
    if (text.empty()) return;
    Color col = drawColor(ctx.alpha);
    if (col.a <= 0) return;
    const Rect& r = ctx.rect;
    TextFont font = bold ? TextFont::Bold : TextFont::Regular;
    float scale = ctx.scale > 0 ? ctx.scale : 1;
    // The cheap search for '<' spares ordinary text the tag check.
    if (supportRichText && text.find('<') != std::string::npos && RichText::HasTags(text)) {
        DrawLaidOut(ctx, col, true, scale);
        return;
    }
    // Text is rasterised in screen pixels and divided by scale again for placement: size 20 at
    // scale 1.5 is 30 px.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    int wrapPx = wrap ? std::max(1, static_cast<int>(r.width * scale)) : 0;
    TextTexture t = ctx.graphics.Text(text, px, font, wrapPx);
    if (bestFit) {
        // Shrinks by a tenth, rounded down (25, 22, 19, 17), until the text fits with a pixel to
        // spare or px is down to 6.
        while (px > 6 && t.texture &&
               (t.width > r.width * scale + 1 || t.height > r.height * scale + 1)) {
            px = static_cast<int>(px * 0.9f);
            t = ctx.graphics.Text(text, px, font, wrapPx);
        }
    }
    if (!t.texture) return;
    float w = t.width / scale, h = t.height / scale;
    // Alignment counts row by row from the top left: 5 is column 2, row 1, so right-aligned and
    // vertically centred.
    int a = static_cast<int>(alignment);
    int col3 = a % 3, row3 = a / 3;
    // The wrapped texture has its lines flush left; centred or right-aligned lines are placed
    // one by one.
    if (wrapPx > 0 && col3 != 0 && !bestFit &&
        t.height > ctx.graphics.MeasureText("Ag", px, font).y * 1.5f) {
        // Text no taller than one and a half lines is a single line, which the one quad below can
        // align by itself.
        DrawLaidOut(ctx, col, false, scale);
        return;
    }
    float x = col3 == 0 ? r.x : (col3 == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w);
    float y = row3 == 0 ? r.yMax() - h : (row3 == 1 ? r.y + (r.height - h) / 2 : r.y);
    const Affine& m = ctx.localToScreen;
    Vec2 c[4] = {m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x + w, y + h}),
                 m.Apply({x, y + h})};
    ctx.graphics.DrawQuad(t.texture, c, {0, 0, 1, 1}, col);
}

void Text::DrawLaidOut(UIDrawContext& ctx, Color col, bool rich, float scale) {
    const Rect& r = ctx.rect;
    float wrapPx = wrap ? r.width * scale : 0;
    // Alignment and base colour are left out of the key because they are applied while drawing, so
    // changing them keeps the layout.
    std::string key = text + "|" + std::to_string(fontSize) + "|" + std::to_string(scale) + "|" +
                      std::to_string(wrapPx) + "|" + std::to_string(rich) + std::to_string(bold) +
                      std::to_string(bestFit) + "|" + std::to_string(r.height);
    if (!layout_ || key != layoutKey_) {
        std::vector<RichRun> runs;
        if (rich) {
            runs = RichText::Parse(text, fontSize, bold);
        } else {
            RichRun run;
            run.text = text;
            run.bold = bold;
            run.size = fontSize;
            runs.push_back(run);
        }
        float k = 1;
        RichLayout l = RichText::Layout(ctx.graphics, runs, scale * k, wrapPx);
        // One factor shrinks all runs together, which keeps their relative sizes; it stops at a
        // fit or once k is 0.15 or less.
        while (bestFit && k > 0.15f &&
               (l.height > r.height * scale + 1 || l.width > r.width * scale + 1)) {
            k *= 0.9f;
            l = RichText::Layout(ctx.graphics, runs, scale * k, wrapPx);
        }
        layout_ = std::make_shared<RichLayout>(std::move(l));
        layoutKey_ = key;
    }
    const RichLayout& l = *layout_;
    int a = static_cast<int>(alignment);
    int col3 = a % 3, row3 = a / 3;
    float h = l.height / scale;
    // Top edge of the block with y up: 40 high, centred in a rectangle of 100, it starts at 70 and
    // leaves 30 above and below.
    float top = row3 == 0 ? r.yMax() : (row3 == 1 ? r.y + (r.height + h) / 2 : r.y + h);
    const Affine& m = ctx.localToScreen;
    for (const RichPiece& p : l.pieces) {
        if (p.text == " ") continue;
        TextTexture t = ctx.graphics.Text(p.text, p.px, p.font);
        if (!t.texture) continue;
        // Each line is aligned by its own width, and p.x then counts from that line's start.
        float lineW = l.lineWidths[static_cast<size_t>(p.line)] / scale;
        float lineX =
            col3 == 0 ? r.x : (col3 == 1 ? r.x + (r.width - lineW) / 2 : r.xMax() - lineW);
        float x = lineX + p.x / scale, y1 = top - p.top / scale;
        float y0 = y1 - t.height / scale, x1 = x + t.width / scale;
        Vec2 c[4] = {m.Apply({x, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x, y1})};
        Color pc = col;
        // A tagged colour replaces the text's colour but keeps the tint, and its alpha multiplies
        // the faded one: 0.5 under 0.5 gives 0.25.
        if (p.hasColor)
            pc = {p.color.r * tintColor.r, p.color.g * tintColor.g, p.color.b * tintColor.b,
                  p.color.a * col.a};
        ctx.graphics.DrawQuad(t.texture, c, {0, 0, 1, 1}, pc);
    }
}

void Text::Inspect(Inspector& ins) const {
    ins.Field("fontSize", fontSize);
}

std::unique_ptr<Component> Text::Clone() const {
    // The cached layout is not copied; a clone builds its own when a draw first needs it.
    auto c = std::make_unique<Text>();
    c->color = color;
    c->raycastTarget = raycastTarget;
    c->text = text;
    c->fontSize = fontSize;
    c->bold = bold;
    c->alignment = alignment;
    c->wrap = wrap;
    c->bestFit = bestFit;
    c->supportRichText = supportRichText;
    return c;
}

}  // namespace wx
