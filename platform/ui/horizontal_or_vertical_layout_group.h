#pragma once
// Lays the children out in one row (HorizontalLayoutGroup) or one column
// (VerticalLayoutGroup). A child keeps its own size unless the group controls that size; with
// force-expand the free space is shared out equally among the children.
#include "platform/ui/layout_group.h"

namespace wx {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void SetLayout(const Rect& rect) override;
    Vec2 PreferredSize(const Rect& rect) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    void CopyTo(HorizontalOrVerticalLayoutGroup& c) const;

private:
    int mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    std::unique_ptr<Component> Clone() const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace wx
