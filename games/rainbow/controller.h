#pragma once
// The final game: grey clouds drift over a grey sky and every tap throws a ball from the
// launcher toward it. Each cloud hit bursts into stars and the sky turns a little more blue;
// once enough are hit a rainbow shows and the game ends won. It cannot be lost.
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "util/utils.h"

class Hand;
class ProgressBar;

namespace wx {
class SpriteRenderer;
}

namespace Rainbow {

class Ball;

class Controller : public Level {
public:
    static constexpr const char* kFinalGameCompleted = "FinalGameCompleted";

    wx::Template ballPrefab;
    wx::Ref<wx::GameObject> ballParent;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<wx::SpriteRenderer> greyBg;
    wx::Ref<wx::SpriteRenderer> blueBg;
    // The rainbow over the blue sky, shown once the last cloud needed is hit.
    wx::Ref<wx::SpriteRenderer> rainbow;
    wx::Ref<Hand> hand;
    float throwCooldown = 0.5f;
    float throwDelay = 0;
    float ballSpeed = 1;
    int hitsToWin = 8;
    std::vector<wx::AudioClipPtr> throwSounds;
    int nHits = 0;
    bool canThrow = false;
    wx::Ref<Ball> ball;

    Controller();

    void Start2() override;
    void Update2() override;
    void Next2() override {}
    void End2() override;
    void Restart2() override;

    void ThrowBall(Quillon::Vector3 targetPosition);
    void Hit();
    void BackButtonCallBack();

    // The blue sky's share after `hits` of `toWin` hits: the grey's alpha is one minus it.
    static float BlueShare(int hits, int toWin);

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine ThrowRoutine(Quillon::Vector3 target);
    wx::Routine SkyFade();
    wx::Routine RainbowFade();
    void DestroyHand();
};

}  // namespace Rainbow
