#pragma once
// The picture-guessing game: a big picture shows through coarse blocks that sharpen step by
// step, and a bar of choices holds it among others. A tap on a choice answers; either way the
// picture then comes clear, stays a second, and a new question begins. Only right answers
// move the level on; after `iterations` of them the game is won.
#include <vector>

#include "core/level.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

class Hand;
class ProgressBar;

namespace wx {
class Pixelation;
class SpriteRenderer;
}  // namespace wx

namespace Pixelate {

class Controller : public Level {
public:
    float startingBlockCount = 32;
    float countdownBlockCount = 64;
    float answerBlockCount = 512;
    float countdownTime = 5;
    int countdownSteps = 5;
    int countdownScoreReduction = 10;
    float countdownHalt = 0;
    wx::Ref<wx::SpriteRenderer> answerRenderer;
    // The choice cards' pictures; card i answers with index i.
    std::vector<wx::Ref<wx::SpriteRenderer>> barImages;
    // Every picture, as the choices show it.
    std::vector<wx::SpritePtr> backgrounds;
    // The same pictures as the big one shows them: nameless, so that nothing but the drawing
    // tells which one is hidden.
    std::vector<wx::SpritePtr> hiddenBackgrounds;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<Hand> hand;
    wx::Ref<wx::Pixelation> pixelation;
    float depixelateTime = 1;

    Controller();

    void Start2() override;
    void Next2() override;
    void End2() override {}
    void Restart2() override;

    // A choice was tapped.
    void answer(int index);

    int lastIndex() const { return lastIndex_; }
    int correct() const { return correct_; }
    bool depixelating() const { return depixelating_; }
    // Choices in play this question (fewer than the cards when there are few pictures).
    int shownChoices() const { return shown_; }

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Sharpen();
    wx::Routine ShowAnswer(bool good);
    void DestroyHand();
    float BlockCount() const;
    void SetBlockCount(float v);

    int lastIndex_ = -1;
    int correct_ = 0;
    int shown_ = 0;
    RoutineId routine_ = 0;
    bool sharpening_ = false;
    bool depixelating_ = false;
};

}  // namespace Pixelate
