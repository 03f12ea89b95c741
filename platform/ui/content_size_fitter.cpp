/*
 * Asks the layout group beside it for a preferred size and writes that into the rectangle's size
 * delta; without a rectangle or an enabled group it changes nothing.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace wx {

void ContentSizeFitter::Fit(const Rect& parentRect) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* group = gameObject()->GetComponent<LayoutGroup>();
    if (!rt || !group || !group->enabled()) return;
    // The width is settled first: a flexible grid's row count depends on it.
    if (horizontalFit != FitMode::Unconstrained) {
        float w = group->PreferredSize(rt->rect()).x;
        // The size delta comes on top of the anchor span: a wanted width of 300, with anchors 0 to
        // 0.5 in a 400-wide parent, gives 100.
        rt->sizeDelta.x = w - parentRect.width * (rt->anchorMax.x - rt->anchorMin.x);
    }
    if (verticalFit != FitMode::Unconstrained) {
        Rect r = rt->rect();
        // Uses the delta as it stands now, including a width set just above.
        r.width = parentRect.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x;
        float h = group->PreferredSize(r).y;
        rt->sizeDelta.y = h - parentRect.height * (rt->anchorMax.y - rt->anchorMin.y);
    }
}

std::unique_ptr<Component> ContentSizeFitter::Clone() const {
    auto c = std::make_unique<ContentSizeFitter>();
    c->horizontalFit = horizontalFit;
    c->verticalFit = verticalFit;
    return c;
}

}  // namespace wx
