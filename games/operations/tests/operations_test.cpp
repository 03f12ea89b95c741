/*
 * Exercises the sums game inside the test process through its controller and the scene objects it
 * fills. In the tests a Load comes first and a Step follows, after which a sum is on the board;
 * values changed between the two are seen by that first Step. Press then stands for the child's
 * taps, CheckAnswer is called directly, and results are read from the controller, the texts, the
 * dots and the box. Where time matters, Steps runs a number of frames before the reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/hand.h"
#include "games/operations/dots_holder.h"
#include "games/operations/tests/operations_fixture.h"
#include "menus/progress_bar.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"

namespace {

using operationstest::EventLog;
using operationstest::OperationsTest;

// Cuts each markup tag from its '<' through its '>'; the + 1 takes the '>' along. In "<b>3" the
// tag runs from 0 to 2, so three characters go and "3" stays. Every '<' needs a '>' after it.
std::string Plain(std::string s) {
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
    // The bounds are taken from the box's own position, so moving the box in the scene does not
    // break them; changing its size or floor does.
    wx::GameObject* box = wx::FindObject("Play/Box");
    wx::Vec2 c = box->transform().position();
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
    // Capturing starts only once the box is full, so the count of 2 belongs to the two surplus
    // presses alone.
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
    Quillon::Operation before = controller->current();
    // One ball too many, then one too few: for a sum of 5 the box holds 6 and then 4, so a check
    // that compared in one direction only would fail here.
    for (int extra : {1, -1}) {
        Press(before.z + extra);
        controller->CheckAnswer();
        // No frame runs between the check and these readings, so the emptying has to happen within
        // CheckAnswer itself.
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
        // The sum is read afresh in every round, because a right answer brings a new one.
        Press(controller->current().z);
        controller->CheckAnswer();
        EXPECT_EQ(controller->spine->CurrentAnimationName(), "ok");
        EXPECT_NEAR(controller->progressBar->amount(), 0, 1);  // set at once, drawn over time
        // At 120 steps for two seconds this is a second and a half, enough for the bar to reach
        // its new length; after the third sum it must stand at 0.6.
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
    // Counts outside the row are clamped: 15 lights every dot there is, and -2 lights none.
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
    // Where the sum is below the maximum, this extra ball makes the check a wrong one, so the hand
    // must go even without a right answer.
    Press(1);
    controller->CheckAnswer();
    EXPECT_FALSE(controller->hand);
}

TEST_F(OperationsTest, AUserWhoWonBeforeGetsNoHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Operations"};
    Load();
    Step();
    EXPECT_FALSE(controller->hand);
}

TEST_F(OperationsTest, ARangeNoSumCanServeFallsBackToTheSumsForTheYoungest) {
    Load();
    // A minimum above the maximum leaves no possible sum. The first Step must write the fallback
    // range into these same fields, not merely draw from it.
    controller->minResult = 8;
    controller->maxResult = 3;
    Step();
    EXPECT_EQ(controller->minResult, 1);
    EXPECT_EQ(controller->maxResult, 9);
    EXPECT_LE(controller->current().z, 9);
}

}  // namespace
