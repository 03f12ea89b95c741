#pragma once
// How far a play has come, in the world: the x scale of `contentMask` is the fill (0 empty,
// 1 full). The program's bar is a rounded frame with a coloured fill seen through a mask that
// grows from the left.
#include "menus/progress_fill.h"
#include "platform/math.h"
#include "platform/object.h"

class ProgressBar : public ProgressFill {
public:
    wx::Ref<wx::GameObject> contentMask;

    // The fill shown now (the mask's x scale).
    float amount() const override;
    // A bar `size` world units big (width, height) filled with `fill`, drawn at `sortingOrder`
    // and the two orders above it.
    static ProgressBar* Create(const char* name, wx::GameObject* parent, wx::Vec2 size,
                               wx::Color fill, int sortingOrder = 100);
    void Start() override;

protected:
    bool Show(float f) override;
    void OnSetAmount(float f) override;
};
