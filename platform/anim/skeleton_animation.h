#pragma once
// A figure in the world, drawn through the camera like a sprite (sorting order, tint, flips).
// The figure's feet sit on the object's position; figure pixels become world units by the
// data's scale.
#include "platform/anim/skeleton_player.h"
#include "platform/renderer.h"

namespace wx {

class SkeletonAnimation : public Renderer, public SkeletonPlayer {
public:
    Color color = Color::White();
    bool flipX = false, flipY = false;

    void Awake() override { Initialize(false); }
    void Update() override;
    void LateUpdate() override { ApplyPose(); }

    // Figure pixels to world units.
    Affine figureToWorld() const;
    void Draw(RenderContext& ctx) override;
    // The data's frame, where the figure is drawn (stable while it moves, for taps and layout).
    bool ScreenBounds(const Affine& worldToScreen, Rect& out) const override;
    std::string spriteName() const override {
        return skeletonData ? skeletonData->name : std::string();
    }
    Color tint() const override { return color; }
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace wx
