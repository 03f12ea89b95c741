#include "games/organize/controller.h"

#include <algorithm>
#include <limits>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/organize/ball.h"
#include "games/organize/wagon.h"
#include "menus/progress_bar.h"
#include "platform/anim/animator.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/time.h"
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
    if (!Hand::NeededFor(gameName)) DestroyHand();
    if (Hand* h = hand.get()) h->gameObject()->SetActive(false);
    StartRoutine(Spawner());
}

void Controller::ShowHand(Ball* ball) {
    Hand* h = hand.get();
    if (!h || !ball || h->gameObject()->activeSelf()) return;
    for (auto& ref : wagons) {
        Wagon* w = ref.get();
        if (!w || w->id != ball->id) continue;
        h->gameObject()->SetActive(true);
        h->HoldAndTravel(ball->transform().position(), w->transform().position(), 2);
        return;
    }
}

void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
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
            r->sortingOrder = ++sortingOrderMax;
        }
    }
    ballSpawnZ -= std::numeric_limits<float>::denorm_min();
    nActiveBalls += 1;
    ManagerSound::PlayEffect(ballSpawnSound);
    ShowHand(ball);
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
    dragOffset = PointerWorld() - ball->transform().position();
    ManagerSound::PlayEffect(ballPickUpSound);
    // The child has found the move: the tutorial is over.
    DestroyHand();
}

wx::Vec2 Controller::InView(wx::Vec2 p) const {
    wx::Camera* cam = wx::Camera::main();
    if (!cam) return p;
    wx::Vec2 c = cam->transform().position();
    float hw = std::max(0.0f, cam->halfWidth() - viewMargin);
    float hh = std::max(0.0f, cam->orthographicSize - viewMargin);
    wx::Vec2 in{std::clamp(p.x, c.x - hw, c.x + hw), std::clamp(p.y, c.y - hh, c.y + hh)};
    // Under a button of the interface (the side menu's tab) a press would be the button's: the
    // ball goes on down until it is clear of it.
    auto underInterface = [cam](wx::Vec2 at) {
        for (const wx::RaycastResult& r : wx::EventSystem::RaycastAll(cam->WorldToScreenPoint(at)))
            if (r.ui) return true;
        return false;
    };
    for (int step = 0; step < 40 && underInterface(in) && in.y - 0.25f >= c.y - hh; ++step)
        in.y -= 0.25f;
    return in;
}

wx::Routine Controller::SlideInto(wx::Ref<Ball> ref, wx::Vec2 to) {
    Ball* ball = ref.get();
    if (!ball) co_return;
    wx::Vec2 from = ball->transform().position();
    const float time = 0.3f;
    for (float t = 0; t < time; t += wx::Time::deltaTime()) {
        ball = ref.get();
        // Taken again on its way back: the finger has it.
        if (!ball || draggingBall.get() == ball) co_return;
        float f = t / time;
        ball->transform().SetPosition(wx::Vec2::Lerp(from, to, 1 - (1 - f) * (1 - f)));
        co_await wx::NextFrame{};
    }
    if ((ball = ref.get()) && draggingBall.get() != ball) ball->transform().SetPosition(to);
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
        if (auto* col = ball->gameObject()->GetComponent<wx::Collider2D>()) col->SetEnabled(true);
        // Let go outside the window (or under the interface), it comes back where a finger can
        // take it: a ball nobody can reach would still count among those in play and, six of
        // them, stop the game.
        wx::Vec2 at = ball->transform().position(), in = InView(at);
        if (!(in == at)) StartRoutine(SlideInto(ball, in));
        return;
    }
    Wagon* wagon = nullptr;
    for (auto& w : wagons)
        if (w && w->id == mouseOverWagon) wagon = w.get();
    if (wagon && wagon->id == ball->id) {
        Answer(true);
        if (Wallet* w = Wallet::instance.get())
            w->StarsExplosion(42, wagon->transform().position(), true);
        ballsCatched += 1;
        if (ProgressBar* b = progressBar.get()) {
            b->SetAmount(iterations > 0
                             ? static_cast<float>(ballsCatched) / static_cast<float>(iterations)
                             : 1.0f);
        }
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
