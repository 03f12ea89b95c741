#pragma once
// How far a play has come, on the UI: the fill amount of `contentMask` is the fill. The
// program's bar is a rounded frame around a rounded track that masks a horizontal fill.
#include "menus/progress_fill.h"
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class Image;
}

class ProgressBarUI : public ProgressFill {
public:
    wx::Ref<wx::Image> contentMask;

    float amount() const override;
    // A bar of `size` canvas units at `anchoredPosition` from `anchor` of its parent.
    static ProgressBarUI* Create(const char* name, wx::GameObject* parent, wx::Vec2 anchor,
                                 wx::Vec2 anchoredPosition, wx::Vec2 size, wx::Color fill);
    void Start() override;

protected:
    bool Show(float f) override;
};
