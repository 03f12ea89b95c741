#pragma once
// The addition game: a sum within ten is shown as its numbers and as rows of dots, and said
// aloud. The child presses the ball button once per unit (each press drops a ball into the
// box and lights one more result dot) and then the check button. A right answer cheers and
// brings the next sum; a wrong one empties the box for another try at the same sum.
#include <vector>

#include "core/level.h"
#include "util/operations.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"

class Hand;
class ProgressBar;

namespace wx {
class SkeletonAnimation;
class Text;
}  // namespace wx

namespace Operations {

class DotsHolder;

class Controller : public Level {
public:
    int minResult = 1;
    int maxResult = 9;
    float ballForceMin = 0.5f, ballForceMax = 1.5f;
    wx::AudioClipPtr ballSound;
    wx::Ref<Hand> hand;
    wx::Ref<wx::Text> operationText;
    wx::Ref<wx::Text> resultText;
    wx::Ref<DotsHolder> dotsHolder1, dotsHolder2, dotsHolderResult;
    wx::Ref<wx::SkeletonAnimation> spine;
    wx::Template ballPrefab;
    wx::Ref<wx::GameObject> ballsParent;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<wx::GameObject> checkButton;
    // Spoken with each new sum: the narrations of the numbers 0 ... n, "plus" and "equals".
    std::vector<wx::AudioClipPtr> numberNarrations;
    wx::AudioClipPtr plusNarration, equalsNarration;

    Controller();

    void Start2() override;
    void Next2() override;
    void End2() override {}
    void Restart2() override;

    void CheckAnswer();
    void AddBall();
    void NewSum();
    void ClearBalls();
    void UpdateOperationText();

    const Quillon::Operation& current() const { return operation; }
    int result() const { return userResult; }

    void Inspect(wx::Inspector& ins) const override;

private:
    void SaySum();
    wx::Routine SayRoutine();
    void DestroyHand();

    Quillon::Operation operation;
    int userResult = 0;
};

}  // namespace Operations
