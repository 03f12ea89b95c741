/*
 * Plays the sums game through its controller and compares the state it holds with what the child
 * sees and hears: labels, dot rows, balls, the hand and sounds. A test loads the scene and steps
 * at least one frame before it reads the sum; whatever must shape the start, such as the range or
 * the saved user, is set before that step. Presses then build the answer and a check judges it,
 * after which the sum either stays or gives way to a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/wallet.h"
#include "games/operations/dots_holder.h"
#include "games/operations/tests/operations_fixture.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "tests/support/sound_probe.h"

namespace {

using operationstest::EventLog;
using operationstest::OperationsTest;

std::string Plain(std::string s) {
    // Each pass cuts one tag, from its opening bracket through the next closing one: in "<b>3</b>
    // + 4" the first pass erases 3 characters at 0 and the second 4 characters at 1, leaving "3 +
    // 4".
    for (size_t a; (a = s.find('<')) != std::string::npos;) s.erase(a, s.find('>', a) - a + 1);
    return s;
}

TEST_F(OperationsTest, StartsWithASumShownAsNumbersAndDots) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(controller->minResult, 1);
    EXPECT_EQ(controller->maxResult, 9);
    EXPECT_EQ(controller->iterations, 5);
    Step();
    const Quillon::Operation& op = controller->current();
    EXPECT_EQ(controller->currentLevel, 1);
    EXPECT_EQ(op.x + op.y, op.z);
    // The label carries markup, so only its plain text is compared. It ends after the equals sign
    // and a space because the answer has a label of its own.
    EXPECT_EQ(Plain(controller->operationText->text),
              std::to_string(op.x) + " + " + std::to_string(op.y) + " = ");
    EXPECT_EQ(controller->resultText->text, "0");
    EXPECT_EQ(controller->dotsHolder1->shown(), op.x);
    EXPECT_EQ(controller->dotsHolder2->shown(), op.y);
    EXPECT_EQ(controller->dotsHolderResult->shown(), 0);
}

TEST_F(OperationsTest, EachPressDropsABallThatFallsIntoTheBoxAndLightsADot) {
    Load();
    Step();
    Press(3);
    EXPECT_EQ(controller->result(), 3);
    EXPECT_EQ(controller->resultText->text, "3");
    EXPECT_EQ(controller->dotsHolderResult->shown(), 3);
    EXPECT_EQ(BallsInBox(), 3);
    // Two seconds of physics: every ball has come to rest on the box's floor, inside its walls.
    Steps(120);
    wx::GameObject* box = wx::FindObject("Play/Box");
    wx::Vec2 c = box->transform().position();
    // The bounds are relative to the box's centre: a ball at rest lies between 0.8 and 1.3 below
    // it and less than 1.5 to either side.
    for (auto& ball : wx::FindObject("Play/Balls")->transform().children()) {
        wx::Vec2 p = ball->transform().position();
        EXPECT_GT(p.x, c.x - 1.5f);
        EXPECT_LT(p.x, c.x + 1.5f);
        EXPECT_LT(p.y, c.y - 0.8f) << "a ball still in the air";
        EXPECT_GT(p.y, c.y - 1.3f) << "a ball fell through the floor";
    }
}

TEST_F(OperationsTest, PressesBeyondTheMaximumAreIgnoredWithTheWarning) {
    Load();
    Step();
    Press(controller->maxResult);
    // Capturing begins once the box is full, so the count covers just the two surplus presses.
    wx::LogCapture log;
    Press(2);
    EXPECT_EQ(controller->result(), controller->maxResult);
    EXPECT_EQ(BallsInBox(), controller->maxResult);
    EXPECT_EQ(log.Count("Maximum reached, ignoring user"), 2);
}

TEST_F(OperationsTest, AWrongCheckEmptiesTheBoxAtOnceAndKeepsTheSum) {
    Load();
    Step();
    EventLog log;
    // A copy, since current() returns a reference to the controller's own sum; comparing that with
    // itself later would prove nothing.
    Quillon::Operation before = controller->current();
    for (int extra : {1, -1}) {
        Press(before.z + extra);
        controller->CheckAnswer();
        // No frame runs between the check and these lines, so the box must be emptied within the
        // call itself.
        EXPECT_EQ(BallsInBox(), 0);
        EXPECT_EQ(controller->result(), 0);
        EXPECT_EQ(controller->dotsHolderResult->shown(), 0);
        EXPECT_EQ(controller->current(), before);
        EXPECT_EQ(controller->spine->CurrentAnimationName(), "wrong");
        Step();
    }
    EXPECT_EQ(log.Count("wrong"), 2);
    EXPECT_EQ(log.Count("good"), 0);
    EXPECT_EQ(controller->currentLevel, 1);
}

TEST_F(OperationsTest, AfterKRightSumsTheBarShowsKOverIterationsAndTheFifthWins) {
    Load();
    Step();
    EventLog log;
    for (int k = 1; k <= 5; ++k) {
        // The sum is read afresh on each pass, because a right check replaces it.
        Press(controller->current().z);
        controller->CheckAnswer();
        EXPECT_EQ(controller->spine->CurrentAnimationName(), "ok");
        EXPECT_NEAR(controller->progressBar->amount(), 0, 1);  // set at once, drawn over time
        // A second and a half lets the bar finish its movement: after the second right sum it must
        // stand within 0.02 of 2/5, or 0.4.
        Steps(90);
        EXPECT_NEAR(controller->progressBar->amount(), static_cast<float>(k) / 5, 0.02f) << k;
        if (k < 5) {
            EXPECT_EQ(BallsInBox(), 0);
        }
    }
    EXPECT_EQ(log.Count("good"), 5);
    EXPECT_TRUE(controller->gameFinished);
    EXPECT_TRUE(controller->victory);
}

TEST_F(OperationsTest, ARowShowsAllItsDotsForALargerNumber) {
    Load();
    Step();
    Operations::DotsHolder* row = controller->dotsHolderResult.get();
    // The row is driven directly, without presses, so it can be given numbers that the
    // controller's maximum would stop.
    row->ActivateDots(15);
    EXPECT_EQ(row->shown(), static_cast<int>(row->dots.size()));
    for (auto& d : row->dots) EXPECT_TRUE(d->activeSelf());
    row->ActivateDots(-2);
    for (auto& d : row->dots) EXPECT_FALSE(d->activeSelf());
}

TEST_F(OperationsTest, TheHandMovesToTheCheckButtonAtTheRightCountAndGoesAtTheFirstCheck) {
    Load();
    Step();
    ASSERT_TRUE(controller->hand);
    Press(controller->current().z);
    Steps(3);
    wx::Vec2 check = controller->checkButton->transform().position();
    EXPECT_LT(wx::Vec2::Distance(controller->hand->position(), check), 0.6f);
    Press(1);
    controller->CheckAnswer();
    EXPECT_FALSE(controller->hand);
}

TEST_F(OperationsTest, AUserWhoWonBeforeGetsNoHand) {
    // Set before loading, so that the earlier win is already known when the controller starts.
    ManagerUser::UserInfo.gamesCompleted = {"Operations"};
    Load();
    Step();
    EXPECT_FALSE(controller->hand);
}

TEST_F(OperationsTest, ARangeNoSumCanServeFallsBackToTheSumsForTheYoungest) {
    Load();
    // No sum is both at least 8 and at most 3. The limits go in between loading and the first
    // step, where the controller replaces both of them, not just one.
    controller->minResult = 8;
    controller->maxResult = 3;
    Step();
    EXPECT_EQ(controller->minResult, 1);
    EXPECT_EQ(controller->maxResult, 9);
    EXPECT_LE(controller->current().z, 9);
}

// Each sum is read out, "x plus y equals", after the instruction; each ball is heard as it
// drops; a right answer bursts into stars.
TEST_F(OperationsTest, TheSumIsSpokenEachBallHeardAndARightAnswerBurstsIntoStars) {
    soundprobe::Listening listening;
    ASSERT_NE(Load(), nullptr);
    // The lines of the sums as the current language's narrations.
    std::vector<wx::AudioClipPtr> lines = controller->numberNarrations;
    lines.push_back(controller->plusNarration);
    lines.push_back(controller->equalsNarration);
    // Half-second silent clips stand in under the same names, which is what the comparison below
    // goes by. They must be in place before the first step brings the sum.
    for (const auto& l : lines)
        if (l) ManagerSound::Narrations.push_back(soundprobe::Silent(l->name(), 0.5));
    Steps(3);
    const Quillon::Operation& op = controller->current();
    auto said = soundprobe::Narrations();
    std::vector<std::string> sum = {
        controller->numberNarrations[op.x]->name(), controller->plusNarration->name(),
        controller->numberNarrations[op.y]->name(), controller->equalsNarration->name()};
    // Looks for the four lines as one unbroken run, so other narration may come before or after:
    // for 2 + 3 the run is two, plus, three, equals. Three frames are far shorter than the clips,
    // so the run must be listed before it could have been played out.
    auto at = std::search(said.begin(), said.end(), sum.begin(), sum.end());
    EXPECT_NE(at, said.end()) << "the sum is not read out in its order";

    for (int i = 0; i < op.z; ++i) {
        int drops = 0;
        Press(1);
        for (const auto& e : soundprobe::Effects()) drops += e == controller->ballSound->name();
        EXPECT_GE(drops, 1) << "ball " << i + 1 << " fell silently";
        Steps(20);
    }
    wx::ParticleSystem* stars = Wallet::instance->starsPS();
    // Stars may already be in the air, so the burst is measured as an increase over this count.
    int before = stars->particleCount();
    controller->CheckAnswer();
    EXPECT_GE(stars->particleCount(), before + 42);
}

// The hand waits by the balls until the count is right, then moves to the check button.
TEST_F(OperationsTest, TheHandGoesToTheCheckButtonOnlyAtTheRightCount) {
    Load();
    Step();
    // With a sum of 1 the waiting loop below would make no pass and the hand's patience would go
    // untested.
    while (controller->current().z < 2) {  // a sum of at least two balls
        Load();
        Step();
    }
    ASSERT_TRUE(controller->hand);
    wx::Vec2 check = controller->checkButton->transform().position();
    // Stops one ball short: for a sum of 4 the hand must still be away after balls 1, 2 and 3,
    // each given half a second in which a premature move would show.
    for (int i = 1; i < controller->current().z; ++i) {
        Press(1);
        Steps(30);
        EXPECT_GT(wx::Vec2::Distance(controller->hand->position(), check), 0.6f) << i;
    }
    Press(1);
    Steps(30);
    EXPECT_LT(wx::Vec2::Distance(controller->hand->position(), check), 0.6f);
}

}  // namespace
