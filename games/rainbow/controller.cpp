/*
 * Turns presses into throws and cloud hits into a bluer sky. Update2 passes the pressed point to
 * ThrowBall, whose routine releases the waiting ball, pauses and loads the next, with canThrow
 * false meanwhile. Hit raises nHits, from which the progress bar and the sky fade take their
 * values; the hit that reaches hitsToWin also starts the rainbow and a three-second wait before
 * End. End2 stops the routines, sets the final picture and saves the completion.
 */
#include "games/rainbow/controller.h"

#include <algorithm>

#include "core/children.h"
#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "games/rainbow/ball.h"
#include "games/rainbow/cloud.h"
#include "menus/circular_menu.h"
#include "menus/desplegable.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/time.h"
#include "util/routines.h"

namespace Rainbow {

namespace {

// A layer that cannot be seen is not drawn, nor is its picture rasterised before it shows.
void SetAlpha(wx::SpriteRenderer* r, float a) {
    if (!r) return;
    // Written even when the layer ends up disabled, because SkyFade reads it back as its starting
    // point.
    r->color.a = a;
    r->SetEnabled(a > 0.001f);
}

}  // namespace

Controller::Controller() {
    // The references are static, so the controller built last is the one that clouds and balls
    // share.
    Cloud::controller = this;
    Ball::controller = this;
    iterations = 1;
}

float Controller::BlueShare(int hits, int toWin) {
    // Avoids dividing by zero. Otherwise 4 hits of 8 give 0.5, and 9 of 8 are held at 1.
    if (toWin <= 0) return 1;
    // Hits after the winning one push the progress past full; the sky stays fully blue.
    return std::clamp(static_cast<float>(hits) / static_cast<float>(toWin), 0.0f, 1.0f);
}

void Controller::Start2() {
    StartRoutine(Quillon::Routines::Do(0.42f, [] {
        if (auto* d = Menu::Desplegable::Instance()) d->SetMode(Menu::Desplegable::INVISIBLE);
    }));
    // Comes before ClickStatic: DestroyHand empties the reference, so a player who has already
    // completed the game gets no hand.
    if (wx::PlayerPrefs::HasKey(Children::PrefKey(kFinalGameCompleted))) DestroyHand();
    if (Hand* h = hand.get()) h->ClickStatic();
    canThrow = true;
    SetAlpha(greyBg.get(), 1);
    SetAlpha(blueBg.get(), 0);
    SetAlpha(rainbow.get(), 0);
}

void Controller::Update2() {
    if (gameFinished) return;
    if (!wx::Input::GetMouseButtonDown(0)) return;
    // A press on the back button is the button's: it must not also throw (a winning throw
    // would then be lost with the game it leaves).
    if (wx::EventSystem::IsPointerOverUI()) return;
    wx::Camera* cam = wx::Camera::main();
    if (!cam) return;
    wx::Vec2 p = cam->ScreenToWorldPoint(wx::Input::mousePosition());
    ThrowBall({p.x, p.y, 0});
}

void Controller::ThrowBall(Quillon::Vector3 targetPosition) {
    if (!canThrow) return;
    DestroyHand();
    StartRoutine(ThrowRoutine({targetPosition.x, targetPosition.y, 0}));
}

wx::Routine Controller::ThrowRoutine(Quillon::Vector3 target) {
    canThrow = false;
    if (!throwSounds.empty())
        ManagerSound::PlayEffect(
            throwSounds[wx::Random::Range(0, static_cast<int>(throwSounds.size()))]);
    if (Ball* b = ball.get()) b->Throw(target);
    ball = nullptr;
    // The defaults give 0.5 - 0 = 0.5 seconds; a delay longer than the cooldown gives no wait
    // instead of a negative one.
    co_await wx::Seconds{std::max(0.0f, throwCooldown - throwDelay)};
    if (wx::GameObject* parent = ballParent.get()) {
        wx::GameObject* go = wx::Instantiate(ballPrefab, parent);
        go->transform().localPosition = {0, 0};
        go->transform().localRotation = 0;
        ball = go->GetComponent<Ball>();
    }
    canThrow = true;
}

void Controller::Hit() {
    nHits += 1;
    if (ProgressBar* b = progressBar.get()) {
        b->SetAmount(hitsToWin > 0 ? static_cast<float>(nHits) / static_cast<float>(hitsToWin)
                                   : 1.0f);
    }
    StartRoutine(SkyFade());
    // Equality lets the win start once: with 8 needed, a ninth hit still fades the sky but begins
    // no second ending. Clear destroys its cloud two seconds later, so the list keeps its size
    // during the loop.
    if (nHits == hitsToWin) {
        // The clouds still in the sky clear away for the rainbow.
        for (Cloud* cloud : Cloud::all) cloud->Clear();
        StartRoutine(RainbowFade());
        wx::Ref<Controller> self = this;
        StartRoutine(Quillon::Routines::Do(3, [self] {
            if (Controller* c = self.get()) c->End(true);
        }));
    }
}

wx::Routine Controller::SkyFade() {
    wx::SpriteRenderer* g0 = greyBg.get();
    wx::SpriteRenderer* b0 = blueBg.get();
    // Starting from the alphas now shown lets a hit during an earlier fade carry on without a
    // jump. For the fourth hit of 8, blue goes from 0.375 to 0.5, and halfway, at 0.15 seconds, it
    // is 0.4375.
    float greyFrom = g0 ? g0->color.a : 1, blueFrom = b0 ? b0->color.a : 0;
    float share = BlueShare(nHits, hitsToWin);
    float t = 0;
    while (true) {
        float f = std::min(1.0f, t / 0.3f);
        float blue = blueFrom + (share - blueFrom) * f;
        SetAlpha(blueBg.get(), blue);
        // Under a fully blue sky the grey one no longer shows.
        SetAlpha(greyBg.get(), blue >= 0.999f ? 0.0f : greyFrom + (1 - share - greyFrom) * f);
        // Tested after the alphas are set, so the last pass has f at 1 and lands exactly on the
        // share.
        if (t >= 0.3f) break;
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
    }
}

wx::Routine Controller::RainbowFade() {
    float t = 0;
    while (t < 1.2f) {
        SetAlpha(rainbow.get(), t / 1.2f);
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
    }
    // The loop stops short of full alpha, so the last step is made here.
    SetAlpha(rainbow.get(), 1);
}

void Controller::End2() {
    // The last sky fade still finishes: only the throwing and the waits stop.
    StopAllRoutines();
    // Set directly, since a fade stopped above can no longer bring the sky to its final share.
    SetAlpha(greyBg.get(), 1 - BlueShare(nHits, hitsToWin));
    SetAlpha(blueBg.get(), BlueShare(nHits, hitsToWin));
    if (victory) {
        SetAlpha(rainbow.get(), 1);
        for (Cloud* cloud : Cloud::all) cloud->Clear();
    }
    // Start2 looks only for the key's presence, not its value, when it decides whether to remove
    // the hand.
    wx::PlayerPrefs::SetInt(Children::PrefKey(kFinalGameCompleted), 1);
    wx::PlayerPrefs::Save();
}

void Controller::Restart2() {
    Transition::Load("Rainbow");
}

void Controller::BackButtonCallBack() {
    ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 0);
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
    Menu::CircularMenu::playMusic = true;
    Transition::Load("Menu");
}

void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("nHits", nHits);
    ins.Field("hitsToWin", hitsToWin);
    ins.Field("canThrow", canThrow);
    ins.Field("ballSpeed", ballSpeed);
    ins.Field("hasHand", static_cast<bool>(hand));
    if (greyBg) ins.Field("greyAlpha", greyBg->color.a);
    if (blueBg) ins.Field("blueAlpha", blueBg->color.a);
}

}  // namespace Rainbow
