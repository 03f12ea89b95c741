/*
 * Runs the throwing game from the first spawn to the win. One routine raises moles at random holes
 * on a timer, while each tap is turned into a world point and starts a throw routine that launches
 * the waiting ball and later puts a new one in its place. canThrow links the two ends of a throw:
 * it drops when the throw begins and returns once the next ball is due, so throws never overlap.
 * Hits come in through Hit, which fills the progress bar and schedules the end.
 */
#include "games/wakamole/controler.h"

#include <algorithm>
#include <cmath>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "games/wakamole/ball.h"
#include "games/wakamole/spot.h"
#include "menus/progress_bar.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "util/routines.h"

namespace Wakamole {

namespace {

// Frames of physics between the ball reaching the mole and the trigger being seen.
constexpr float kArrivalMargin = 0.2f;

// The result points into the caller's vector, so use it before that vector changes; an empty list
// gives null and the caller plays nothing.
const wx::AudioClipPtr* PickOne(const std::vector<wx::AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[wx::Random::Range(0, static_cast<int>(clips.size()))];
}

}  // namespace

Controler::Controler() {
    Ball::controller = this;
    Spot::controller = this;
}

void Controler::Start2() {
    canThrow = true;
    if (wx::SkeletonAnimation* c = characterSpine.get()) {
        if (wx::Camera* cam = wx::Camera::main()) {
            wx::Transform& t = c->transform();
            t.SetPosition({t.position().x, -cam->orthographicSize});
        }
    }
    // This comes before ClickStatic because DestroyHand also clears the reference, so a player who
    // has completed the game gets no hint.
    if (ManagerUser::GameCompleted(gameName)) DestroyHand();
    if (Hand* h = hand.get()) h->ClickStatic();
    StartRoutine(Spawner());
}

void Controler::Update2() {
    if (gameFinished) return;
    if (!wx::Input::GetMouseButtonDown(0)) return;
    wx::Camera* cam = wx::Camera::main();
    if (!cam) return;
    wx::Vec2 p = cam->ScreenToWorldPoint(wx::Input::mousePosition());
    ThrowBall({p.x, p.y, 0});
}

void Controler::End2() {
    StopAllRoutines();
}

void Controler::Restart2() {
    Transition::Load("Wakamole");
}

// Loops until End2 stops all routines. The wait comes first in each turn, so even an empty spot
// list cannot spin without yielding.
wx::Routine Controler::Spawner() {
    while (true) {
        co_await wx::Seconds{targetSpawnTime};
        if (spots.empty()) continue;
        Spot* s = spots[wx::Random::Range(0, static_cast<int>(spots.size()))].get();
        // A busy hole simply lets this turn pass.
        if (s && !s->active) s->Show();
    }
}

void Controler::ThrowBall(Quillon::Vector3 targetPosition) {
    if (!canThrow) return;
    DestroyHand();
    wx::Vec2 at{targetPosition.x, targetPosition.y};
    // The mole the child aims at stays up until the ball gets there.
    for (const wx::Ref<Spot>& s : spots) {
        // With the ball 6 units away, a speed of 12 and a delay of 0.3, the mole is held for 0.3 +
        // 0.5 + 0.2 = 1 second.
        if (!s || !s->Holds(at)) continue;
        wx::Vec2 from = at;
        if (Ball* b = ball.get()) from = b->transform().position();
        float flight = ballSpeed > 0 ? (at - from).Length() / ballSpeed : 0.0f;
        s->Expect(throwDelay + flight + kArrivalMargin);
    }
    StartRoutine(ThrowRoutine({targetPosition.x, targetPosition.y, 0}));
}

wx::Routine Controler::ThrowRoutine(Quillon::Vector3 target) {
    canThrow = false;
    if (wx::SkeletonAnimation* c = characterSpine.get()) {
        c->animationState().SetAnimation(0, "throw", false);
        c->animationState().AddAnimation(0, "idle", true, 0);
    }
    co_await wx::Seconds{throwDelay};
    if (const wx::AudioClipPtr* clip = PickOne(throwSounds)) ManagerSound::PlayEffect(*clip);
    if (Ball* b = ball.get()) b->Throw(target);
    // The launcher counts as empty from here, so nothing can throw the flying ball again.
    ball = nullptr;
    // The cooldown counts from the tap, not the release: 0.6 with a delay of 0.3 leaves 0.3 to
    // wait. A delay longer than the cooldown leaves no extra wait.
    co_await wx::Seconds{std::max(0.0f, throwCooldown - throwDelay)};
    if (wx::GameObject* parent = ballParent.get()) {
        wx::GameObject* go = wx::Instantiate(ballPrefab, parent);
        go->transform().localPosition = {0, 0};
        go->transform().localRotation = 0;
        ball = go->GetComponent<Ball>();
    }
    canThrow = true;
}

void Controler::Hit() {
    if (const wx::AudioClipPtr* clip = PickOne(hitSounds)) ManagerSound::PlayEffect(*clip);
    nHits += 1;
    if (ProgressBar* b = progressBar.get()) {
        b->SetAmount(hitsToWin > 0 ? static_cast<float>(nHits) / static_cast<float>(hitsToWin)
                                   : 1.0f);
    }
    // Equality rather than "at least" schedules the end once, even if another ball hits during the
    // last second.
    if (nHits == hitsToWin) {
        wx::Ref<Controler> self = this;
        StartRoutine(Quillon::Routines::Do(1, [self] {
            if (Controler* c = self.get()) c->End(true);
        }));
    }
}

void Controler::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

void Controler::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("nHits", nHits);
    ins.Field("hitsToWin", hitsToWin);
    ins.Field("canThrow", canThrow);
    ins.Field("throwCooldown", throwCooldown);
    ins.Field("throwDelay", throwDelay);
    ins.Field("ballSpeed", ballSpeed);
    ins.Field("targetVisibleTime", targetVisibleTime);
    ins.Field("targetSpawnTime", targetSpawnTime);
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Wakamole
