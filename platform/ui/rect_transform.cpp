/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle around the pivot plus a
 * local position on the transform. The setters change only those inputs; rect_ and the transform
 * keep their old values until the next Layout. Layout needs the parent's finished rectangle, so
 * parents go first.
 */
#include "platform/ui/rect_transform.h"

#include "platform/inspector.h"

namespace wx {

void RectTransform::Set(Vec2 anchor, Vec2 position, Vec2 s, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = s;
    pivot = pivotAt;
}

// Margins 10 left and 30 right give a delta of -40 and a position of -10: in a parent 200 wide, a
// 160 wide rectangle centred 10 to the left.
void RectTransform::Stretch(Vec2 aMin, Vec2 aMax, float left, float bottom, float right,
                            float top) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 s) {
    // The stretched part of the size comes from the parent; the delta holds the rest.
    Vec2 parentPart{rect_.width - sizeDelta.x, rect_.height - sizeDelta.y};
    sizeDelta = {s.x - parentPart.x, s.y - parentPart.y};
}

void RectTransform::Layout(const Rect& parent) {
    Transform& t = transform();
    // Must run before anchorRef_ is recomputed, since the moved position is relative to the
    // previous layout's reference point.
    if (laidOut_ && !(t.localPosition == written_)) anchoredPosition = t.localPosition - anchorRef_;
    float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    Vec2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    anchorRef_ = {mathf::Lerp(aMin.x, aMax.x, pivot.x), mathf::Lerp(aMin.y, aMax.y, pivot.y)};
    rect_ = {-pivot.x * w, -pivot.y * h, w, h};
    written_ = anchorRef_ + anchoredPosition;
    t.localPosition = written_;
    laidOut_ = true;
}

void RectTransform::Inspect(Inspector& ins) const {
    ins.Field("anchoredX", anchoredPosition.x);
    ins.Field("anchoredY", anchoredPosition.y);
    ins.Field("width", rect_.width);
    ins.Field("height", rect_.height);
}

// Layout state is left out, so the copy's first Layout uses the copied anchoredPosition.
std::unique_ptr<Component> RectTransform::Clone() const {
    auto c = std::make_unique<RectTransform>();
    c->anchorMin = anchorMin;
    c->anchorMax = anchorMax;
    c->pivot = pivot;
    c->sizeDelta = sizeDelta;
    c->anchoredPosition = anchoredPosition;
    return c;
}

}  // namespace wx
