/*
 * Runs the splash as one coroutine that fades a white veil, swaps the panels and waits, while
 * Update watches beside it for a press. Both ways out meet in GoToLobby, which stores the seen key
 * and loads the lobby. The tap path stops the coroutine first, so it cannot wake later and load
 * the lobby again.
 */
#include "menus/splash.h"

#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/transition.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"

namespace Menu {

namespace {
constexpr wx::Color kWhite{1, 1, 1, 1};
// White with no alpha, not black, so a fade moves the alpha alone and the veil stays white
// throughout.
constexpr wx::Color kClear{1, 1, 1, 0};
}  // namespace

wx::Color Splash::Veil(float t, bool in) {
    float k = wx::mathf::Clamp01(t / kFade);
    return in ? wx::Color::Lerp(kWhite, kClear, k) : wx::Color::Lerp(kClear, kWhite, k);
}

void Splash::Start() {
    // Read at the start, so the start that first sees the splash through is not cut short by
    // its own last moments.
    skippable_ = wx::PlayerPrefs::HasKey(kSeenKey);
    sequence_ = StartRoutine(Sequence());
}

void Splash::Update() {
    // Once leaving_ is set further taps are ignored, so they do not load the lobby again while the
    // transition runs.
    if (!skippable_ || leaving_) return;
    bool tapped = wx::Input::GetMouseButtonDown(0);
    for (int i = 0; i < wx::Input::touchCount() && !tapped; ++i)
        tapped = wx::Input::GetTouch(i).phase == wx::TouchPhase::Began;
    if (!tapped) return;
    StopRoutine(sequence_);
    // The reference is empty until the second panel starts the jingle, so a tap on the first has
    // nothing to fade.
    if (ManagerSoundSource* j = jingle_.get()) j->Stop(kJingleFadeOut);
    GoToLobby();
}

void Splash::GoToLobby() {
    leaving_ = true;
    wx::PlayerPrefs::SetInt(kSeenKey, 1);
    Transition::Load("Lobby");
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
        t += wx::Time::deltaTime();
        SetVeil(Veil(t, true));
        co_await wx::NextFrame{};
    }
    step_ = 3;
    if (prepareLobby) prepareLobby();
    co_await wx::Seconds{2};

    step_ = 4;
    t = 0;
    while (t < kFade) {
        t += wx::Time::deltaTime();
        SetVeil(Veil(t, false));
        co_await wx::NextFrame{};
    }

    // The swap happens under a fully white veil, so the change of panel is not seen.
    step_ = 5;
    if (wx::GameObject* p = panel1.get()) p->SetActive(false);
    if (wx::GameObject* p = panel2.get()) p->SetActive(true);
    jingle_ = ManagerSound::PlayEffect(zumzumyeah);

    step_ = 6;
    t = 0;
    while (t < kFade) {
        t += wx::Time::deltaTime();
        SetVeil(Veil(t, true));
        co_await wx::NextFrame{};
    }
    step_ = 7;
    co_await wx::Seconds{4};
    GoToLobby();
}

void Splash::Inspect(wx::Inspector& ins) const {
    ins.Field("step", step_);
    ins.Field("skippable", skippable_);
}

}  // namespace Menu
