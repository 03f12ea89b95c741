#pragma once
// Things drawn in the world through the camera, sorted by layer, then order, then hierarchy.
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {

class Graphics;
class Camera;

struct RenderContext {
    Graphics& graphics;
    const Camera* camera;
    Affine worldToScreen;  // world units to screen pixels (y-up)
};

class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void Draw(RenderContext& ctx) = 0;
    // Where it lands on screen (pixels, y-up); false when it has no extent.
    virtual bool ScreenBounds(const Affine& worldToScreen, Rect& out) const = 0;
    // For the dump.
    virtual std::string spriteName() const { return {}; }
    virtual Color tint() const { return Color::White(); }
};

// How a sprite is limited by the sprite masks around it.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    // Installed by the sprite masks: draws a sprite that takes part in masking.
    static inline void (*drawMasked)(SpriteRenderer& r, RenderContext& ctx) = nullptr;

    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    // World size to draw; zero takes the sprite's own size.
    Vec2 size{0, 0};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Vec2 drawSize() const;
    // The drawn rectangle in the object's local space.
    Rect localRect() const;
    // How opaque the picture is where it covers a world point (0 outside it), whatever the
    // transform's scale, rotation or the flips.
    float AlphaAt(Vec2 world) const;
    void Draw(RenderContext& ctx) override;
    bool ScreenBounds(const Affine& worldToScreen, Rect& out) const override;
    std::string spriteName() const override { return sprite ? sprite->name : std::string(); }
    Color tint() const override { return color; }
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;
};

// Screen-space bounding box of a local rectangle under a transform.
Rect BoundsOf(const Affine& localToScreen, Rect local);

}  // namespace wx
