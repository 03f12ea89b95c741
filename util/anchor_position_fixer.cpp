/*
 * Copies an anchored position between a field and the object's RectTransform: Start writes the
 * field out, UpdatePosition reads it back in. Without a RectTransform the field stays as it is.
 */
#include "util/anchor_position_fixer.h"

#include "platform/ui/rect_transform.h"

void AnchorPositionFixer::Start() {
    if (auto* rt = gameObject()->GetComponent<wx::RectTransform>())
        rt->anchoredPosition = anchoredPosition;
}

wx::Vec2 AnchorPositionFixer::UpdatePosition() {
    if (auto* rt = gameObject()->GetComponent<wx::RectTransform>())
        anchoredPosition = rt->anchoredPosition;
    return anchoredPosition;
}
