/*
 * Moves a bar from the amount it shows to a new one, a step per frame. SetAmount stops a running
 * fill, then either jumps, when the bar is inactive, or records the target and starts the routine.
 * The target is kept so that OnDisable can finish a fill that was cut short.
 */
#include "menus/progress_fill.h"

#include "platform/inspector.h"
#include "platform/time.h"

void ProgressFill::SetAmount(float f) {
    OnSetAmount(f);
    f = wx::mathf::Clamp01(f);
    if (routineRunning) {
        StopAllRoutines();
        routineRunning = false;
    }
    // A hidden bar cannot animate; it still shows the right amount once it is shown.
    if (!gameObject()->activeInHierarchy() || !enabled()) {
        SetAmountInstant(f);
        return;
    }
    target_ = f;
    StartRoutine(Fill(f));
}

void ProgressFill::OnDisable() {
    if (!routineRunning) return;
    routineRunning = false;
    SetAmountInstant(target_);
}

wx::Routine ProgressFill::Fill(float f) {
    float from = amount();
    routineRunning = true;
    float t = 0;
    while (t < fillTime) {
        // From 0.2 to 0.8 over 0.42 s, t = 0.21 shows 0.5. A fillTime of 0 never enters the loop,
        // so nothing is divided by zero.
        if (!Show(wx::mathf::Lerp(from, f, t / fillTime))) {
            routineRunning = false;
            co_return;
        }
        t += wx::Time::deltaTime();
        co_await wx::NextFrame{};
    }
    routineRunning = false;
    // The loop ends before drawing the full amount, so the exact target is set here.
    Show(f);
}

void ProgressFill::Inspect(wx::Inspector& ins) const {
    ins.Field("fillTime", fillTime);
    ins.Field("amount", amount());
    ins.Field("routineRunning", routineRunning);
}
