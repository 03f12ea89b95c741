/*
 * Places an animated figure in the world: Update moves its clock on, the pose is applied in
 * LateUpdate, and Draw and ScreenBounds both go through figureToWorld, so the picture and its box
 * share one placement.
 */
#include "platform/anim/skeleton_animation.h"

#include "platform/inspector.h"
#include "platform/time.h"

namespace wx {

void SkeletonAnimation::Update() {
    AdvanceTime(Time::deltaTime());
}

Affine SkeletonAnimation::figureToWorld() const {
    float s = skeletonData ? skeletonData->scale : 0.01f;
    // A flip is a negative scale about the figure's origin, applied before the object's own
    // transform, so the figure mirrors in place.
    return transform().localToWorld() * Affine::TRS({0, 0}, 0, {flipX ? -s : s, flipY ? -s : s});
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
    if (!valid()) return;
    skeleton().Draw(ctx.graphics, ctx.worldToScreen * figureToWorld(), color);
}

bool SkeletonAnimation::ScreenBounds(const Affine& worldToScreen, Rect& out) const {
    if (!skeletonData) return false;
    out = BoundsOf(worldToScreen * figureToWorld(), skeletonData->bounds);
    return true;
}

void SkeletonAnimation::Inspect(Inspector& ins) const {
    InspectSkeleton(ins);
    ins.Field("sortingOrder", sortingOrder);
    ins.Field("flipX", flipX);
    ins.Field("flipY", flipY);
}

std::unique_ptr<Component> SkeletonAnimation::Clone() const {
    auto c = std::make_unique<SkeletonAnimation>();
    CopySettingsTo(*c);
    c->sortingLayer = sortingLayer;
    c->sortingOrder = sortingOrder;
    c->color = color;
    c->flipX = flipX;
    c->flipY = flipY;
    return c;
}

}  // namespace wx
