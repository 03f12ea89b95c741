#pragma once
// The pairs game: cards lie face down, the child turns two, a matching pair stays face up and
// scores, a mismatch turns back after a pause. A run is a series of stages with more and more
// cards; each stage moves and scales the controller's own object, which carries the card area,
// so that the cards in play fill the view.
#include <functional>
#include <memory>
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"
#include "util/utils.h"

class Hand;
class ProgressBar;

namespace Memory {

class Card;

class Controller : public Level {
public:
    // Where the card area goes for one stage: a uniform scale and a world position.
    struct ConfigValues {
        float scale = 1;
        Quillon::Vector3 position;
    };

    wx::AudioClipPtr cardFlipSound;
    wx::Ref<ProgressBar> bar;
    wx::Ref<Hand> hand;
    // Cards of each stage; every entry even.
    std::vector<int> levels;
    std::vector<ConfigValues> configValues;
    std::vector<wx::SpritePtr> images;
    // The pool, laid out in order; it holds at least the largest entry of `levels`.
    std::vector<wx::Ref<wx::GameObject>> cards;
    int lastFliped = -1;
    int lastPos = -1;
    int pairsFound = 0;
    int pointsPair = 10;
    int pointsLevel = 20;
    float waitTimeOnError = 1;
    float zoomOutTime = 0.8f;

    Controller();

    void Start2() override;
    void Next2() override;
    void End2() override {}
    void Restart2() override;

    // A card has finished turning face up.
    void FlipCard(int id, int pos);
    // Deals `n` cards of the pool in pairs to random places; the rest leave play.
    void CreateCards(int n);

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine StageRoutine();
    wx::Routine CameraZoomOut(float time, ConfigValues value, std::function<void()> callback);
    wx::Routine TurnBackLater(int firstPos, int secondPos);
    Card* CardAt(int pos) const;
    // How many of `n` cards can be dealt as pairs from the pool.
    int Dealable(int n) const;
    // The hand taps one card of a pair and then its twin.
    void ShowHand(int firstPos, int secondPos);
};

}  // namespace Memory
