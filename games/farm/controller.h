#pragma once
// The picking game: fruits grow at fixed spots on the garden's plants, shine while ripe, then
// rot and drop. Every tapped fruit, ripe or not, flies into the basket, which fills up one
// item at a time. After `fruitsToWin` picks the play ends won, a second later.
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"

class Hand;
class ProgressBar;

namespace Farm {

class Basket;
class Fruit;

class Controller : public Level {
public:
    wx::Ref<Basket> basket;
    std::vector<wx::Ref<Fruit>> fruits;
    wx::Template fruitPickPrefab;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<Hand> hand;
    float pickAnimationDuration = 0.6f;
    float fruitGrowDuration = 3;
    float fruitGoodDuration = 4;
    float fruitRotDuration = 2;
    float minSpawnTime = 0.6f, maxSpawntime = 1.4f;
    int fruitsToWin = 10;
    wx::AudioClipPtr tomatoFallSound;

    Controller();

    void Start2() override;
    void Update2() override {}
    void Next2() override {}
    void End2() override;
    void Restart2() override;

    void PickUpFruit(Fruit* f);
    int picked() const { return fruitsPickedUp; }
    // One turn of the spawner: a spot drawn at random gets a fruit unless it has one.
    void SpawnAttempt();

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Spawner();
    void StartFruit(Fruit* f);
    void DestroyHand();

    int fruitsPickedUp = 0;
};

}  // namespace Farm
