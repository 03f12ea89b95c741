#pragma once
// An orthographic camera over world units. The reference screen (1334 x 750) with the default
// size of 3.75 shows 100 reference pixels per world unit.
#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class Camera : public Component {
public:
    float orthographicSize = 3.75f;  // half the visible height, in world units
    Color backgroundColor{0.53f, 0.81f, 0.92f, 1};
    int depth = 0;

    // The enabled camera of the highest depth (first made wins a tie), or null.
    static Camera* main();

    float aspect() const;
    // Half the visible width.
    float halfWidth() const { return orthographicSize * aspect(); }
    float pixelsPerUnit() const;

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }
    Vec2 WorldToViewportPoint(Vec2 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
    // World to screen pixels (y-up) as one transform.
    Affine worldToScreen() const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& ins) const override;
};

}  // namespace wx
