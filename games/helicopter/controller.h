#pragma once
// The flying game: a rig carrying the character and the view moves right through areas placed
// one after another ahead of it. Gravity pulls the character down and a held touch lifts it;
// coins count, enemies and terrain cost a life each. Once the distance is flown the end area
// is placed, and reaching it levels the character out and glides the world to a stop.
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"

class Hand;

namespace wx {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
class Text;
}  // namespace wx

namespace Helicopter {

class Prop;

class Controller : public Level {
public:
    float countdownTimer = 3;
    wx::Ref<Hand> hand;
    int lifes = 3;
    wx::Ref<wx::GameObject> lifePanel;
    wx::Ref<wx::Text> coinsContText;
    // Big digits shown during the countdown (optional).
    wx::Ref<wx::Text> countdownText;
    float totalDistance = 1000;
    float levelSpeed = 4;
    wx::Ref<wx::GameObject> levelTrans;
    wx::Ref<wx::GameObject> levelAreasParent;
    int levelAreasBufferSize = 3;
    // Area templates; the last one is the end area.
    std::vector<wx::Template> levelAreas;
    // The ground under the take-off (optional): copies of it, each an area wide, run back from
    // where the first area will start to the left edge of the view, so the flight never starts
    // over bare sky.
    wx::Template startGround;
    // The character's local height at the end of the finishing glide: where it sits on the pad.
    float landingHeight = 0;
    float boyScreenOffset = 0.5f;
    float boyGravityScale = 3;
    float boyImpulseForce = 2;
    float boyNormalForce = 2;
    float boyTiltMax = 30;
    float ascendingVelocity = 5;
    wx::Ref<wx::GameObject> boyTrans;
    wx::Ref<wx::GameObject> touchDetection;
    wx::Ref<wx::ParticleSystem> pufParticles;
    wx::AudioClipPtr boyHitSound;
    bool boyInvencible = true;
    bool movementEnabled = false;
    bool finished = false;
    float speed = 4;
    float distance = 0;
    float changeSpeedDuration = 1;

    // Carried for the scene author; the game logic does not read them.
    float levelUpTime = 15;
    float levelAccelerationWait = 4;
    float levelAcceleration = 0.1f;
    float levelHitDeceleration = 1;
    float boyInvencibility = 3;
    wx::Ref<wx::ParticleSystem> enemyParticle;
    wx::AudioClipPtr enemySound;

    Controller();

    void Awake() override;
    void Start2() override;
    void Update2() override;
    void End2() override {}
    void Restart2() override;
    void OnDestroy() override;

    // Touch down and up on the touch area.
    void StartUp();
    void EndUp();
    // A prop of an area was touched.
    void Hit(Prop* p, wx::Vec2 pos);
    // The character entered or left the zone at the top of the sky.
    void HitSky();
    void OutSky();
    // Stops the scrolling.
    void HitLastWall();

    // Places the next area (the end area once the distance is flown; its own gate after that
    // reaches it).
    void PlaceArea();

    int coinsCont() const { return coinsCont_; }
    float realSpeed() const { return realSpeed_; }
    float nextAreaPos() const { return nextAreaPos_; }
    float offScreenRight() const { return offScreenRight_; }
    float areaWidth() const { return areaWidth_; }
    int lastArea() const { return lastArea_; }
    bool isFinished() const { return isFinished_; }
    bool lastWall() const { return lastWall_; }
    bool pressed() const { return pressed_; }
    // The placed areas, slot by slot (empty slots are null).
    const std::vector<wx::Ref<wx::GameObject>>& levelAreasBuffer() const { return buffer_; }
    wx::Rigidbody2D* boyBody() const { return body_.get(); }

    void Inspect(wx::Inspector& ins) const override;

private:
    void StartPositions();
    void PlaceStartGround(float left);
    // Places what depends on the view's width again, for a window that changed shape.
    void KeepScreenPlaces();
    void StartFlight();
    void LoadLastArea();
    void HitByObstacle(Prop* p, wx::Vec2 pos);
    void ChangeSpeed(float target);
    void StopLift();
    void DestroyHand();
    wx::Routine Countdown();
    wx::Routine SpeedRoutine(float target);
    wx::Routine Glide();

    wx::Ref<wx::Rigidbody2D> body_;
    wx::Ref<wx::Collider2D> collider_;
    wx::Ref<wx::SkeletonAnimation> skeleton_;
    int coinsCont_ = 0;
    float realSpeed_ = 0;
    float nextAreaPos_ = 0;
    float offScreenRight_ = 0;
    int lastArea_ = -1;
    int bufferIndex_ = 0;
    std::vector<wx::Ref<wx::GameObject>> buffer_;
    float areaWidth_ = 0;
    bool isFinished_ = false;
    bool lastWall_ = false;
    RoutineId speedRoutine_ = 0;
    bool isRoutineRunning_ = false;
    int routineUp_ = 0;  // the lift's physics-step hook, 0 when none
    bool liftEverStarted_ = false;
    bool pressed_ = false;
    bool lost_ = false;
};

}  // namespace Helicopter
