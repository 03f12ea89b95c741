/*
 * Checks the final game's rules through its state rather than its pixels: how throws, hits and the
 * win change the ball, the clouds, the sky and the saved prefs. Two tests call static functions
 * alone; the others load the real scene and step it. Load() must come first in those, since it
 * sets the controller they work on. Throws and hits go straight to the controller, except in the
 * back button test, which presses the pointer. Prefs are wiped before and after each scene test,
 * because a saved win changes how the next play starts.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/level.h"
#include "core/transition.h"
#include "games/rainbow/ball.h"
#include "games/rainbow/cloud.h"
#include "games/rainbow/controller.h"
#include "menus/progress_bar.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/support/core_fixture.h"
#include "tests/support/sound_probe.h"

namespace games {
void RegisterRainbow();
}

namespace {

class RainbowTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(5);
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        // Set before the scene loads, because its builder reads the aspect: 1334 by 750 puts the
        // clouds' bound at 3.75 * 1.779 + 1.6, about 8.27.
        wx::Screen::SetSize(1334, 750);
        wx::PlayerPrefs::DeleteAll();
        games::RegisterRainbow();
    }
    void TearDown() override {
        wx::PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }
    // Steps once after loading, so tests see the play after its first step. Whatever the start
    // depends on, such as a saved win, must be set before this call.
    Rainbow::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Rainbow");
        c = wx::FindObject("Rainbow")->GetComponent<Rainbow::Controller>();
        Step();
        return c;
    }
    // Reads the children afresh on each call, so burst clouds drop out once they are destroyed.
    // After stepping past a burst, call it again rather than use an older list.
    std::vector<Rainbow::Cloud*> Clouds() const {
        std::vector<Rainbow::Cloud*> out;
        wx::GameObject* sky = wx::FindObject("Clouds");
        for (int i = 0; i < sky->transform().childCount(); ++i)
            if (auto* cl = sky->transform().GetChildObject(i)->GetComponent<Rainbow::Cloud>())
                out.push_back(cl);
        return out;
    }
    Rainbow::Controller* c = nullptr;
};

TEST(RainbowSky, TheBlueShareStepsWithEachHitAndStaysFullPastTheWin) {
    struct Case {
        int hits, toWin;
        float blue;
    };
    // Nine hits of eight would be 1.125 but must stay at 1, and a win count of zero must give full
    // blue instead of a division by zero.
    for (Case k : {Case{0, 8, 0}, Case{1, 8, 0.125f}, Case{4, 8, 0.5f}, Case{8, 8, 1},
                   Case{9, 8, 1}, Case{0, 0, 1}}) {
        EXPECT_FLOAT_EQ(Rainbow::Controller::BlueShare(k.hits, k.toWin), k.blue)
            << k.hits << "/" << k.toWin;
    }
}

TEST(RainbowBall, ABallAlwaysFliesAtLeastSlightlyUpward) {
    struct Case {
        wx::Vec2 target;
        wx::Vec2 expect;
    };
    wx::Vec2 from{0, 0};
    float down = 1 / std::sqrt(1 + 0.04f);
    // The expected values take the unit vector to the target, raise its y to at least 0.2 and make
    // it a unit vector again. So (-5, 0) becomes (-1, 0.2), then about (-0.981, 0.196), which is
    // why the floor checked below is 0.19. A target straight below, or on the start itself, gives
    // straight up.
    for (Case k :
         {Case{{0, 5}, {0, 1}}, Case{{3, -4}, {0.6f, 0.2f}}, Case{{-5, 0}, {-down, 0.2f * down}},
          Case{{0, -3}, {0, 1}}, Case{{0, 0}, {0, 1}}}) {
        wx::Vec2 d = Rainbow::Ball::Direction(from, k.target);
        EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
        EXPECT_GE(d.y, 0.19f);
        // The row for (3, -4) lists its direction before the last scaling, so it is compared
        // separately, with about (0.949, 0.316).
        if (k.target.x != 3) {
            EXPECT_NEAR(d.x, k.expect.x, 1e-4f) << k.target.x << "," << k.target.y;
            EXPECT_NEAR(d.y, k.expect.y, 1e-4f) << k.target.x << "," << k.target.y;
        } else {
            // (0.6, -0.8) raised to (0.6, 0.2), then made a unit vector.
            float l = std::sqrt(0.36f + 0.04f);
            EXPECT_NEAR(d.x, 0.6f / l, 1e-4f);
            EXPECT_NEAR(d.y, 0.2f / l, 1e-4f);
        }
    }
}

TEST_F(RainbowTest, StartsGreyWithABallReadyAndTheHand) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(c->gameName, "Rainbow");
    EXPECT_TRUE(c->canThrow);
    ASSERT_TRUE(c->ball);
    EXPECT_FLOAT_EQ(c->greyBg->color.a, 1.0f);
    EXPECT_FLOAT_EQ(c->blueBg->color.a, 0.0f);
    EXPECT_FLOAT_EQ(c->rainbow->color.a, 0.0f);
    EXPECT_TRUE(c->hand);
    EXPECT_EQ(Clouds().size(), 10u);
}

// Each throw is heard; a tap while no ball is ready is not.
TEST_F(RainbowTest, AThrowIsHeard) {
    soundprobe::Listening sound;
    Load();
    // Sums over both throw sounds, so the test does not depend on which one a throw plays.
    auto heard = [&] {
        int n = 0;
        for (const auto& clip : c->throwSounds) n += soundprobe::Playing(clip);
        return n;
    };
    c->ThrowBall({0, 3, 0});
    Step();
    EXPECT_EQ(heard(), 1);
    // Silences the first throw, so that a count of zero afterwards can only mean the second tap
    // made no sound.
    ManagerSound::StopAll();
    c->ThrowBall({1, 3, 0});
    Step();
    EXPECT_EQ(heard(), 0);
}

TEST_F(RainbowTest, TapsWhileNoBallIsReadyAreIgnored) {
    Load();
    Rainbow::Ball* first = c->ball.get();
    c->ThrowBall({0, 3, 0});
    Step();
    EXPECT_TRUE(first->thrown());
    EXPECT_FALSE(c->canThrow);
    EXPECT_FALSE(c->hand) << "the first throw ends the tutorial";
    c->ThrowBall({2, 3, 0});
    Step();
    // The thrown ball no longer belongs to the cup, and the ignored tap must not bring the next
    // one early.
    EXPECT_FALSE(c->ball);
    // Ready again after the cooldown, with a new ball in the cup.
    EXPECT_TRUE(StepUntil([&] { return c->canThrow; }, 60));
    ASSERT_TRUE(c->ball);
    EXPECT_FALSE(c->ball->thrown());
}

TEST_F(RainbowTest, AHitCloudBurstsCountsOnceAndTheSkyTurnsAStep) {
    Load();
    // Every cloud out of the way but one, right above the launcher.
    std::vector<Rainbow::Cloud*> clouds = Clouds();
    for (Rainbow::Cloud* cl : clouds) cl->transform().SetPosition({30, 30});
    Rainbow::Cloud* target = clouds[0];
    // With no speed the target stays above the launcher, in the ball's path.
    target->minSpeed = target->maxSpeed = 0;
    target->transform().SetPosition({0, 1.5f});
    Steps(2);
    c->ThrowBall({0, 1.5f, 0});
    ASSERT_TRUE(StepUntil([&] { return c->nHits == 1; }, 60));
    EXPECT_FALSE(target->moving());
    EXPECT_FALSE(target->gameObject()->GetComponent<wx::Collider2D>()->enabled());
    Steps(20);  // the 0.3 s sky fade
    // One hit of eight leaves grey at 0.875 and blue at 0.125.
    EXPECT_NEAR(c->greyBg->color.a, 1 - 1.0f / 8, 1e-4f);
    EXPECT_NEAR(c->blueBg->color.a, 1.0f / 8, 1e-4f);
    // A second ball through the burst cloud goes on: its collider is off.
    ASSERT_TRUE(StepUntil([&] { return c->canThrow; }, 60));
    c->ThrowBall({0, 1.5f, 0});
    // From the launcher at y -2.75 to the cloud at 1.5 is 4.25 units, under 0.4 s at speed 11, so
    // the ball has time to pass through before the count is checked.
    Steps(40);
    EXPECT_EQ(c->nHits, 1);
    // Two seconds after the burst the cloud is gone.
    Steps(100);
    EXPECT_EQ(Clouds().size(), 9u);
}

TEST_F(RainbowTest, AMissedBallIsGoneAfterTwoSeconds) {
    Load();
    for (Rainbow::Cloud* cl : Clouds()) cl->transform().SetPosition({30, 30});
    wx::GameObject* ball = c->ball->gameObject();
    // The Ref turns empty when the ball is destroyed, where the plain pointer would be left
    // dangling.
    wx::Ref<wx::GameObject> kept = ball;
    c->ThrowBall({-6, -3, 0});
    // The two waits bracket the ball's life: it must outlast 100 steps and be gone by 130.
    Steps(100);
    EXPECT_TRUE(kept);
    Steps(30);
    EXPECT_FALSE(kept);
    EXPECT_EQ(c->nHits, 0);
}

TEST_F(RainbowTest, TheWinningHitEndsThreeSecondsLaterBlueWithTheRainbowAndUnlocksTheMenu) {
    Load();
    int ends = 0;
    // The handler holds a reference to a local and the event is static, so it has to be removed
    // before the test returns.
    int sub = Level::OnEnd.Add([&](Level*) { ++ends; });
    for (int i = 0; i < c->hitsToWin; ++i) {
        c->Hit();
        Steps(40);
        // The bar grows with each hit, not a hit behind.
        EXPECT_NEAR(c->progressBar->amount(), static_cast<float>(i + 1) / c->hitsToWin, 1e-3f);
    }
    // Only 40 steps have passed since the eighth hit, so the wait before the end is still running.
    EXPECT_FALSE(c->gameFinished);
    EXPECT_NEAR(c->blueBg->color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(c->greyBg->color.a, 0.0f, 1e-4f);
    // A hit during the wait still counts; the sky stays blue.
    c->Hit();
    EXPECT_EQ(c->nHits, c->hitsToWin + 1);
    EXPECT_FALSE(wx::PlayerPrefs::HasKey("FinalGameCompleted"));
    EXPECT_TRUE(StepUntil([&] { return c->gameFinished; }, 200));
    EXPECT_TRUE(c->victory);
    // One end only, although the ninth hit was past the winning count too.
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(c->rainbow->color.a, 1.0f);
    EXPECT_NEAR(c->blueBg->color.a, 1.0f, 1e-4f);
    EXPECT_TRUE(wx::PlayerPrefs::HasKey("FinalGameCompleted"));
    Level::OnEnd.Remove(sub);
}

TEST_F(RainbowTest, OnceWonOnThisDeviceTheHandNoLongerShows) {
    wx::PlayerPrefs::SetInt("FinalGameCompleted", 1);
    Load();
    Step();
    EXPECT_FALSE(c->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

// A press on the back button belongs to the button: no ball leaves the cup, so a winning throw
// can never be lost with the game the button leaves.
TEST_F(RainbowTest, ATapOnTheBackButtonThrowsNoBall) {
    Load();
    Steps(2);
    Rainbow::Ball* ready = c->ball.get();
    ASSERT_NE(ready, nullptr);
    wx::Vec2 at = wx::FindObject("Canvas/BackButton")->transform().position();
    // This is static and may hold a scene from an earlier test; cleared, it can become "Menu" only
    // through this tap.
    Transition::sceneToLoad.clear();
    wx::Input::OnPointer(wx::PointerAction::Down, at);
    // Press and release each get a step of their own, so the game sees them as separate events.
    Step();
    wx::Input::OnPointer(wx::PointerAction::Up, at);
    Step();
    EXPECT_FALSE(ready->thrown());
    EXPECT_TRUE(c->canThrow);
    EXPECT_TRUE(c->hand) << "the tutorial goes on: the child has not thrown";
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    // A tap on the sky beside it throws.
    wx::Input::OnPointer(wx::PointerAction::Down, {at.x + 300, at.y});
    Step();
    wx::Input::OnPointer(wx::PointerAction::Up, {at.x + 300, at.y});
    Step();
    // The same ball leaves the cup now, which shows that pointer taps do throw and that the button
    // held the first one back.
    EXPECT_TRUE(ready->thrown());
}

// Once the rainbow shows, the grey clouds left clear away instead of drifting over it.
TEST_F(RainbowTest, TheWonSkyClearsItsCloudsAway) {
    Load();
    Steps(5);
    // These hits involve no ball, so all ten clouds are still there when the sky is won.
    for (int i = 0; i < c->hitsToWin; ++i) c->Hit();
    Step();
    for (Rainbow::Cloud* cl : Clouds()) {
        EXPECT_FALSE(cl->moving()) << cl->gameObject()->name;
        EXPECT_FALSE(cl->gameObject()->GetComponent<wx::Collider2D>()->enabled());
    }
    ASSERT_TRUE(StepUntil([&] { return c->gameFinished; }, 240));
    // The clouds have to be destroyed before the play ends, not merely stopped. Their parent
    // stays, so the list is empty rather than failing.
    EXPECT_TRUE(Clouds().empty());
}

TEST_F(RainbowTest, RestartAndBackGoThroughTheCurtain) {
    Load();
    c->Restart();
    EXPECT_EQ(Transition::sceneToLoad, "Rainbow");
    // Called with the restart still pending: the later request must replace the earlier one.
    c->BackButtonCallBack();
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
}

}  // namespace
