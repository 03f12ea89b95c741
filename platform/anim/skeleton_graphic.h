#pragma once
// A figure in the UI: a Graphic inside a Canvas, drawn in its RectTransform. The figure's frame
// (the data's bounds) is fitted into the rectangle.
#include "platform/anim/skeleton_player.h"
#include "platform/ui/graphic.h"

namespace wx {

class SkeletonGraphic : public Graphic, public SkeletonPlayer {
public:
    // Contain: the whole frame shows, aspect kept. Cover: the rectangle is filled, aspect kept
    // (a full-screen curtain on any screen shape). Stretch: the frame takes the rectangle.
    enum class Fit { Contain, Cover, Stretch };
    Fit fit = Fit::Contain;
    bool flipX = false;

    void Awake() override { Initialize(false); }
    void Update() override;
    void LateUpdate() override { ApplyPose(); }

    // Figure pixels to the object's own space for a rectangle.
    Affine FigureToRect(const Rect& rect) const;
    void DrawUI(UIDrawContext& ctx) override;
    std::string spriteName() const override {
        return skeletonData ? skeletonData->name : std::string();
    }
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace wx
