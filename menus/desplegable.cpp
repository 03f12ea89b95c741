#include "menus/desplegable.h"

#include <algorithm>
#include <cctype>

#include "core/back_key.h"
#include "core/child_lock.h"
#include "core/level.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "links/parental_control.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layer.h"

namespace Menu {

namespace {

// An unassigned reference is skipped, so a scene may leave a button out.
void Show(const wx::Ref<wx::RectTransform>& r, bool on) {
    if (wx::RectTransform* t = r.get()) t->gameObject()->SetActive(on);
}

bool Shown(const wx::Ref<wx::RectTransform>& r) {
    return r && r->gameObject()->activeSelf();
}

// Without a CanvasGroup the button keeps its opacity and simply does not fade.
void SetAlpha(wx::RectTransform* r, float alpha) {
    if (auto* g = r->gameObject()->GetComponent<wx::CanvasGroup>()) g->alpha = alpha;
}

}  // namespace

std::string Desplegable::ModeName(DesplegableMode mode) {
    switch (mode) {
        case OPTIONS:
            return "OPTIONS";
        case BACK:
            return "BACK";
        case INVISIBLE:
            return "INVISIBLE";
    }
    // Reached only by a number cast to the enum; SetMode logs the mode before it rejects such a
    // value.
    return std::to_string(static_cast<int>(mode));
}

void Desplegable::OnAwakeCallback() {
    wx::Debug::Log("Desplegable: OnAwakeCallback");
    // The starting layout is the folded options button, the same picture as SetMode(OPTIONS).
    collapsed = true;
    clear = false;
    Show(languageT, false);
    Show(languageTP, false);
    Show(soundT, false);
    Show(soundTP, false);
    Show(optionsT, true);
    Show(optionsTP, true);
    Show(backT, false);
    Show(backTP, false);
    startId_ = Level::OnStart.Add([this](Level* l) { OnStartLevel(l); });
    endId_ = Level::OnEnd.Add([this](Level* l) { OnEndLevel(l); });
    // If the user data is already loaded the label can be filled now. Otherwise `clear` marks that
    // a one-time subscription to the load is pending, which UpdateLanguage removes.
    if (ManagerUser::READY) {
        UpdateLanguage();
    } else {
        clear = true;
        dataLoadId_ = ManagerUser::OnDataLoad.Add([this] { UpdateLanguage(); });
    }
    languageId_ = ManagerUser::OnChangeLenguage.Add([this] { UpdateLanguage(); });
}

void Desplegable::OnDestroy() {
    // The registered handler captures `this`, so it has to be withdrawn before the object goes.
    BackKey::Closed(backKey_);
    backKey_ = 0;
    // Only the registered menu subscribed; the events are process-wide and outlive it.
    if (IsRegisteredInstance()) {
        Level::OnStart.Remove(startId_);
        Level::OnEnd.Remove(endId_);
        ManagerUser::OnDataLoad.Remove(dataLoadId_);
        ManagerUser::OnChangeLenguage.Remove(languageId_);
    }
    Singleton<Desplegable>::OnDestroy();
}

void Desplegable::UpdateLanguage() {
    // Both the load and a language change lead here, and whichever comes first ends the wait.
    // Zeroing the id keeps later calls from removing it again.
    if (clear && dataLoadId_) {
        ManagerUser::OnDataLoad.Remove(dataLoadId_);
        dataLoadId_ = 0;
    }
    // Works on a copy: "en" is shown as "EN" while the stored code stays as it was. The lambda
    // takes an unsigned char because toupper is undefined for negative char values.
    std::string code = ManagerUser::UserInfo.Language;
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (wx::Text* t = languageText.get()) t->text = code;
}

void Desplegable::SetMode(DesplegableMode mode) {
    wx::Debug::Log("Desplegable SetMode: " + ModeName(mode));
    if (mode != OPTIONS && mode != BACK && mode != INVISIBLE) return;  // only logged
    // Every layout folds the language and sound buttons away; they differ in the options
    // button (the main menu) and the back button (the character menu and the games).
    Show(languageT, false);
    Show(languageTP, false);
    Show(soundT, false);
    Show(soundTP, false);
    DimTab(false);
    bool options = mode == OPTIONS, back = mode == BACK;
    if (options) collapsed = true;
    BackKey::Closed(backKey_);
    backKey_ = 0;
    Show(optionsT, options);
    Show(optionsTP, options);
    if (back) ApplyBackPicture(selectedPlayer);
    Show(backT, back);
    Show(backTP, back);
    // Folded at once, the background with it: a layout set while the options were open (a
    // language chosen from them rebuilds the screen) must not leave the strip half open.
    StopAllRoutines();
    wx::UILayer::Layout();
    if (backgroundT && backgroundTP)
        backgroundT->transform().SetPosition(backgroundTP->transform().position());
}

void Desplegable::CallbackOptions() {
    wx::Debug::Log("Desplegable: CallbackOptions");
    PlayClick();
    // A quick second tap may arrive mid-glide; the old routines would otherwise go on fading or
    // hiding buttons that are now opening.
    StopAllRoutines();
    Glide(backgroundT, backgroundTP);
    if (collapsed) {
        Show(languageTP, true);
        Show(soundTP, true);
        for (auto* r : {languageT.get(), soundT.get()}) {
            if (!r) continue;
            // The last folding left these buttons faded and inactive, so opacity is restored as
            // well as activity. Without it they would unfold almost invisible.
            SetAlpha(r, 1);
            r->gameObject()->SetActive(true);
        }
        Glide(soundT, soundTP);
        Glide(languageT, languageTP);
    } else {
        Show(languageTP, false);
        Show(soundTP, false);
        // Folding aims at the options button's placeholder, not at their own, so the buttons slide
        // under it while they fade; `false` deactivates them on arrival.
        if (soundT) StartRoutine(Follow(soundT, optionsTP, false));
        if (languageT) StartRoutine(Follow(languageT, optionsTP, false));
    }
    collapsed = !collapsed;
    // Open options are a panel the back key closes before it goes back.
    BackKey::Closed(backKey_);
    // The state has already been flipped, so this registers only when the strip has just opened.
    // The handler checks `collapsed` again because CallbackOptions is a toggle and would open a
    // folded strip. Folding through it also drops this registration.
    backKey_ = collapsed ? 0 : BackKey::Opened([this] {
        if (!collapsed) CallbackOptions();
    });
}

void Desplegable::CallbackSound() {
    PlayClick();
    // Mute's return value is taken as the new state, and the saved setting and the icon both
    // follow it.
    bool muted = ManagerSound::Mute();
    ManagerUser::UserInfo.Muted = muted;
    if (wx::Image* i = soundImage.get()) i->sprite = muted ? soundOff : soundOn;
    // The next start begins muted or not accordingly.
    ManagerUser::DataSave();
}

void Desplegable::CallbackLanguage() {
    PlayClick();
    ClickLanguage.Invoke(this);
}

void Desplegable::CallbackBack() {
    PlayClick();
    // The level argument is not used, so null will do. The layout changes before the event is
    // raised, which lets a listener that calls SetMode have the last word.
    OnEndLevel(nullptr);
    ClickBack.Invoke(this);
}

void Desplegable::CallbackBackTap() {
    if (ChildLock::HoldsGame()) return;
    CallbackBack();
}

void Desplegable::CallbackParents() {
    PlayClick();
    // The gate stands before the page, as before every grown-up link.
    ParentalControl::Open([] { Transition::Load("Parents"); });
}

void Desplegable::DimTab(bool dimmed) {
    wx::RectTransform* t = backgroundT.get();
    auto* tab = t ? t->gameObject()->GetComponent<wx::Image>() : nullptr;
    if (tab) tab->color = dimmed ? tabDimmed : wx::Color::White();
}

void Desplegable::OnStartLevel(Level* /*level*/) {
    collapsed = false;
    // SetMode stops all routines, so the glides have to be started after it.
    SetMode(BACK);
    StopAllRoutines();
    Glide(backT, backTP);
    Glide(backgroundT, backgroundTP);
}

void Desplegable::OnEndLevel(Level* level) {
    collapsed = false;
    Show(languageT, false);
    Show(languageTP, false);
    Show(soundT, false);
    Show(soundTP, false);
    Show(optionsT, false);
    Show(optionsTP, false);
    Show(backT, true);
    Show(backTP, true);
    // The finish screen comes over the game with its dimmed backdrop; the tab goes dim with
    // the rest, the button on it stays bright to be seen.
    DimTab(level != nullptr);
    StopAllRoutines();
    Glide(optionsT, optionsTP);
    Glide(backgroundT, backgroundTP);
}

void Desplegable::SetBackButtonColor(int id) {
    ApplyBackPicture(id);
}

void Desplegable::ApplyBackPicture(int id) {
    if (id < 0 || id >= static_cast<int>(backButtonSprites.size())) {
        // The screens set the character before they switch; a stray index keeps the picture.
        wx::Debug::LogWarning("Desplegable: no back button picture for character " +
                              std::to_string(id));
        return;
    }
    if (wx::Image* i = backButton.get()) i->sprite = backButtonSprites[id];
}

// Starts nothing if either end of the pair is unassigned.
void Desplegable::Glide(const wx::Ref<wx::RectTransform>& follower,
                        const wx::Ref<wx::RectTransform>& target) {
    if (follower && target) StartRoutine(Follow(follower, target));
}

void Desplegable::PlayClick() {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
}

// Each step starts from where the follower is, so the motion eases out; the first frame does
// not move.
wx::Routine Desplegable::Follow(wx::Ref<wx::RectTransform> follower,
                                wx::Ref<wx::RectTransform> target) {
    // Each frame covers t / collapseTime of the distance that remains, not of the whole. With 0.25
    // seconds, a frame at t = 0.125 halves what is left. A collapseTime of zero skips the loop,
    // and its division, and goes straight to the final placement.
    float t = 0;
    while (t < collapseTime) {
        // Checked again after every wait, since either object may be destroyed between frames.
        if (!follower || !target) co_return;
        wx::Transform& f = follower->transform();
        // The target is read anew each frame, so a placeholder moved by the layout is still
        // followed.
        f.SetPosition(
            wx::Vec2::Lerp(f.position(), target->transform().position(), t / collapseTime));
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
    }
    // The loop ends before the fraction reaches 1, so this closes the remaining gap.
    if (follower && target) follower->transform().SetPosition(target->transform().position());
}

wx::Routine Desplegable::Follow(wx::Ref<wx::RectTransform> follower,
                                wx::Ref<wx::RectTransform> target, bool show) {
    float t = 0;
    while (t < collapseTime) {
        if (!follower || !target) co_return;
        // Opacity falls linearly but stops above zero: with 0.25 seconds, a last frame at t = 0.2
        // leaves 0.2. Deactivating the button hides the rest.
        SetAlpha(follower.get(), 1 - t / collapseTime);
        wx::Transform& f = follower->transform();
        f.SetPosition(
            wx::Vec2::Lerp(f.position(), target->transform().position(), t / collapseTime));
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
    }
    if (!follower || !target) co_return;
    follower->transform().SetPosition(target->transform().position());
    follower->gameObject()->SetActive(show);
}

void Desplegable::Inspect(wx::Inspector& ins) const {
    ins.Field("collapsed", collapsed);
    ins.Field("clear", clear);
    ins.Field("selectedPlayer", selectedPlayer);
    ins.Field("collapseTime", collapseTime);
    // Worked out from what is actually visible, as no mode is stored. The back button is tested
    // first, so it wins if both buttons are shown.
    std::string layout = Shown(backT)       ? "BACK"
                         : !Shown(optionsT) ? "INVISIBLE"
                         : collapsed        ? "OPTIONS folded"
                                            : "OPTIONS unfolded";
    ins.Field("layout", layout);
}

}  // namespace Menu
