#pragma once
// How far a play has come, on the UI: the fill amount of `contentMask` is the fill. The
// program's bar is a rounded frame around a rounded track that masks a horizontal fill.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class Image;
}

class ProgressBarUI : public wx::Component {
public:
    float fillTime = 0.42f;
    wx::Ref<wx::Image> contentMask;
    bool routineRunning = false;

    // Animates from the current fill amount to `f` (held to [0, 1]) over fillTime; a fill
    // already running stops where it is and the new one starts from there.
    void SetAmount(float f);
    void SetAmountInstant(float f);
    float amount() const;

    // A bar of `size` canvas units at `anchoredPosition` from `anchor` of its parent.
    static ProgressBarUI* Create(const char* name, wx::GameObject* parent, wx::Vec2 anchor,
                                 wx::Vec2 anchoredPosition, wx::Vec2 size, wx::Color fill);

    void Start() override;
    // Switched off mid-fill: the fill cannot finish, so it shows its target at once.
    void OnDisable() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Fill(float f);
    float target_ = 0;
};
