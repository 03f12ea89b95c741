/*
 * Places children one after another along a main axis and aligns each one separately on the cross
 * axis. A single implementation serves rows and columns: mainAxis_ is 0 for x and 1 for y, and the
 * size, padding and flags are picked by it. SetLayout first measures every child and its slot,
 * because the start position depends on their total, and only then moves them. PreferredSize adds
 * up the same child sizes without moving anything.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace wx {

namespace {

// With both anchors at the same point on the axis, sizeDelta is the size itself. With the anchors
// apart it is only a difference from the anchored span, so the resolved rectangle is used.
float ChildSize(const RectTransform& rt, int axis) {
    bool point = axis == 0 ? rt.anchorMin.x == rt.anchorMax.x : rt.anchorMin.y == rt.anchorMax.y;
    if (point) return axis == 0 ? rt.sizeDelta.x : rt.sizeDelta.y;
    return axis == 0 ? rt.rect().width : rt.rect().height;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout(const Rect& rect) {
    std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty()) return;
    // Only this local list is reversed; the order in the hierarchy stays as it was.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    int main = mainAxis_, cross = 1 - mainAxis_;
    int n = static_cast<int>(kids.size());
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
    float availMain =
        (main == 0 ? rect.width - padding.horizontal() : rect.height - padding.vertical());
    float availCross =
        (cross == 0 ? rect.width - padding.horizontal() : rect.height - padding.vertical());
    // The equal part left once the gaps are taken out: 320 available, spacing 10 and 3 children
    // give 300 / 3 = 100.
    float share = (availMain - spacing * (n - 1)) / n;

    std::vector<float> sizes(n), slots(n);
    float total = spacing * (n - 1);
    for (int i = 0; i < n; ++i) {
        // A child is resized to the share only when the group both controls and expands the axis.
        // With expansion alone the slot grows and the child keeps its size; a child larger than
        // the share widens its own slot.
        sizes[i] = controlMain && expandMain ? share : ChildSize(*kids[i], main);
        slots[i] = expandMain ? std::max(share, sizes[i]) : sizes[i];
        total += slots[i];
    }
    float pos = StartOffset(rect, main, total);
    int a = static_cast<int>(childAlignment);
    float alignMain = main == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    for (int i = 0; i < n; ++i) {
        // The child is aligned within its slot: 60 wide in a slot of 100, centred, it starts 20
        // in.
        SetChildAlongAxis(*kids[i], main, pos + (slots[i] - sizes[i]) * alignMain, sizes[i]);
        pos += slots[i] + spacing;
        // A child that fills the cross axis leaves no surplus, so StartOffset then returns just
        // the padding.
        float cs = controlCross && expandCross ? availCross : ChildSize(*kids[i], cross);
        SetChildAlongAxis(*kids[i], cross, StartOffset(rect, cross, cs), cs);
    }
}

// Sizes add up along the main axis and the largest counts across it: widths 100 and 60 with
// spacing 10 make a row 170 wide before padding. Without children only the padding remains.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const Rect&) const {
    std::vector<RectTransform*> kids = LayoutChildren();
    float along = kids.empty() ? 0 : spacing * (static_cast<float>(kids.size()) - 1);
    float across = 0;
    for (RectTransform* k : kids) {
        along += ChildSize(*k, mainAxis_);
        across = std::max(across, ChildSize(*k, 1 - mainAxis_));
    }
    if (mainAxis_ == 0) return {along + padding.horizontal(), across + padding.vertical()};
    return {across + padding.horizontal(), along + padding.vertical()};
}

// mainAxis_ is left out because the constructor of the concrete class sets it. A new setting has
// to be added here to reach the clones of both classes.
void HorizontalOrVerticalLayoutGroup::CopyTo(HorizontalOrVerticalLayoutGroup& c) const {
    c.padding = padding;
    c.childAlignment = childAlignment;
    c.spacing = spacing;
    c.childControlWidth = childControlWidth;
    c.childControlHeight = childControlHeight;
    c.childForceExpandWidth = childForceExpandWidth;
    c.childForceExpandHeight = childForceExpandHeight;
    c.reverseArrangement = reverseArrangement;
}

std::unique_ptr<Component> HorizontalLayoutGroup::Clone() const {
    auto c = std::make_unique<HorizontalLayoutGroup>();
    CopyTo(*c);
    return c;
}

std::unique_ptr<Component> VerticalLayoutGroup::Clone() const {
    auto c = std::make_unique<VerticalLayoutGroup>();
    CopyTo(*c);
    return c;
}

}  // namespace wx
