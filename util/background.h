#pragma once
// Scales a sprite so it covers the camera's whole view on any screen shape, keeping its
// proportions (it overflows in one direction).
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class Camera;
class SpriteRenderer;
}  // namespace wx

// What the screen-fitting scalers measure: the view of the main camera and a sprite's size
// at scale 1. Null when the scene has no camera or the object no sprite.
struct ViewAndSprite {
    float viewHeight = 0;  // 2S
    float viewWidth = 0;   // 2S * W / H
    wx::Vec2 sprite;       // world size at scale 1
};
bool MeasureViewAndSprite(wx::GameObject* go, ViewAndSprite& out);

class Background : public wx::Component {
public:
    void Start() override;
    // Scales the sprite to cover the current view.
    void Cover();
    // The cover scale for a view and a sprite size (both in world units).
    static float CoverScale(float viewHeight, float viewWidth, wx::Vec2 sprite);
};
