#pragma once
// What the two progress bars share: the fill that glides to a new amount over `fillTime`
// (game time), taking over from a fill already running, and jumping to its target when the bar
// is switched off or hidden. Each bar says how it shows an amount.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

class ProgressFill : public wx::Component {
public:
    float fillTime = 0.42f;
    bool routineRunning = false;

    // Animates from the current fill to `f` (held to [0, 1]) over fillTime; a fill already
    // running stops where it is and the new one starts from there.
    void SetAmount(float f);
    void SetAmountInstant(float f) { Show(wx::mathf::Clamp01(f)); }
    // The fill shown now.
    virtual float amount() const = 0;

    // Switched off mid-fill: the fill cannot finish, so it shows its target at once.
    void OnDisable() override;
    void Inspect(wx::Inspector& ins) const override;

protected:
    // Shows `f` (already in [0, 1]); false when the bar has nothing to show it with.
    virtual bool Show(float f) = 0;
    // Called with the asked amount before it is held to [0, 1] (the world bar logs it).
    virtual void OnSetAmount(float /*f*/) {}

private:
    wx::Routine Fill(float f);
    float target_ = 0;
};
