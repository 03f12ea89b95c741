#pragma once
// An orthographic camera over world units. The reference screen (1334 x 750) with the default
// size of 3.75 shows 100 reference pixels per world unit.
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class RenderTexture;

class Camera : public Component {
public:
    float orthographicSize = 3.75f;  // half the visible height, in world units
    Color backgroundColor{0.53f, 0.81f, 0.92f, 1};
    int depth = 0;
    // Bit per object layer; renderers on other layers are not drawn by this camera.
    int cullingMask = ~0;
    // When set, the camera draws into this texture before the screen is drawn, and is never
    // the main camera.
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera of the highest depth (first made wins a tie), or null.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    // Half the visible width.
    float halfWidth() const { return orthographicSize * aspect(); }
    float pixelsPerUnit() const;

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const {
        return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
    }
    Vec2 WorldToViewportPoint(Vec2 world) const {
        return ScreenToViewportPoint(WorldToScreenPoint(world));
    }
    // World to screen pixels (y-up) as one transform.
    Affine worldToScreen() const;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& ins) const override;
};

}  // namespace wx
