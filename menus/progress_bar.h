#pragma once
// How far a play has come, in the world: the x scale of `contentMask` is the fill (0 empty,
// 1 full). The program's bar is a rounded frame with a coloured fill seen through a mask that
// grows from the left.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

class ProgressBar : public wx::Component {
public:
    float fillTime = 0.42f;
    wx::Ref<wx::GameObject> contentMask;
    bool routineRunning = false;

    // Animates from the current fill to `f` (held to [0, 1]) over fillTime; a fill already
    // running stops where it is and the new one starts from there.
    void SetAmount(float f);
    void SetAmountInstant(float f);
    // The fill shown now (the mask's x scale).
    float amount() const;

    // A bar `size` world units big (width, height) filled with `fill`, drawn at `sortingOrder`
    // and the two orders above it.
    static ProgressBar* Create(const char* name, wx::GameObject* parent, wx::Vec2 size,
                               wx::Color fill, int sortingOrder = 100);

    void Start() override;
    // Switched off mid-fill: the fill cannot finish, so it shows its target at once.
    void OnDisable() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Fill(float f);
    float target_ = 0;
};
