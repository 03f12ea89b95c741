/*
 * Advances a figure's playback each update and draws it inside a UI rectangle. DrawUI combines the
 * fitting transform from FigureToRect with the screen transform. It draws nothing when the figure
 * is not valid or its colour is fully transparent.
 */
#include "platform/anim/skeleton_graphic.h"

#include <algorithm>

#include "platform/inspector.h"
#include "platform/time.h"

namespace wx {

void SkeletonGraphic::Update() {
    AdvanceTime(Time::deltaTime());
}

// A 200 by 200 frame in a 400 by 100 rectangle gives factors 2 and 0.5: Contain uses 0.5 for both,
// Cover uses 2, Stretch keeps them apart.
Affine SkeletonGraphic::FigureToRect(const Rect& r) const {
    Rect b = skeletonData ? skeletonData->bounds : Rect{0, 0, 1, 1};
    if (b.width <= 0 || b.height <= 0) return {};
    float sx = r.width / b.width, sy = r.height / b.height;
    if (fit == Fit::Contain) sx = sy = std::min(sx, sy);
    if (fit == Fit::Cover) sx = sy = std::max(sx, sy);
    // The frame's centre on the rectangle's centre.
    Vec2 c = r.center(), bc = b.center();
    // The offsets below use this signed factor, so a flipped figure mirrors about the frame's
    // centre and stays in place.
    float fx = flipX ? -sx : sx;
    return {fx, 0, 0, sy, c.x - bc.x * fx, c.y - bc.y * sy};
}

void SkeletonGraphic::DrawUI(UIDrawContext& ctx) {
    if (!valid()) return;
    Color c = drawColor(ctx.alpha);
    if (c.a <= 0) return;
    skeleton().Draw(ctx.graphics, ctx.localToScreen * FigureToRect(ctx.rect), c);
}

void SkeletonGraphic::Inspect(Inspector& ins) const {
    InspectSkeleton(ins);
    ins.Field("raycastTarget", raycastTarget);
    ins.Field("fit", fit == Fit::Contain ? "Contain" : (fit == Fit::Cover ? "Cover" : "Stretch"));
}

std::unique_ptr<Component> SkeletonGraphic::Clone() const {
    auto c = std::make_unique<SkeletonGraphic>();
    CopySettingsTo(*c);
    c->color = color;
    c->raycastTarget = raycastTarget;
    c->fit = fit;
    c->flipX = flipX;
    return c;
}

}  // namespace wx
