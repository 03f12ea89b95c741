#pragma once
// UI pictures and labels. A Graphic draws inside its RectTransform's rectangle and, when
// `raycastTarget` is set, catches the pointer there.
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {

class Graphics;
class RectTransform;
struct RichLayout;

struct UIDrawContext {
    Graphics& graphics;
    Affine localToScreen;  // the object's space to screen pixels
    Rect rect;             // its rectangle in its own space
    float alpha;           // group transparency above it
    float scale;           // canvas units to pixels (for text and rasterising)
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied in by a Button's press/hover tint, so `color` stays the author's.
    Color tintColor = Color::White();

    virtual void DrawUI(UIDrawContext& ctx) = 0;
    // `local` is in the object's own space.
    virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
    virtual std::string spriteName() const { return {}; }
    virtual std::string labelText() const { return {}; }
    Color drawColor(float alpha) const {
        Color c = color * tintColor;
        c.a *= alpha;
        return c;
    }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // [0, 1]
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3
    // left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Above 0, the pointer only hits where the sprite is at least this opaque.
    float alphaHitTestMinimumThreshold = 0;

    void DrawUI(UIDrawContext& ctx) override;
    bool HitTest(Vec2 local, const Rect& rect) const override;
    std::string spriteName() const override { return sprite ? sprite->name : std::string(); }
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;
    // The drawn rectangle within `rect` (aspect kept when asked).
    Rect DrawRect(const Rect& rect) const;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // wrap at the rectangle's width
    // Shrinks the text to fit its rectangle instead of overflowing.
    bool bestFit = false;
    // Reads <b>, <i>, <color=#rrggbb> and <size=N> in `text`.
    bool supportRichText = true;
    Text() { raycastTarget = false; }

    void DrawUI(UIDrawContext& ctx) override;
    std::string labelText() const override { return text; }
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    // Rich or wrapped-and-aligned labels are laid out piece by piece; kept while unchanged.
    void DrawLaidOut(UIDrawContext& ctx, Color col, bool rich, float scale);
    std::shared_ptr<RichLayout> layout_;
    std::string layoutKey_;
};

}  // namespace wx
