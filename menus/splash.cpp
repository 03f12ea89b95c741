/*
 * Plays the opening as one routine: each panel appears from under a white veil, and the lobby
 * loads at the end. SetVeil paints the colour that Veil works out for the time reached, and step_
 * records the current stage for the inspector. The waits and fades add up to about 7.5 seconds.
 */
#include "menus/splash.h"

#include "core/manager_sound.h"
#include "core/transition.h"
#include "platform/inspector.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"

namespace Menu {

namespace {
constexpr wx::Color kWhite{1, 1, 1, 1};
constexpr wx::Color kClear{1, 1, 1, 0};
}  // namespace

// Both ends are white, so only the alpha changes: with `in`, 0.125 s of the 0.5 s fade gives k =
// 0.25 and alpha 0.75.
wx::Color Splash::Veil(float t, bool in) {
    float k = wx::mathf::Clamp01(t / kFade);
    return in ? wx::Color::Lerp(kWhite, kClear, k) : wx::Color::Lerp(kClear, kWhite, k);
}

void Splash::Start() {
    StartRoutine(Sequence());
}

void Splash::SetVeil(wx::Color c) {
    if (wx::Image* f = foreground.get()) f->color = c;
}

wx::Routine Splash::Sequence() {
    step_ = 1;
    SetVeil(kWhite);
    if (wx::GameObject* p = panel1.get()) p->SetActive(true);
    if (wx::GameObject* p = panel2.get()) p->SetActive(false);
    float t = 0;
    co_await wx::NextFrame{};

    step_ = 2;
    while (t < kFade) {
        // Time is added before painting, so the last pass reaches kFade or more and the clamp
        // leaves the veil exactly at its end colour.
        t += wx::Time::deltaTime();
        SetVeil(Veil(t, true));
        co_await wx::NextFrame{};
    }
    step_ = 3;
    co_await wx::Seconds{2};

    step_ = 4;
    t = 0;
    while (t < kFade) {
        t += wx::Time::deltaTime();
        SetVeil(Veil(t, false));
        co_await wx::NextFrame{};
    }

    // The veil is fully white at this point, which hides the swap of panels.
    step_ = 5;
    if (wx::GameObject* p = panel1.get()) p->SetActive(false);
    if (wx::GameObject* p = panel2.get()) p->SetActive(true);
    ManagerSound::PlayEffect(zumzumyeah);

    step_ = 6;
    t = 0;
    while (t < kFade) {
        t += wx::Time::deltaTime();
        SetVeil(Veil(t, true));
        co_await wx::NextFrame{};
    }
    step_ = 7;
    co_await wx::Seconds{4};
    Transition::Load("Lobby");
}

void Splash::Inspect(wx::Inspector& ins) const {
    ins.Field("step", step_);
}

}  // namespace Menu
