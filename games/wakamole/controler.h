#pragma once
// The throwing game: moles pop up from holes in a meadow and sink back a little later; Tobo,
// at the bottom of the view, throws a ball toward every tap. A ball that touches a raised mole
// is a hit. After `hitsToWin` hits the play ends won, a second later.
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "util/utils.h"

class Hand;
class ProgressBar;

namespace wx {
class SkeletonAnimation;
}

namespace Wakamole {

class Ball;
class Spot;

class Controler : public Level {
public:
    wx::Ref<wx::SkeletonAnimation> characterSpine;
    wx::Template ballPrefab;
    wx::Ref<wx::GameObject> ballParent;
    std::vector<wx::Ref<Spot>> spots;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<Hand> hand;
    float throwCooldown = 0.6f;
    float throwDelay = 0.3f;
    float ballSpeed = 1;
    float targetVisibleTime = 2;
    float targetSpawnTime = 1;
    int hitsToWin = 8;
    std::vector<wx::AudioClipPtr> throwSounds;
    std::vector<wx::AudioClipPtr> hitSounds;
    // The ball waiting in the launcher.
    wx::Ref<Ball> ball;

    Controler();

    void Start2() override;
    void Update2() override;
    void End2() override;
    void Restart2() override;

    void ThrowBall(Quillon::Vector3 targetPosition);
    // A ball has touched a raised target.
    void Hit();

    int hits() const { return nHits; }
    bool ready() const { return canThrow; }

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Spawner();
    wx::Routine ThrowRoutine(Quillon::Vector3 target);
    void DestroyHand();

    int nHits = 0;
    bool canThrow = false;
};

}  // namespace Wakamole
