/*
 * Drives the flight from countdown to landing. Start2 freezes the character and starts Countdown,
 * which has PlaceArea put the first area ahead and then hands over to StartFlight. From there
 * Update2 moves the rig each frame, and touched props come back through Hit: a Loading prop calls
 * PlaceArea again, so every area entered brings the next one. Parallax::speedScale is shared by
 * the rig, the distance and the sky, so easing that one value slows the whole world. Once finished
 * is set, one PlaceArea call places the end area and the following one starts Glide, which ends
 * the play.
 */
#include "games/helicopter/controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/hand.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/helicopter/area.h"
#include "games/helicopter/flapper.h"
#include "games/helicopter/prop.h"
#include "games/helicopter/top_sky_controller.h"
#include "menus/fade.h"
#include "menus/parallax.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"

namespace Helicopter {

// The sky layers are the UI effects' scrolling strips; the flight eases and stops them all.
using Menu::Parallax;

Controller::Controller() {
    Area::controller = this;
    TopSkyController::controller = this;
    iterations = 1;
    playInstructionOnEnter = true;
}

void Controller::Awake() {
    if (wx::GameObject* boy = boyTrans.get()) {
        body_ = boy->GetComponentInChildren<wx::Rigidbody2D>(true);
        collider_ = boy->GetComponentInChildren<wx::Collider2D>(true);
        skeleton_ = boy->GetComponentInChildren<wx::SkeletonAnimation>(true);
    }
    Area::controller = this;
    TopSkyController::controller = this;
    // A window resized during the flight: the boy keeps his distance from the view's left edge
    // and new areas still come from beyond its right edge.
    wx::Ref<Controller> self(this);
    // The count taken here makes the callback do nothing until the screen has really changed since
    // it was registered, so the setup in StartPositions is left alone.
    const int at = wx::Screen::changes();
    wx::ScreenLayout::Add(gameObject(), [self, at] {
        if (Controller* c = self.get(); c && wx::Screen::changes() != at) c->KeepScreenPlaces();
    });
}

// Areas already placed stay where they are; the new width counts from the next PlaceArea call. The
// character's height is kept, as he may be in mid-flight.
void Controller::KeepScreenPlaces() {
    wx::Camera* cam = wx::Camera::main();
    if (!cam) return;
    float left = cam->transform().position().x - cam->halfWidth();
    if (wx::GameObject* boy = boyTrans.get()) {
        wx::Transform& t = boy->transform();
        wx::Transform* parent = t.parent();
        // The edge is a world position while the offset is added to a local one, so the edge is
        // first brought into the space of the parent, the moving rig.
        float localLeft = parent ? parent->InverseTransformPoint({left, 0}).x : left;
        t.localPosition = {localLeft + boyScreenOffset, t.localPosition.y};
    }
    offScreenRight_ = 2 * cam->halfWidth();
}

void Controller::OnDestroy() {
    // The lift hook is registered with the physics rather than run as a routine, so it has to be
    // taken out by hand.
    StopLift();
}

void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

// Holds everything still until StartFlight: no gravity, no collider, no touch and no damage.
// StartPositions must come before Countdown, because PlaceArea needs the view width and the area
// width it measures.
void Controller::Start2() {
    if (ManagerUser::GameCompleted(gameName)) DestroyHand();
    if (Hand* h = hand.get()) h->ClickStatic();
    realSpeed_ = speed;
    Parallax::isMoving = true;
    Parallax::speedScale = 1;
    if (wx::Rigidbody2D* b = body_.get()) b->gravityScale = 0;
    if (wx::Collider2D* c = collider_.get()) c->SetEnabled(false);
    movementEnabled = false;
    boyInvencible = true;
    gameFinished = true;
    pressed_ = false;
    lastArea_ = -1;
    bufferIndex_ = 0;
    // At least one slot, whatever the setting, so that the index in PlaceArea can wrap by the
    // buffer's size without dividing by zero.
    buffer_.assign(static_cast<size_t>(std::max(1, levelAreasBufferSize)), nullptr);
    if (wx::GameObject* t = touchDetection.get()) t->SetActive(false);
    coinsCont_ = 0;
    if (wx::Text* t = coinsContText.get()) t->text = "0";
    StartPositions();
    StartRoutine(Countdown());
}

wx::Routine Controller::Countdown() {
    // The first area comes half-way through the count, the flight at its end, in real time.
    float half = countdownTimer * 0.5f;
    double start = wx::Time::unscaledTime();
    bool placed = false;
    int shown = -1;
    while (true) {
        float elapsed = static_cast<float>(wx::Time::unscaledTime() - start);
        // Tested before the loop's exit, so a long frame that jumps from the first half past the
        // end still places the area before the flight starts.
        if (!placed && elapsed >= half) {
            placed = true;
            PlaceArea();
        }
        if (elapsed >= countdownTimer) break;
        // Rounding up shows 3 during the first second of a count of 3, then 2, then 1, and no 0,
        // because the loop has left by then.
        int digit = static_cast<int>(std::ceil(countdownTimer - elapsed));
        if (digit != shown) {
            shown = digit;
            if (wx::Text* t = countdownText.get()) t->text = std::to_string(digit);
        }
        co_await wx::NextFrame{};
    }
    if (!placed) PlaceArea();
    if (wx::Text* t = countdownText.get()) t->gameObject()->SetActive(false);
    StartFlight();
}

void Controller::StartPositions() {
    wx::Camera* cam = wx::Camera::main();
    wx::GameObject* boy = boyTrans.get();
    float left = 0, right = 0;
    if (cam) {
        float cx = cam->transform().position().x;
        left = cx - cam->halfWidth();
        right = cx + cam->halfWidth();
    }
    if (boy) {
        wx::Transform& t = boy->transform();
        wx::Transform* parent = t.parent();
        float localLeft = parent ? parent->InverseTransformPoint({left, 0}).x : left;
        t.localPosition = {localLeft + boyScreenOffset, t.localPosition.y};
    }
    // This is a width, not a position: PlaceArea adds it to the character's x to get a point
    // beyond the right edge.
    offScreenRight_ = right - left;
    areaWidth_ = 0;
    // A template's width is known once its builder has run, hence the copy. The first template's
    // width stands for all of them, so every area has to be equally wide. Without templates it
    // stays 0 and PlaceStartGround lays nothing.
    if (!levelAreas.empty()) {
        // The first template's width, read from a copy made for the purpose.
        wx::GameObject* probe = wx::Instantiate(levelAreas.front(), levelAreasParent.get());
        if (probe) {
            if (auto* a = probe->GetComponent<Area>()) areaWidth_ = a->width;
            probe->SetActive(false);
            wx::Destroy(probe);
        }
    }
    PlaceStartGround(left);
}

void Controller::PlaceStartGround(float left) {
    // A width of 0 would also keep the loop below from ever moving left.
    if (!startGround.build || areaWidth_ <= 0) return;
    // The first area will start a screen ahead of the character (see PlaceArea).
    float boyX = boyTrans ? boyTrans->transform().position().x : left;
    // Works back from the first area's left edge. With the character at -4, a view 14 wide
    // starting at -7 and areas of 18, the first area starts at 10, so one copy goes to -8; the
    // next, at -26, would end at -8, outside the view, and the loop stops.
    for (float x = boyX + offScreenRight_ - areaWidth_; x + areaWidth_ > left; x -= areaWidth_) {
        wx::GameObject* g = wx::Instantiate(startGround, levelAreasParent.get());
        if (g) g->transform().SetPosition({x, 0});
    }
}

// Undoes the freeze of Start2. Touch is switched on last, when the body already has its gravity
// and collider.
void Controller::StartFlight() {
    if (wx::Rigidbody2D* b = body_.get()) b->gravityScale = boyGravityScale;
    if (wx::Collider2D* c = collider_.get()) c->SetEnabled(true);
    lastWall_ = false;
    distance = 0;
    boyInvencible = false;
    gameFinished = false;
    movementEnabled = true;
    finished = false;
    if (wx::GameObject* t = touchDetection.get()) t->SetActive(true);
    wx::Debug::Log("Helicopter: flight started");
}

void Controller::Update2() {
    if (!movementEnabled) return;
    // Counted per frame, without the frame time: at speed 3.5 and full scale a totalDistance of
    // 9000 takes 2572 frames. While the scale is 0 the distance stands still.
    distance += realSpeed_ * Parallax::speedScale;
    finished = distance >= totalDistance;
    if (wx::GameObject* boy = boyTrans.get()) {
        float vy = 0;
        if (wx::Rigidbody2D* b = body_.get()) vy = b->velocity().y;
        // Turns vertical speed into tilt. With ascendingVelocity 5 and boyTiltMax 30, climbing at
        // 5 gives f = 0 and -30 degrees, level flight gives 0.5 and -15, falling at 5 gives 1 and
        // 0; faster speeds are clamped. After lastWall_ Glide owns the rotation.
        float f = wx::mathf::Clamp01(1 - (ascendingVelocity + vy) / 10);
        if (!lastWall_) boy->transform().localRotation = wx::mathf::Lerp(-boyTiltMax, 0, f);
    }
    if (wx::GameObject* rig = levelTrans.get())
        rig->transform().localPosition.x +=
            realSpeed_ * wx::Time::deltaTime() * Parallax::speedScale;
}

// The first call after finished picks the last template and sets isFinished_; the next call, from
// that area's gate, goes to LoadLastArea instead.
void Controller::PlaceArea() {
    int n = static_cast<int>(levelAreas.size());
    if (n == 0) return;
    int chosen;
    if (finished) {
        if (isFinished_) {
            LoadLastArea();
            return;
        }
        isFinished_ = true;
        chosen = n - 1;
    } else if (n < 3) {
        // Too few templates to avoid a repeat: the regular one, or the only one.
        chosen = 0;
    } else {
        // Draws again until the index differs from the previous one. This needs two or more
        // candidates to come to an end, which the branch for fewer than three templates ensures.
        do {
            chosen = wx::Random::Range(0, n - 1);
        } while (chosen == lastArea_);
    }
    if (buffer_.empty())
        buffer_.assign(static_cast<size_t>(std::max(1, levelAreasBufferSize)), nullptr);
    // The buffer is a ring: with three slots the fourth area takes the place of the first, by then
    // well behind the character. Copies of startGround are not held in it.
    if (wx::GameObject* old = buffer_[bufferIndex_].get()) wx::Destroy(old);
    lastArea_ = chosen;
    wx::GameObject* area = wx::Instantiate(levelAreas[chosen], levelAreasParent.get());
    float boyX = boyTrans ? boyTrans->transform().position().x : 0;
    // A view ahead of the character, but not on top of the previous area. With areas of 18 and a
    // view of 14, a first area at 10 sets nextAreaPos_ to 28; when the character reaches it, 10 +
    // 14 is less than 28, so the next joins on at 28.
    float x = std::max(boyX + offScreenRight_, nextAreaPos_);
    if (area) area->transform().SetPosition({x, 0});
    nextAreaPos_ = x + areaWidth_;
    buffer_[bufferIndex_] = area;
    bufferIndex_ = (bufferIndex_ + 1) % static_cast<int>(buffer_.size());
    wx::Debug::Log("Helicopter: area " + std::to_string(chosen) + " at " + std::to_string(x));
}

void Controller::LoadLastArea() {
    wx::Debug::Log("LoadLastArea");
    // A further call during the landing does not start a second glide.
    if (lastWall_) {
        movementEnabled = false;
        return;
    }
    boyInvencible = true;
    // From here StartUp ignores touches and Update2 leaves the tilt alone, so nothing competes
    // with Glide for the pose.
    lastWall_ = true;
    StopLift();
    pressed_ = false;
    if (wx::Rigidbody2D* b = body_.get()) {
        b->SetVelocity({0, 0});
        b->gravityScale = 0;
    }
    realSpeed_ = speed = levelSpeed;
    StartRoutine(Glide());
}

// The rig keeps moving through Update2 while the scale falls evenly to 0 over two seconds, so it
// coasts about one second's worth of realSpeed_: some 4 units at levelSpeed 4.
wx::Routine Controller::Glide() {
    wx::GameObject* boy = boyTrans.get();
    float rot0 = boy ? boy->transform().localRotation : 0;
    wx::Vec2 pos0 = boy ? boy->transform().localPosition : wx::Vec2{};
    const float time = 2;
    float elapsed = 0;
    while (elapsed < time) {
        float u = elapsed / time;
        if (wx::GameObject* b = boyTrans.get()) {
            b->transform().localRotation = wx::mathf::Lerp(rot0, 0, u);
            b->transform().localPosition = wx::Vec2::Lerp(pos0, {pos0.x, landingHeight}, u);
        }
        if (wx::Rigidbody2D* rb = body_.get()) rb->SetVelocity({0, 0});
        Parallax::speedScale = wx::mathf::Lerp(1, 0, u);
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    // The loop's last step falls short of u = 1, so the final pose and the zero speed are set
    // exactly here.
    if (wx::GameObject* b = boyTrans.get()) {
        b->transform().localRotation = 0;
        b->transform().localPosition = {pos0.x, landingHeight};
    }
    Parallax::speedScale = 0;
    std::vector<Parallax*> layers;
    if (wx::GameObject* rig = levelTrans.get()) rig->GetComponentsInChildren(layers, true);
    gameObject()->GetComponentsInChildren(layers, true);
    for (Parallax* p : layers) p->StopParallax();
    movementEnabled = false;
    if (wx::GameObject* t = touchDetection.get()) t->SetActive(false);
    End(true);
}

void Controller::Hit(Prop* p, wx::Vec2 pos) {
    if (!p) return;
    switch (p->type) {
        case Prop::Type::Coin:
            if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(10, pos, true);
            coinsCont_ += 1;
            if (wx::Text* t = coinsContText.get()) t->text = std::to_string(coinsCont_);
            break;
        case Prop::Type::Loading:
            // With three slots, the area this destroys lies two before the gate's own, so p is
            // still there for the call to p->Hit() below.
            PlaceArea();
            break;
        case Prop::Type::Enemy:
        case Prop::Type::Terrain:
            HitByObstacle(p, pos);
            break;
    }
    p->Hit();
}

// Covers the countdown, the landing and the time after a loss. A hit that leaves lives does not
// make the character invincible, so the next obstacle counts at once.
void Controller::HitByObstacle(Prop* p, wx::Vec2 /*pos*/) {
    // After the last life nothing more is counted: the play has ended once.
    if (boyInvencible || lost_ || lifes <= 0) return;
    if (Main* m = Main::Instance()) {
        if (Fade* f = Fade::Instance())
            f->FadeTo(m->wrongColorStart, m->wrongColor, Fade::Standard, 0.05f, 0);
    }
    // Lowered first, so the new count is also the index of the icon to hide: going from 3 to 2
    // hides child 2, the last one.
    lifes -= 1;
    if (wx::GameObject* panel = lifePanel.get()) {
        wx::Transform& t = panel->transform();
        if (lifes >= 0 && lifes < t.childCount()) {
            wx::GameObject* icon = t.GetChildObject(lifes);
            if (auto* img = icon->GetComponent<wx::Image>()) img->SetEnabled(false);
        }
    }
    if (wx::SkeletonAnimation* s = skeleton_.get()) {
        s->animationState().SetAnimation(0, "hit", false);
        s->animationState().AddAnimation(0, "idle", true, 0);
    }
    if (p->type == Prop::Type::Enemy) {
        if (auto* s = p->gameObject()->GetComponentInChildren<wx::SkeletonAnimation>()) {
            s->animationState().SetAnimation(0, "hit", false);
            s->animationState().AddAnimation(0, "idle", true, 0);
        }
        if (auto* f = p->gameObject()->GetComponentInChildren<Flapper>()) f->Startle();
    }
    ManagerSound::PlayEffect(boyHitSound);
    wx::Debug::Log("Helicopter: hit, lifes " + std::to_string(lifes));
    if (lifes <= 0) {
        lost_ = true;
        boyInvencible = true;
        StopLift();
        // movementEnabled stays true, so the rig coasts to a halt as the scale eases down. End
        // gets finished: lives lost after the full distance was flown end the play with true, as a
        // landing does.
        ChangeSpeed(0);
        if (wx::GameObject* t = touchDetection.get()) t->SetActive(false);
        End(finished);
    }
}

void Controller::StartUp() {
    if (lastWall_ || pressed_) return;
    pressed_ = true;
    DestroyHand();
    liftEverStarted_ = true;
    // The velocity is set, not added to, so a press gives the same upward start however fast the
    // character was falling.
    if (wx::Rigidbody2D* b = body_.get()) b->SetVelocity({0, boyImpulseForce});
    if (wx::ParticleSystem* ps = pufParticles.get()) ps->Emit(10);
    StopLift();
    wx::Ref<wx::Rigidbody2D> body = body_;
    float force = boyNormalForce;
    // The push of a held touch, step by step: the force over each step's time.
    routineUp_ = wx::Physics2D::AddFixedUpdate(this, [body, force](float dt) {
        // At a force of 8.8 and a step of 0.02 seconds each push is 0.176, so a second of holding
        // adds 8.8 whatever the step's length.
        if (wx::Rigidbody2D* b = body.get()) b->AddForce({0, force * dt}, wx::ForceMode2D::Impulse);
    });
}

void Controller::EndUp() {
    // A release that comes before the first accepted press has nothing to undo.
    if (!liftEverStarted_) return;
    pressed_ = false;
    StopLift();
}

void Controller::StopLift() {
    if (routineUp_) wx::Physics2D::RemoveFixedUpdate(routineUp_);
    routineUp_ = 0;
}

void Controller::HitSky() {
    ChangeSpeed(0);
}

// A speed of 0 keeps the world standing still even after the top zone is left.
void Controller::OutSky() {
    ChangeSpeed(speed == 0 ? 0 : 1);
}

void Controller::HitLastWall() {
    movementEnabled = false;
}

// The running ease is stopped first, otherwise two routines would write speedScale in the same
// frame.
void Controller::ChangeSpeed(float target) {
    if (isRoutineRunning_ && speedRoutine_) StopRoutine(speedRoutine_);
    isRoutineRunning_ = true;
    speedRoutine_ = StartRoutine(SpeedRoutine(target));
}

wx::Routine Controller::SpeedRoutine(float target) {
    // Starts from the present scale, so a change of mind half-way does not jump: from 0.4 back to
    // 1 takes the full duration. A duration of 0 skips the loop and sets the target at once.
    float from = Parallax::speedScale;
    float elapsed = 0;
    while (elapsed < changeSpeedDuration) {
        Parallax::speedScale = wx::mathf::Lerp(from, target, elapsed / changeSpeedDuration);
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    Parallax::speedScale = target;
    isRoutineRunning_ = false;
}

void Controller::Restart2() {
    // Routines and the lift hook are stopped separately, since StopLift deals with a physics hook;
    // the scene is then loaded afresh, which resets the rest of the state.
    StopAllRoutines();
    StopLift();
    Transition::Load("Helicopter");
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("lifes", lifes);
    ins.Field("coinsCont", coinsCont_);
    ins.Field("distance", distance);
    ins.Field("totalDistance", totalDistance);
    ins.Field("finished", finished);
    ins.Field("isFinished", isFinished_);
    ins.Field("lastWall", lastWall_);
    ins.Field("movementEnabled", movementEnabled);
    ins.Field("boyInvencible", boyInvencible);
    ins.Field("pressed", pressed_);
    ins.Field("speed", speed);
    ins.Field("realSpeed", realSpeed_);
    ins.Field("speedScale", Parallax::speedScale);
    ins.Field("lastArea", lastArea_);
    ins.Field("nextAreaPos", nextAreaPos_);
    ins.Field("areaWidth", areaWidth_);
    ins.Field("offScreenRight", offScreenRight_);
}

}  // namespace Helicopter
