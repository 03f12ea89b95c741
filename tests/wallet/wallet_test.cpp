// The one wallet and its star bursts.
#include "core/wallet.h"

#include <gtest/gtest.h>

#include "core/manager_sound.h"
#include "platform/anim/particle_system.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "tests/wallet/wallet_fixture.h"

namespace wallettest {
namespace {

// Sets up a wallet that gives 4 to 42 stars over 100 points, seen by a camera at (3, 1). The
// camera is off the origin so that a burst in the middle of the view can be told from one at (0,
// 0).
class WalletBurstTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        cam = MakeCamera({3, 1});
        wallet = Wallet::Create();
        wallet->minStars = 4;
        wallet->maxStars = 42;
        wallet->maxScore = 100;
        // The wallet has its emitter only after a step, so no burst is asked for before this.
        Step();
        ASSERT_NE(wallet->starsPS(), nullptr);
    }
    // Counts all live particles, so bursts add up until Clear is called or stars expire.
    int Stars() const { return wallet->starsPS()->particleCount(); }
    static size_t Sparkles() { return ManagerSound::EffectsL.size(); }

    wx::Camera* cam = nullptr;
    Wallet* wallet = nullptr;
};

TEST_F(WalletBurstTest, ABurstEmitsItsStarsAtThePointAndSparklesOnlyWhenAsked) {
    wallet->StarsExplosion(42, {-2, 1.5f}, false);
    EXPECT_EQ(Stars(), 42);
    EXPECT_EQ(Sparkles(), 0u);
    for (int i = 0; i < Stars(); ++i) {
        wx::Vec2 p = wallet->starsPS()->ParticleWorldPosition(i);
        EXPECT_NEAR(p.x, -2, 0.2f);
        EXPECT_NEAR(p.y, 1.5f, 0.2f);
    }
    // No step lies between the bursts, so none of the first stars has expired: 42 + 10 = 52.
    wallet->StarsExplosion(10, {0, 0}, true);
    EXPECT_EQ(Stars(), 52);
    EXPECT_EQ(Sparkles(), 1u);
}

TEST_F(WalletBurstTest, TheShortBurstIsInTheMiddleOfTheViewAndTheStarsTravelWithIt) {
    // Given only a number, the burst takes the centre of the view, here (3, 1), and plays its
    // sparkle.
    wallet->StarsExplosion(10);
    ASSERT_EQ(Stars(), 10);
    EXPECT_EQ(Sparkles(), 1u);
    wx::Vec2 before = wallet->starsPS()->ParticleWorldPosition(0);
    EXPECT_NEAR(before.x, 3, 0.2f);
    EXPECT_NEAR(before.y, 1, 0.2f);
    // The view moves in the same frame: the stars keep their place on screen.
    wallet->starsPS()->SetEnabled(false);
    cam->transform().localPosition = {8, 1};
    wx::Vec2 after = wallet->starsPS()->ParticleWorldPosition(0);
    // The camera went from x = 3 to x = 8 and the star moved by the same 5 without a step:
    // particles are held relative to the camera.
    EXPECT_NEAR(after.x - before.x, 5, 1e-3f);
}

// The blend is 4 + 38 * score / 100. A score of 50 gives 23; 99 gives 41.62, cut down to 41.
// Scores of -50 and 200 are held at the ends.
TEST_F(WalletBurstTest, ScorePointsBlendsBetweenItsBoundsSilently) {
    struct Case {
        int score;
        int stars;
    } cases[] = {{0, 4}, {-50, 4}, {200, 42}, {100, 42}, {50, 23}, {99, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Without this the stars of earlier rows would be counted too.
        wallet->starsPS()->Clear();
        wallet->ScorePoints({1, 1}, c.score, 3);
        EXPECT_EQ(wallet->nStars(), c.stars);
        EXPECT_EQ(Stars(), c.stars);
    }
    EXPECT_EQ(Sparkles(), 0u);
    // A range of zero can't be divided by, so this case has to be decided before the blend.
    wallet->maxScore = 0;
    wallet->starsPS()->Clear();
    wallet->ScorePoints(5, 0);
    EXPECT_EQ(Stars(), 42) << "no score range: any score earns the full burst";
}

TEST_F(WalletBurstTest, UiPositionsAreScreenPixels) {
    // The middle of a screen of 1334 by 750 pixels, which must come out at the camera's position.
    wallet->StarsExplosionUI(4, wx::Vec2{667, 375});
    ASSERT_EQ(Stars(), 4);
    wx::Vec2 p = wallet->starsPS()->ParticleWorldPosition(0);
    EXPECT_NEAR(p.x, 3, 0.2f);
    EXPECT_NEAR(p.y, 1, 0.2f);
}

TEST_F(WalletBurstTest, OnlyOneWalletLivesAndADestroyedOneCountsAsAbsent) {
    ASSERT_EQ(Wallet::instance.get(), wallet);
    // Held by a reference because the newcomer is gone after the next step and a raw pointer would
    // dangle.
    wx::Ref<Wallet> second = Wallet::Create();
    EXPECT_EQ(Wallet::instance.get(), wallet);
    Step();
    EXPECT_FALSE(second) << "the newcomer removes itself";

    wx::Destroy(wallet->gameObject());
    Step();
    EXPECT_FALSE(Wallet::instance);
    // Create fills the empty place at once, before any step.
    Wallet* third = Wallet::Create();
    EXPECT_EQ(Wallet::instance.get(), third);
    Step();
    ASSERT_NE(third->starsPS(), nullptr);
    third->StarsExplosion(42);
    EXPECT_EQ(third->starsPS()->particleCount(), 42);
}

TEST_F(WalletBurstTest, ASceneLoadPointsTheStarsAtTheNewCamera) {
    wx::SceneManager::Register("Other", [](wx::Scene) {
        wx::GameObject* go = wx::GameObject::Create("Other Camera");
        go->transform().localPosition = {-4, 0};
        go->AddComponent<wx::Camera>()->depth = 5;
    });
    // Loaded additively, so the first camera is still there and the stars have to move over to the
    // new one, which has a depth of 5.
    wx::SceneManager::LoadSceneAsync("Other", wx::LoadSceneMode::Additive);
    Steps(3);
    wallet->StarsExplosion(1);
    EXPECT_NEAR(wallet->starsPS()->ParticleWorldPosition(0).x, -4, 0.2f);
    EXPECT_EQ(wallet->starsPS()->customSimulationSpace()->gameObject()->name, "Other Camera");
}

TEST_F(WalletTest, AWalletWithoutAnEmitterSaysSoOnceAndSkipsEveryBurst) {
    MakeCamera();
    wx::LogCapture log;
    wx::GameObject* go = wx::GameObject::Create("Wallet");
    auto* w = go->AddComponent<Wallet>();
    w->soundStars = Wallet::SparkleClip();
    // The builder adds nothing to its object, so the wallet finds no particle system on it.
    w->particlesPrefab = {"Empty", [](wx::GameObject&) {}};
    Steps(2);
    w->StarsExplosion(42);
    w->StarsExplosion(10, {0, 0}, true);
    w->ScorePoints(50, 0);
    // Three bursts are skipped, yet the message is logged only once.
    EXPECT_EQ(log.Count("Was null!"), 1);
    EXPECT_EQ(ManagerSound::EffectsL.size(), 0u) << "no sparkle either";
}

}  // namespace
}  // namespace wallettest
