/*
 * Runs the sorting game: a routine spawns balls up to a limit, and a drag passes through
 * DragBallStart, Update2 and DragBallEnd. Balls report presses and releases through a static
 * reference, and the ball in hand follows the pointer every frame. The release decides the
 * outcome: off the wagons the ball stays in play, on a wagon it is answered and removed. Spawning
 * and removal share one count of active balls, which has to match the balls that exist.
 */
#include "games/organize/controller.h"

#include <limits>

#include "core/manager_sound.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/organize/ball.h"
#include "games/organize/wagon.h"
#include "menus/progress_bar.h"
#include "platform/anim/animator.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "util/routines.h"

namespace Organize {

// Balls and wagons find the controller through these static references, so one controller is
// served at a time, the one constructed last.
Controller::Controller() {
    Ball::controller = this;
    Wagon::controller = this;
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Start2() {
    StartRoutine(Spawner());
}

void Controller::End2() {
    // The spawner loops without an exit of its own, so it has to be stopped from here.
    StopAllRoutines();
}

void Controller::Restart2() {
    Transition::Load("Organize");
}

wx::Routine Controller::Spawner() {
    while (true) {
        co_await wx::Seconds{wx::Random::Range(ballSpawnMin, ballSpawnMax)};
        TrySpawn();
    }
}

void Controller::TrySpawn() {
    // A refused attempt is not queued; the spawner simply tries again after its next pause.
    if (nActiveBalls >= maxActiveBalls) return;
    wx::Vec2 at{wx::Random::Range(-maxXpos, maxXpos), wx::Random::Range(1.0f, maxYpos)};
    wx::GameObject* go = wx::Instantiate(ballPrefab, ballsParent.get());
    go->transform().SetPosition(at);
    go->transform().localRotation = 0;
    Ball* ball = go->GetComponent<Ball>();
    // Four colours, whatever the number of pictures: the scene has one per wagon.
    int id = wx::Random::Range(0, 4);
    if (ball) {
        ball->id = id;
        ball->z = ballSpawnZ;
        if (wx::SpriteRenderer* r = ball->spriteRenderer.get()) {
            if (id < static_cast<int>(ballSprites.size())) r->sprite = ballSprites[id];
            // Every spawn, pick-up and drop on open ground takes the next number, so the ball
            // touched last is drawn in front. The count starts at 4, giving the first ball 5.
            r->sortingOrder = ++sortingOrderMax;
        }
    }
    // This is the smallest step a float can take from 0: successive balls get distinct depths
    // without any visible distance between them.
    ballSpawnZ -= std::numeric_limits<float>::denorm_min();
    nActiveBalls += 1;
    ManagerSound::PlayEffect(ballSpawnSound);
}

wx::Vec2 Controller::PointerWorld() const {
    wx::Camera* cam = wx::Camera::main();
    return cam ? cam->ScreenToWorldPoint(wx::Input::mousePosition()) : wx::Vec2{};
}

void Controller::DragBallStart(Ball* ball) {
    if (!ball) return;
    draggingBall = ball;
    dragging = true;
    // Out of the pointer's way, so that it reaches the wagons beneath.
    if (auto* col = ball->gameObject()->GetComponent<wx::Collider2D>()) col->SetEnabled(false);
    if (wx::SpriteRenderer* r = ball->spriteRenderer.get()) r->sortingOrder = ++sortingOrderMax;
    if (wx::Animator* a = ball->anim.get()) a->Play("Grab");
    // Keeps the ball from jumping to the pointer. A ball at (1, 1) gripped at (1.2, 1.1) stores
    // (0.2, 0.1), which Update2 subtracts from every later pointer position.
    dragOffset = PointerWorld() - ball->transform().position();
    ManagerSound::PlayEffect(ballPickUpSound);
}

void Controller::Update2() {
    Ball* ball = draggingBall.get();
    if (!dragging || !ball) return;
    wx::Vec2 p = PointerWorld();
    ball->transform().SetPosition(p - dragOffset);
    ball->z = 0;
    // A finger held down reports no hover of its own on every system: the wagon under it is
    // looked up here as well.
    mouseOverWagon = WagonAt(p);
}

void Controller::DragBallEnd(Ball* ball) {
    if (!ball) return;
    draggingBall = nullptr;
    dragging = false;
    // The drop goes where the pointer was released, even if it moved in this frame.
    mouseOverWagon = WagonAt(PointerWorld());
    if (mouseOverWagon == -1) {
        if (wx::Animator* a = ball->anim.get()) a->Play("Release");
        ballSpawnZ -= std::numeric_limits<float>::denorm_min();
        ball->z = ballSpawnZ;
        if (wx::SpriteRenderer* r = ball->spriteRenderer.get()) r->sortingOrder = ++sortingOrderMax;
        // Undoes the switch-off made at the pick-up; without it the ball could not be picked up
        // again.
        if (auto* col = ball->gameObject()->GetComponent<wx::Collider2D>()) col->SetEnabled(true);
        return;
    }
    // WagonAt returns a wagon's id, not its index in the list, hence the search.
    Wagon* wagon = nullptr;
    for (auto& w : wagons)
        if (w && w->id == mouseOverWagon) wagon = w.get();
    if (wagon && wagon->id == ball->id) {
        Answer(true);
        if (Wallet* w = Wallet::instance.get())
            w->StarsExplosion(42, wagon->transform().position(), true);
        ballsCatched += 1;
        // With 5 iterations the second right drop shows 2 / 5 = 0.4. Zero iterations give a full
        // bar instead of a division by zero.
        if (ProgressBar* b = progressBar.get()) {
            b->SetAmount(iterations > 0
                             ? static_cast<float>(ballsCatched) / static_cast<float>(iterations)
                             : 1.0f);
        }
        // Equality makes this fire once: a sixth right drop during the 0.42 second delay does not
        // schedule a second ending.
        if (ballsCatched == iterations) {
            wx::Ref<Controller> self = this;
            StartRoutine(Quillon::Routines::Do(0.42f, [self] {
                if (Controller* c = self.get()) c->End(true);
            }));
        }
    } else {
        Answer(false);
    }
    RemoveBall(ball);
    mouseOverWagon = -1;
}

void Controller::RemoveBall(Ball* ball) {
    // Pairs with the increment in TrySpawn. A ball destroyed by another route would keep its place
    // in the count and leave fewer balls in play.
    nActiveBalls -= 1;
    wx::Destroy(ball->gameObject());
}

// The first wagon in list order wins if shapes overlap, and one whose collider is missing or
// inactive cannot be hit.
int Controller::WagonAt(wx::Vec2 world) const {
    for (const auto& ref : wagons) {
        Wagon* w = ref.get();
        if (!w) continue;
        auto* col = w->gameObject()->GetComponent<wx::Collider2D>();
        if (col && col->isActiveAndEnabled() && col->OverlapPoint(world)) return w->id;
    }
    return -1;
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("ballsCatched", ballsCatched);
    ins.Field("nActiveBalls", nActiveBalls);
    ins.Field("maxActiveBalls", maxActiveBalls);
    ins.Field("mouseOverWagon", mouseOverWagon);
    ins.Field("dragging", dragging);
    ins.Field("sortingOrderMax", sortingOrderMax);
}

}  // namespace Organize
