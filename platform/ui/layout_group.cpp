/*
 * Gives layout groups their common steps: collecting the children, finding where a block starts
 * and pinning a child there. Positions are measured down from the top-left and become y-up
 * anchored positions only in SetChildAlongAxis.
 */
#include "platform/ui/layout_group.h"

#include "platform/ui/rect_transform.h"

namespace wx {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = gameObject()->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* ch = t.GetChildObject(i);
        // A child about to be destroyed already gives up its place.
        if (!ch->activeSelf() || ch->destroyRequested()) continue;
        if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::StartOffset(const Rect& rect, int axis, float required) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float available = axis == 0 ? rect.width : rect.height;
    // Negative when the content is too large; a centred block then overflows equally on both
    // sides.
    float surplus = available - (required + pad);
    int a = static_cast<int>(childAlignment);
    float along = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    return (axis == 0 ? padding.left : padding.top) + surplus * along;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.anchorMin = child.anchorMax = {0, 1};
    if (axis == 0) {
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.sizeDelta.y = size;
        // The pivot is measured from the bottom: pos 10, size 100 and pivot 0.5 give -60.
        child.anchoredPosition.y = -pos - size * (1 - child.pivot.y);
    }
}

}  // namespace wx
