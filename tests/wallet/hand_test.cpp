// The tutorial hand's patterns, watched frame by frame: where the hand is and when it taps,
// presses and lets go.
#include "core/hand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "tests/wallet/wallet_fixture.h"

namespace wallettest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Moment {
    double t;  // seconds since the pattern was called
    wx::Vec2 pos;
    std::string state;
    bool started;  // the state (re)started this frame
};

class HandTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        hand = Hand::Create();
        Step();
        anim = hand->animator.get();
        ASSERT_NE(anim, nullptr);
        ASSERT_EQ(anim->currentStateName(), "Idle");
    }
    // Steps `seconds` and records every frame, times counted from `origin`.
    void Record(double seconds, double origin) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            std::string before = anim->currentStateName();
            float beforeTime = anim->stateTime();
            Step();
            const std::string& now = anim->currentStateName();
            bool started = now != before || anim->stateTime() < beforeTime;
            log.push_back({wx::Time::time() - origin, hand->position(), now, started});
        }
    }
    std::vector<double> Starts(const std::string& state) const {
        std::vector<double> out;
        for (const Moment& m : log)
            if (m.started && m.state == state) out.push_back(m.t);
        return out;
    }
    const Moment& At(double t) const {
        for (const Moment& m : log)
            if (m.t >= t - 1e-6) return m;
        return log.back();
    }
    static void ExpectAt(wx::Vec2 got, wx::Vec2 want, float tol = 1e-3f) {
        EXPECT_NEAR(got.x, want.x, tol);
        EXPECT_NEAR(got.y, want.y, tol);
    }

    Hand* hand = nullptr;
    wx::Animator* anim = nullptr;
    std::vector<Moment> log;
};

TEST_F(HandTest, ClickStaticReplacesAPendingClickWithoutTappingThere) {
    const wx::Vec2 p{2, 1};
    double t0 = wx::Time::time();
    hand->Click(p);
    ExpectAt(hand->position(), p);
    Record(0.5, t0);
    EXPECT_TRUE(Starts("Click").empty());

    double t1 = wx::Time::time();
    hand->ClickStatic();
    log.clear();
    Record(4.2, t1);
    std::vector<double> taps = Starts("Click");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_NEAR(taps[0], 1.0, 1.5 * kFrame) << "the first static tap, 1 s after the call";
    EXPECT_NEAR(taps[1], 3.0, 1.5 * kFrame) << "then one every 2 s";
    for (const Moment& m : log) ExpectAt(m.pos, p);
}

TEST_F(HandTest, ClickTapsOnItsSpotEveryTwoSeconds) {
    hand->Pos({-3, -3});
    double t0 = wx::Time::time();
    hand->Click({1, 2});
    Record(5.2, t0);
    std::vector<double> taps = Starts("Click");
    ASSERT_EQ(taps.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(taps[i], 1.0 + 2 * i, 1.5 * kFrame);
    for (const Moment& m : log) ExpectAt(m.pos, {1, 2});
}

TEST_F(HandTest, HoldAndTravelPressesDragsReleasesRestsAndStartsAgain) {
    hand->moveCurve = wx::AnimationCurve::Linear(0, 0, 1, 1);
    const wx::Vec2 a{-2, 0}, b{2, 2};
    double t0 = wx::Time::time();
    hand->HoldAndTravel(a, b, 2);
    Record(7.2, t0);

    ExpectAt(At(0.95).pos, a);
    EXPECT_NE(At(0.95).state, "Hold");
    std::vector<double> holds = Starts("Hold"), releases = Starts("Release");
    ASSERT_EQ(holds.size(), 2u);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_NEAR(holds[0], 1.0, 1.5 * kFrame);
    EXPECT_NEAR(releases[0], 3.0, 2.5 * kFrame) << "the drag takes 2 s";
    ExpectAt(At(2.0).pos, wx::Vec2::Lerp(a, b, 0.5f), 0.05f);
    ExpectAt(At(releases[0]).pos, b);
    // A rest of half a second at the end, then back at the start for the next round.
    ExpectAt(At(releases[0] + 0.45).pos, b);
    ExpectAt(At(releases[0] + 0.5 + 2 * kFrame).pos, a);
    EXPECT_NEAR(holds[1] - releases[0], 1.5, 2.5 * kFrame);
}

TEST_F(HandTest, TheDefaultCurveJumpsToTheEndAndWaitsOutTheTime) {
    const wx::Vec2 a{0, 0}, b{3, 0};
    double t0 = wx::Time::time();
    hand->HoldAndTravel(a, b, 2);
    Record(3.3, t0);
    std::vector<double> holds = Starts("Hold");
    ASSERT_EQ(holds.size(), 1u);
    ExpectAt(At(holds[0] + kFrame).pos, b);
    std::vector<double> releases = Starts("Release");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_NEAR(releases[0] - holds[0], 2.0, 1.5 * kFrame);
}

TEST_F(HandTest, ClickTravelClickTapsMovesInTwoSecondsAndTapsAgain) {
    hand->moveCurve = wx::AnimationCurve::Linear(0, 0, 1, 1);
    const wx::Vec2 a{-1, -1}, b{3, 1};
    double t0 = wx::Time::time();
    hand->ClickTravelClick(a, b);
    Record(7.4, t0);
    std::vector<double> taps = Starts("Click");
    // Taps at 1 s (at a) and 5 s (at b: 2 s wait + 2 s travel + 1 s); the round starts over at 6 s.
    ASSERT_GE(taps.size(), 3u);
    EXPECT_NEAR(taps[0], 1.0, 1.5 * kFrame);
    ExpectAt(At(taps[0]).pos, a);
    EXPECT_NEAR(taps[1], 5.0, 3 * kFrame);
    ExpectAt(At(taps[1]).pos, b);
    ExpectAt(At(3.0).pos, wx::Vec2::Lerp(a, b, 0.5f), 0.05f);
    ExpectAt(At(6.1).pos, a);
    EXPECT_NEAR(taps[2], 7.0, 4 * kFrame);
}

// Positions of one pass of a trace.
class TraceTest : public HandTest {
protected:
    std::vector<wx::Vec2> Pass(std::vector<Hand::Pair> path, float speed, double seconds) {
        double t0 = wx::Time::time();
        hand->HoldAndTrace(std::move(path), speed, 0);
        std::vector<wx::Vec2> out{hand->position()};
        Record(seconds, t0);
        for (const Moment& m : log) out.push_back(m.pos);
        return out;
    }
    static bool OnSegment(wx::Vec2 p, wx::Vec2 a, wx::Vec2 b) {
        float len = wx::Vec2::Distance(a, b);
        float along = wx::Vec2::Dot(p - a, (b - a) / len);
        wx::Vec2 foot = a + (b - a) / len * along;
        return wx::Vec2::Distance(p, foot) < 1e-3f && along > 0.05f && along < len - 0.05f;
    }
};

TEST_F(TraceTest, AJumpLiftsThePenUntilTheNextStroke) {
    const wx::Vec2 A{0, 0}, B{2, 0}, C{2, 2}, D{0, 2};
    // 2 units a stroke at 4 units a second: two strokes take a second.
    std::vector<wx::Vec2> seen = Pass({{A, false}, {B, true}, {C, false}, {D, false}}, 4, 0.98);
    ExpectAt(seen.front(), A);
    int onAB = 0, onBC = 0, onCD = 0;
    for (wx::Vec2 p : seen) {
        onAB += OnSegment(p, A, B);
        onBC += OnSegment(p, B, C);
        onCD += OnSegment(p, C, D);
    }
    EXPECT_GT(onAB, 20);
    EXPECT_EQ(onBC, 0) << "no travel along the lifted segment";
    EXPECT_GT(onCD, 20);
    // Then the next pass starts again at A.
    log.clear();
    Record(0.1, wx::Time::time());
    EXPECT_TRUE(OnSegment(log.back().pos, A, B));
}

TEST_F(TraceTest, AJumpOnTheSecondToLastPointKeepsTheLastStroke) {
    const wx::Vec2 A{0, 0}, B{2, 0}, C{2, 2}, D{0, 2};
    std::vector<wx::Vec2> seen = Pass({{A, false}, {B, false}, {C, true}, {D, false}}, 4, 1.45);
    int onCD = 0, onBC = 0;
    for (wx::Vec2 p : seen) {
        onBC += OnSegment(p, B, C);
        onCD += OnSegment(p, C, D);
    }
    EXPECT_GT(onBC, 20);
    EXPECT_GT(onCD, 20);
}

// The delay comes before the first pass and then once between passes: the hand rests on the
// end of its stroke, then starts again from the beginning.
TEST_F(TraceTest, TheDelayWaitsBeforeTheFirstPassAndOnceBetweenPasses) {
    const wx::Vec2 away{5, 5}, A{0, 0}, B{2, 0};
    hand->Pos(away);
    double t0 = wx::Time::time();
    // One stroke of 2 units at 4 units a second: half a second.
    hand->HoldAndTrace({{A, false}, {B, false}}, 4, 0.5f);
    Record(3.1, t0);
    struct Moment {
        double t;
        const char* where;
    } expected[] = {{0.1, "away"}, {0.45, "away"}, {0.75, "AB"}, {1.1, "B"},  {1.45, "B"},
                    {1.75, "AB"},  {2.1, "B"},     {2.45, "B"},  {2.75, "AB"}};
    for (const Moment& m : expected) {
        SCOPED_TRACE(m.t);
        wx::Vec2 p = At(m.t).pos;
        if (std::string(m.where) == "AB") {
            EXPECT_TRUE(OnSegment(p, A, B)) << p.x << ", " << p.y;
        } else {
            ExpectAt(p, std::string(m.where) == "B" ? B : away);
        }
    }
}

TEST_F(TraceTest, APathWithoutLengthStillLetsTheGameRunAndBadPathsAreRefused) {
    std::vector<wx::Vec2> seen = Pass({{{1, 1}, false}, {{1, 1}, false}}, 3, 0.5);
    for (wx::Vec2 p : seen) ExpectAt(p, {1, 1});

    hand->Pos({5, 5});
    wx::LogCapture capture;
    hand->HoldAndTrace({}, 3, 0);
    hand->HoldAndTrace({{{0, 0}, false}, {{1, 0}, false}}, 0, 0);
    EXPECT_EQ(capture.lines().size(), 2u);
    Steps(10);
    // The refused trace also ended the one before.
    ExpectAt(hand->position(), {5, 5});
}

// A single travel is a step a game adds to what the hand is showing, not a new pattern: the
// taps go on while it moves.
TEST_F(HandTest, TravelToKeepsTheRunningPattern) {
    hand->moveCurve = wx::AnimationCurve::Linear(0, 0, 1, 1);
    hand->Pos({0, 0});
    double t0 = wx::Time::time();
    hand->ClickStatic();
    int arrived = 0;
    hand->TravelTo({2, 4}, 0.5f, [&] { ++arrived; });
    Record(0.25, t0);
    ExpectAt(hand->position(), {1, 2}, 0.05f);
    Record(3.0, t0);
    EXPECT_EQ(arrived, 1);
    ExpectAt(hand->position(), {2, 4});
    std::vector<double> taps = Starts("Click");
    ASSERT_EQ(taps.size(), 2u) << "the static taps go on";
    EXPECT_NEAR(taps[0], 1.0, 1.5 * kFrame);
    EXPECT_NEAR(taps[1], 3.0, 1.5 * kFrame);

    // No time at all: the callback at once, the hand where it is.
    hand->TravelTo({-3, 0}, 0, [&] { ++arrived; });
    EXPECT_EQ(arrived, 2);
    ExpectAt(hand->position(), {2, 4});
}

TEST_F(HandTest, ANewPatternEndsTheTravelOfTheOldOne) {
    hand->moveCurve = wx::AnimationCurve::Linear(0, 0, 1, 1);
    hand->HoldAndTravel({0, 0}, {4, 0}, 2);
    Steps(60 + 30);
    hand->Click({-2, -2});
    Steps(30);
    ExpectAt(hand->position(), {-2, -2});
}

TEST_F(HandTest, SwitchedOffTheHandStopsAndNeedsANewCall) {
    double t0 = wx::Time::time();
    hand->ClickStatic();
    hand->gameObject()->SetActive(false);
    Steps(150);
    hand->gameObject()->SetActive(true);
    Record(2.5, t0);
    EXPECT_TRUE(Starts("Click").empty());
}

// The hand may sit on the very object of the button it taps: switching the button off must not
// switch the hand off with it.
TEST_F(HandTest, ButtonEnableSwitchesTheComponentsNotTheirObjects) {
    auto* b = hand->gameObject()->AddComponent<wx::Button>();
    auto* img = hand->gameObject()->AddComponent<wx::Image>();
    hand->button = b;
    hand->image = img;
    for (bool on : {false, true}) {
        hand->ButtonEnable(on);
        EXPECT_TRUE(hand->gameObject()->activeSelf());
        EXPECT_EQ(b->enabled(), on);
        EXPECT_EQ(img->enabled(), on);
    }
}

TEST_F(HandTest, ShownUntilTheGameIsWonOnce) {
    ManagerUser::UserInfo.gamesCompleted = {"Maze"};
    EXPECT_FALSE(Hand::NeededFor("Maze"));
    EXPECT_TRUE(Hand::NeededFor("Memory"));
}

}  // namespace
}  // namespace wallettest
