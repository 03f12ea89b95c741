/*
 * Derives one uniform scale from the screen and reference sizes; the canvas rectangle and the
 * transform that places it both use it, so they agree.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/inspector.h"
#include "platform/screen.h"

namespace wx {

float Canvas::scaleFactor() const {
    float sw = Screen::width() / referenceResolution.x;
    float sh = Screen::height() / referenceResolution.y;
    float m = mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms gives a geometric mean: ratios 2 and 0.5 at match 0.5 give scale 1,
    // where a plain average would give 1.25.
    return std::pow(2.0f, mathf::Lerp(std::log2(sw), std::log2(sh), m));
}

Rect Canvas::rect() const {
    float s = scaleFactor();
    float w = Screen::width() / s, h = Screen::height() / s;
    return {-w / 2, -h / 2, w, h};
}

void Canvas::Fit() {
    Transform& t = transform();
    float s = scaleFactor();
    t.localPosition = {Screen::width() / 2.0f, Screen::height() / 2.0f};
    t.localRotation = 0;
    t.localScale = {s, s};
}

void Canvas::Inspect(Inspector& ins) const {
    ins.Field("sortingOrder", sortingOrder);
    ins.Field("scaleFactor", scaleFactor());
}

void CanvasGroup::Inspect(Inspector& ins) const {
    ins.Field("alpha", alpha);
    ins.Field("interactable", interactable);
    ins.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace wx
