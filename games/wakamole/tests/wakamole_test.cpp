#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/hand.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "games/wakamole/ball.h"
#include "games/wakamole/controler.h"
#include "games/wakamole/spot.h"
#include "games/wakamole/target.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/sound_probe.h"

namespace games {
void RegisterWakamole();
}

namespace {

class WakamoleTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(5);
        // The figures live with the shared art.
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
        games::RegisterWakamole();
    }
    Wakamole::Controler* Load() {
        wx::SceneManager::LoadSceneNow("Wakamole");
        c = wx::FindObject("Wakamole")->GetComponent<Wakamole::Controler>();
        return c;
    }
    // A tap at a world point, as a finger would.
    void TapWorld(wx::Vec2 world) {
        wx::Vec2 p = wx::Camera::main()->WorldToScreenPoint(world);
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, p);
        Step();
    }
    Wakamole::Spot* SpotAt(int i) { return c->spots.at(i).get(); }
    // Raises one spot and waits until its mole stands at the top.
    Wakamole::Spot* RaiseFirst() {
        for (auto& s : c->spots) s->active = true;  // the spawner leaves the others alone
        Wakamole::Spot* s = SpotAt(0);
        s->active = false;
        s->Show();
        Steps(50);  // 0.42 s of "in", then 0.3 s of rise
        return s;
    }
    wx::Vec2 MoleCentre(Wakamole::Spot* s) {
        return s->target->transform().position() + wx::Vec2{0, 0.8f};
    }

    Wakamole::Controler* c = nullptr;
};

TEST_F(WakamoleTest, TapsWhileNoBallIsReadyAreIgnoredAndTheHandGoesAtTheFirstThrow) {
    Load();
    Step();
    ASSERT_TRUE(c->hand);
    EXPECT_TRUE(c->ready());
    TapWorld({0, 1});
    EXPECT_FALSE(c->hand);
    EXPECT_FALSE(c->ready());
    EXPECT_EQ(c->characterSpine->CurrentAnimationName(), "throw");
    wx::Ref<Wakamole::Ball> first = c->ball;
    Steps(20);  // the ball leaves 0.3 s after the tap
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->thrown());
    EXPECT_FALSE(c->ball);  // the next one comes when the cooldown is over
    Wakamole::Ball* waiting = c->ball.get();
    TapWorld({2, 1});  // still cooling down: nothing happens
    EXPECT_EQ(c->ball.get(), waiting);
    EXPECT_FALSE(c->ready());
    Steps(20);
    EXPECT_TRUE(c->ready());
    EXPECT_NE(c->ball.get(), nullptr);
}

TEST_F(WakamoleTest, ATapBelowTheLauncherStillThrowsTheBallSlightlyUpward) {
    Load();
    Step();
    Wakamole::Ball* ball = c->ball.get();
    wx::Vec2 from = ball->transform().position();
    TapWorld({from.x + 3, from.y - 2});
    Steps(20);
    ASSERT_TRUE(ball->thrown());
    wx::Vec2 v = ball->body->velocity();
    EXPECT_NEAR(v.Length(), c->ballSpeed, 1e-3);
    EXPECT_GT(v.y, 0);
    EXPECT_GT(v.x, 0);
    // The raised y of the direction, 0.2, made into a unit vector with x = 3/sqrt(13).
    float dx = 3 / std::sqrt(13.0f);
    EXPECT_NEAR(v.y / v.x, 0.2f / dx, 1e-3);
}

TEST_F(WakamoleTest, ABallThatReachesARaisedMoleIsAHitAndBursts) {
    soundprobe::Listening listening;
    Load();
    Step();
    Wakamole::Spot* s = RaiseFirst();
    ASSERT_TRUE(s->target->GetComponent<wx::Collider2D>()->enabled());
    wx::Ref<Wakamole::Ball> ball = c->ball;
    wx::Ref<wx::ParticleSystem> puff = ball->particles;
    TapWorld(MoleCentre(s));
    ASSERT_TRUE(StepUntil([&] { return c->hits() == 1; }, 90));
    EXPECT_EQ(s->target->GetComponent<Wakamole::Target>()->hitCount(), 1);
    std::string anim = s->target->GetComponent<wx::SkeletonAnimation>()->CurrentAnimationName();
    EXPECT_TRUE(anim == "hit_spin" || anim == "hit_squash") << anim;
    // Heard, and shown on the bar.
    std::vector<std::string> heard = soundprobe::Effects();
    auto isHit = [&](const std::string& n) {
        for (const auto& h : c->hitSounds)
            if (h->name() == n) return true;
        return false;
    };
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), isHit));
    Step();
    EXPECT_FALSE(ball);
    Steps(30);  // the bar fills in 0.42 s
    EXPECT_FLOAT_EQ(c->progressBar->amount(), 1.0f / c->hitsToWin);
    // The burst of stars stays behind the ball.
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->transform().parent(), nullptr);
    EXPECT_GT(puff->particleCount(), 0);
}

TEST_F(WakamoleTest, AMoleGoneUnderTheGrassCanNoLongerBeHit) {
    Load();
    c->targetSpawnTime = 1e6;  // nothing but this test raises a mole
    Step();
    Wakamole::Spot* s = RaiseFirst();
    s->Hide();
    EXPECT_FALSE(s->active);
    Steps(60);  // 0.42 s of "in", then the 0.3 s sink
    EXPECT_LT(s->Shown(), 0.01f);
    EXPECT_FALSE(s->target->GetComponent<wx::Collider2D>()->enabled());
    TapWorld(s->transform().position() + wx::Vec2{0, 0.3f});
    Steps(60);
    EXPECT_EQ(c->hits(), 0);
}

// What a child sees raised can be hit: taps at every moment of moles' rise, stay and fall,
// each at the middle of what shows of the mole. Of the taps at a mole showing at least two
// thirds of itself, nearly all must score.
TEST_F(WakamoleTest, ATapAtAMoleThatShowsScoresAtEveryMomentOfItsRiseAndFall) {
    int aimed = 0, scored = 0;
    const float step = 0.05f;
    for (int spot = 0; spot < 6; ++spot) {
        for (float at = 0; at < 3.4f; at += step) {
            Load();
            c->targetSpawnTime = 1e6;  // nothing but this test raises a mole
            Step();
            Wakamole::Spot* s = SpotAt(spot);
            s->Show();
            Steps(static_cast<int>(std::lround(at * 60)));
            if (s->Shown() < 2.0f / 3.0f) continue;
            wx::Vec2 mouth = s->transform().position();
            float shown = s->Shown() * 1.55f;
            ++aimed;
            TapWorld({mouth.x, mouth.y + shown / 2});
            if (StepUntil([&] { return c->hits() == 1; }, 120)) ++scored;
        }
    }
    ASSERT_GT(aimed, 100);
    EXPECT_GE(scored * 100, aimed * 95) << scored << " of " << aimed;
}

TEST_F(WakamoleTest, AMoleWaitsForTheBallThrownAtItThenSinks) {
    Load();
    Step();
    Wakamole::Spot* s = RaiseFirst();
    // Just before it would sink: the tap holds it up until the ball is there.
    Steps(static_cast<int>(60 * c->targetVisibleTime) - 50 - 2);
    TapWorld(MoleCentre(s));
    Steps(30);
    EXPECT_TRUE(s->active);
    ASSERT_TRUE(StepUntil([&] { return c->hits() == 1; }, 60));
    // Once hit, it goes down as before.
    ASSERT_TRUE(StepUntil([&] { return s->Shown() < 0.01f; }, 120));
    EXPECT_FALSE(s->Hittable());
}

TEST_F(WakamoleTest, TheSpawnerSkipsAHoleThatIsAlreadyUp) {
    Load();
    Step();
    c->spots.resize(1);
    Wakamole::Spot* s = SpotAt(0);
    s->Show();
    int routines = s->runningRoutines();
    // Several spawn turns go by while the mole is up: none starts it again.
    Steps(static_cast<int>(60 * c->targetVisibleTime) - 10);
    EXPECT_TRUE(s->active);
    EXPECT_LE(s->runningRoutines(), routines);
}

TEST_F(WakamoleTest, TheLastHitEndsThePlayWonASecondLater) {
    Load();
    Step();
    int ends = 0;
    int id = Level::OnEnd.Add([&](Level* l) { ends += l->victory ? 1 : 0; });
    for (int i = 0; i < c->hitsToWin; ++i) c->Hit();
    EXPECT_FALSE(c->gameFinished);
    Steps(55);
    EXPECT_FALSE(c->gameFinished);
    Steps(10);
    EXPECT_TRUE(c->gameFinished);
    EXPECT_TRUE(c->victory);
    EXPECT_EQ(ends, 1);
    Level::OnEnd.Remove(id);
}

TEST_F(WakamoleTest, AUserWhoWonBeforeGetsNoHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Wakamole"};
    Load();
    Step();
    EXPECT_FALSE(c->hand);
}

}  // namespace
