/*
 * Plays the real scene through the fixture's presses and stepped frames, and checks when presses
 * count, when the lights go on and off, and how a first and an endless run end. The fixture
 * deletes the win's key and seeds the random numbers before each test, so a test starts as a first
 * game unless it sets the key before loading. Waits are counted in frames of 1/60 s, and a press
 * takes two of them.
 */
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/wallet.h"
#include "games/simon/tests/simon_fixture.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "tests/support/sound_probe.h"

namespace {

using simontest::EventLog;
using simontest::SimonTest;

std::string Animation(Simon::Controller* c) {
    return c->spine->CurrentAnimationName(0);
}

TEST_F(SimonTest, WaitsBehindThePlayButtonAndIgnoresPressesUntilTheSeriesHasBeenShown) {
    ASSERT_NE(Load(), nullptr);
    Steps(2);
    EXPECT_EQ(controller->gameName, "Simon");
    EXPECT_EQ(controller->character, 1);
    EXPECT_TRUE(controller->playButton->activeSelf());
    EXPECT_TRUE(controller->tintScreen->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Button(i)->lit());
    wx::LogCapture log;
    // Before play, during the pause and while the series is shown: no light, no sound, nothing.
    Press(0);
    Tap(controller->playButton->transform().position());
    EXPECT_FALSE(controller->playButton->activeSelf());
    EXPECT_FALSE(controller->tintScreen->activeSelf());
    Steps(2);
    ASSERT_EQ(controller->series().size(), 1u);
    // Half a second into the pause, then while the first step is lit.
    for (int frames : {30, 55}) {
        Steps(frames);
        // A button the series does not light, so any light on it could only come from the press; 3
        // wraps round to 0.
        int other = (controller->series()[0] + 1) % 4;
        log.Clear();
        Press(other);
        EXPECT_FALSE(Button(other)->lit());
        // An empty log shows that ClickButton turned the press away itself: CheckPress would have
        // logged a warning that it is not waiting.
        EXPECT_TRUE(log.texts().empty());
    }
    EXPECT_TRUE(controller->showingSeries());
    EXPECT_TRUE(Button(controller->series()[0])->lit());
    EXPECT_EQ(controller->checkIndex(), 0);
}

// The lights follow one another without a gap: button k of the series lights at 1.42 s +
// k * timeBetweenLights and stays lit for half of it.
TEST_F(SimonTest, TheSeriesLightsEachButtonForHalfItsBeatInTurn) {
    LoadAndPlay();
    // A beat other than the default shows that the lights follow the field. The showing reads it
    // as it runs, so it is set before the first light.
    controller->timeBetweenLights = 0.6f;
    ASSERT_TRUE(WaitForPlayer());
    Repeat();
    ASSERT_TRUE(WaitForSeries(2));
    Repeat();
    // The third step is added in the same call that starts its showing, so the time read next is
    // the start of the 1.42 s pause.
    ASSERT_TRUE(StepUntil([&] { return controller->series().size() == 3; }, 200));
    std::vector<int> s = controller->series();
    double start = wx::Time::time();
    std::vector<double> on, off;
    std::vector<int> which;
    // The state of each button one frame ago, to catch the frames where a light changes. A button
    // that comes twice in a row still counts twice, since it is dark for 0.3 s between.
    std::vector<bool> was(4, false);
    // The first 0.2 s are stepped through even if the showing has not yet raised its flag.
    while (controller->showingSeries() || wx::Time::time() - start < 0.2) {
        Step();
        for (int i = 0; i < 4; ++i) {
            bool lit = Button(i)->lit();
            if (lit && !was[i]) {
                on.push_back(wx::Time::time() - start);
                which.push_back(i);
            }
            if (!lit && was[i]) off.push_back(wx::Time::time() - start);
            was[i] = lit;
        }
        // Pause and three beats take 1.42 + 3 * 0.6 = 3.22 s, so a showing that never ends fails
        // here instead of hanging the test.
        ASSERT_LT(wx::Time::time() - start, 10);
    }
    Steps(30);
    ASSERT_EQ(which, s);
    for (size_t k = 0; k < on.size(); ++k) {
        // The third light, k = 2, is due at 2.62 s and out at 2.92 s. Lights change only on a
        // frame, hence the tolerance of a frame and a half.
        EXPECT_NEAR(on[k], 1.42 + 0.6 * k, 1.5 / 60) << k;
        EXPECT_NEAR(off[k] - on[k], 0.3, 1.5 / 60) << k;
    }
}

TEST_F(SimonTest, ARepeatedSeriesCheersWithStarsAndGrowsByOneStep) {
    LoadAndPlay();
    ASSERT_TRUE(WaitForPlayer());
    Hand* hand = controller->hand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    // The same second child that PlaySerie gives the hand as its target.
    wx::Vec2 anchor = Button(controller->series()[0])->transform().GetChild(1)->position();
    EXPECT_NEAR(hand->position().x, anchor.x, 1e-4);
    EXPECT_NEAR(hand->position().y, anchor.y, 1e-4);
    std::vector<int> before = controller->series();
    EventLog events;
    Press(before[0]);
    EXPECT_FALSE(controller->hand) << "the first press ends the tutorial";
    EXPECT_TRUE(Button(before[0])->lit()) << "a press lights its button";
    EXPECT_TRUE(events.events.empty()) << "judged 0.3 s after the last press";
    // The press took two frames, well short of the 0.3 s delay, which is 18 frames; these 20 carry
    // the game past it.
    Steps(20);
    ASSERT_EQ(events.events, std::vector<std::string>{"good"});
    EXPECT_EQ(controller->completed(), 1);
    EXPECT_EQ(Animation(controller), "action");
    EXPECT_GT(Wallet::instance->starsPS()->particleCount(), 30);
    ASSERT_EQ(controller->series().size(), 2u);
    EXPECT_EQ(controller->series()[0], before[0]);
    EXPECT_EQ(controller->checkIndex(), 0);
    Steps(40);
    EXPECT_NEAR(controller->progressBar->amount(), 1.0f / 5, 1e-3);
}

TEST_F(SimonTest, APressJustAfterTheLastStepLightsButIsNotJudged) {
    LoadAndPlay();
    ASSERT_TRUE(WaitForPlayer());
    Repeat();  // judged 0.3 s later
    wx::LogCapture log;
    EventLog events;
    // Two buttons on from the series' only step, so the press is a wrong one and would count as
    // such if it were judged.
    int other = (controller->series()[0] + 2) % 4;
    Press(other);
    EXPECT_TRUE(Button(other)->lit());
    EXPECT_EQ(log.Count("serieCheckIndex out of serie range"), 1);
    Steps(20);
    // The press leaves the pending SerieComplete alone, so its verdict still comes and no "wrong"
    // joins it.
    EXPECT_EQ(events.events, std::vector<std::string>{"good"}) << "the series still counts";
}

TEST_F(SimonTest, AWrongPressInTheFirstGameShowsTheSameSeriesAgainAndNeverEnds) {
    LoadAndPlay();
    ASSERT_TRUE(WaitForPlayer());
    Repeat();
    ASSERT_TRUE(WaitForSeries(2));
    std::vector<int> s = controller->series();
    EventLog events;
    for (int round = 0; round < 3; ++round) {
        Press(s[0]);
        Press(NotInSeriesAt(1));
        // One more "wrong" for two presses: the first press of the round was judged right, so the
        // index did start again from 0.
        EXPECT_EQ(events.Count("wrong"), round + 1);
        EXPECT_EQ(Animation(controller), "wrong");
        EXPECT_TRUE(controller->showingSeries());
        EXPECT_EQ(controller->checkIndex(), 0);
        ASSERT_TRUE(WaitForPlayer());
        EXPECT_EQ(controller->series(), s) << "the same series, from its first step";
    }
    // Five seconds, far longer than the one second EndSoon would need to end the run.
    Steps(300);
    EXPECT_FALSE(controller->gameFinished);
    EXPECT_EQ(controller->completed(), 1);
}

// The first game: series of lengths 1 to 5 repeated, then the end a second later, won, once;
// the device remembers the win.
TEST_F(SimonTest, TheFirstGameEndsWonAfterIterationsSeries) {
    LoadAndPlay();
    EventLog events;
    // The series starts with one step and grows by one, so `n` is both the round and the length to
    // wait for.
    for (size_t n = 1; n <= 5; ++n) {
        ASSERT_TRUE(WaitForSeries(n)) << n;
        Repeat();
    }
    // Read after the last press has stepped its two frames, while the game judged it on the way
    // down; the tolerance of 2.5 frames below takes that in.
    double pressed = wx::Time::time();
    Steps(20);
    EXPECT_EQ(controller->completed(), 5);
    EXPECT_EQ(controller->series().size(), 5u) << "no sixth step after the last series";
    EXPECT_FALSE(controller->gameFinished);
    ASSERT_TRUE(StepUntil([&] { return controller->gameFinished; }, 120));
    // Judged 0.3 s after the last press, ended a second after that.
    EXPECT_NEAR(wx::Time::time() - pressed, 1.3, 2.5 / 60);
    EXPECT_TRUE(controller->victory);
    EXPECT_EQ(events.Count("end"), 1);
    EXPECT_EQ(events.Count("good"), 5);
    EXPECT_TRUE(wx::PlayerPrefs::HasKey("SimonCompleted"));
    EXPECT_EQ(wx::PlayerPrefs::GetInt("SimonCompleted"), 1);
    EXPECT_EQ(Animation(controller), "action");
}

// Once won, the game runs on: no hand, wrong presses before the fifth series only show it
// again, the bar fills past full, and the first wrong press after it ends the run won once,
// however many wrong presses follow in the last second.
TEST_F(SimonTest, TheEndlessGameEndsOnceAtTheFirstWrongPressAfterIterationsSeries) {
    // Set before loading, because Start2 reads the key once, when the scene starts.
    wx::PlayerPrefs::SetInt("SimonCompleted", 1);
    LoadAndPlay();
    EXPECT_TRUE(controller->endless());
    EXPECT_FALSE(controller->hand);
    EventLog events;
    ASSERT_TRUE(WaitForSeries(1));
    // With no series completed, a wrong press only brings the same single step back.
    Press(NotInSeriesAt(0));
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_FALSE(controller->gameFinished);
    EXPECT_EQ(controller->series().size(), 1u);
    for (size_t n = 1; n <= 6; ++n) {
        ASSERT_TRUE(WaitForSeries(n)) << n;
        Repeat();
    }
    ASSERT_TRUE(WaitForSeries(7)) << "the series keeps growing past the fifth";
    EXPECT_EQ(controller->completed(), 6);
    // The controller sent 6 / 5 = 1.2, but the bar reads no more than full.
    EXPECT_FLOAT_EQ(controller->progressBar->amount(), 1.0f);
    wx::LogCapture log;
    // Three presses take six frames, so all fall within the last second. The index stays at 0
    // after each, so the same button is wrong every time, and every press asks for the end.
    for (int i = 0; i < 3; ++i) Press(NotInSeriesAt(0));
    // The early wrong press on the first series and the three just made.
    EXPECT_EQ(events.Count("wrong"), 4);
    EXPECT_FALSE(controller->gameFinished);
    Steps(70);
    EXPECT_TRUE(controller->gameFinished);
    EXPECT_TRUE(controller->victory);
    // Two more seconds, enough for an end asked for by the second or third press to have shown
    // itself.
    Steps(120);
    EXPECT_EQ(events.Count("end"), 1) << "one end however many wrong presses asked for it";
    EXPECT_EQ(log.Count("Level End"), 1);
}

TEST_F(SimonTest, EveryButtonHasItsOwnNoteOfOneChord) {
    ASSERT_NE(Load(), nullptr);
    ASSERT_EQ(controller->sounds.size(), 4u);
    ASSERT_EQ(controller->buttons.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(controller->sounds[i]);
        // Series steps and presses use the id as an index into `buttons`, so position and id must
        // agree.
        EXPECT_EQ(Button(i)->id, i);
        // At the scene's beat of 0.9 s a light lasts 0.45 s.
        EXPECT_GE(controller->sounds[i]->length(), 0.5f) << "longer than a light";
    }
}

// Every light is heard: each step of the series sounds its button's note as it lights, and so
// does each press of the child.
TEST_F(SimonTest, EveryLightSoundsItsButtonsNote) {
    soundprobe::Listening listening;
    ASSERT_NE(Load(), nullptr);
    // Set before play, as RestartGame reads it when it fills the series; a single showing then has
    // four steps to listen to.
    controller->startSeriesLength = 4;
    Steps(2);
    Tap(controller->playButton->transform().position());
    // RestartGame waits a frame before it fills the series, so it can be read only after stepping.
    Steps(2);
    std::vector<int> series = controller->series();
    ASSERT_EQ(series.size(), 4u);
    size_t step = 0;
    bool wasLit = false;
    while (controller->showingSeries() || step == 0) {
        Step();
        int id = series[std::min(step, series.size() - 1)];
        bool lit = Button(id)->lit();
        // Counts a step only when its button goes from dark to lit. If the next step is the same
        // button, `wasLit` holds until the dark half of the beat, so one light is not taken for
        // two.
        if (lit && !wasLit) {
            std::vector<std::string> heard = soundprobe::Effects();
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.back(), controller->sounds[id]->name()) << "step " << step;
            ++step;
        }
        wasLit = lit && step <= series.size();
        if (step == series.size()) break;
    }
    EXPECT_EQ(step, series.size());
    ASSERT_TRUE(WaitForPlayer());
    // Pressed in the order of the series, so no wrong press starts a new showing that would shut
    // out the rest.
    for (int id : series) {
        Press(id);
        std::vector<std::string> heard = soundprobe::Effects();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), controller->sounds[id]->name());
    }
}

// After the first showing, the hand taps the button the series starts with.
TEST_F(SimonTest, TheHandTapsTheFirstButtonOfTheSeries) {
    // A series that starts and ends on different buttons.
    for (int seed = 1;; ++seed) {
        // Bounds the search, so it fails rather than loading scenes for ever if no seed fits.
        ASSERT_LT(seed, 50);
        wx::Random::InitState(seed);
        ASSERT_NE(Load(), nullptr);
        controller->startSeriesLength = 3;
        Steps(2);
        Tap(controller->playButton->transform().position());
        Steps(2);
        // If both ends were the same button, the two checks at the end would contradict each
        // other.
        if (controller->series().front() != controller->series().back()) break;
    }
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_TRUE(controller->hand);
    EXPECT_TRUE(controller->hand->gameObject()->activeSelf());
    auto near = [&](int id) {
        wx::Transform& b = Button(id)->transform();
        wx::Vec2 anchor = b.childCount() > 1 ? b.GetChild(1)->position() : b.position();
        // The anchors of neighbouring buttons are 2.5 apart, so a hand within 0.6 of one is not
        // near another; the margin leaves room for its tapping movement.
        return (controller->hand->transform().position() - anchor).Length() < 0.6f;
    };
    Steps(20);
    EXPECT_TRUE(near(controller->series().front()));
    EXPECT_FALSE(near(controller->series().back()));
}

}  // namespace
