// The coin's flight: a clip made in code whose last event bursts stars and ends the coin.
#include "core/coin_animation.h"

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "tests/wallet/wallet_fixture.h"

namespace wallettest {
namespace {

// Builds the coin and a separate star emitter for each test. The emitter sits on its own object,
// so its particles can still be counted after the coin has destroyed itself.
class CoinTest : public WalletTest {
protected:
    CoinAnimation* MakeCoin(float duration) {
        stars = wx::GameObject::Create("Stars")->AddComponent<wx::ParticleSystem>();
        // The scope stays open until the return, so every field of the coin is assigned inside it.
        wx::BuildScope scope;
        coinObject = wx::GameObject::Create("Coin");
        auto* coin = coinObject->AddComponent<CoinAnimation>();
        coin->start = {-4, -2, 0};
        coin->mid = {0, 2.5f, 0};
        coin->end = {4, -1, 0};
        coin->duration = duration;
        coin->ps = stars;
        return coin;
    }
    wx::ParticleSystem* stars = nullptr;
    wx::GameObject* coinObject = nullptr;
};

TEST_F(CoinTest, TheFlightPassesItsThreePointsAndEndsInSevenStarsOnce) {
    CoinAnimation* coin = MakeCoin(1);
    // The coin goes away during the test, after which coinObject would dangle. This reference
    // turns false instead, and the loop asks it before each read of the transform.
    wx::Ref<wx::GameObject> alive(coinObject);
    int dies = 0;
    // Count the event itself: the clip is the coin's own, found on its player.
    Step();
    wx::Animation* player = coin->animationPlayer();
    ASSERT_NE(player, nullptr);
    wx::AnimationClip* clip = player->GetClip("test");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "test");
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->events()[0].time, 1.0f);
    EXPECT_EQ(clip->events()[0].functionName, "Die");
    EXPECT_NEAR(coinObject->transform().localPosition.x, -4, 1e-4f);
    EXPECT_NEAR(coinObject->transform().localPosition.y, -2, 1e-4f);

    float highest = -10;
    // The limit of 120 steps makes a coin that never ends fail the check below instead of looping
    // forever.
    for (int i = 0; i < 120 && alive; ++i) {
        int before = stars->particleCount();
        Step();
        if (alive) highest = std::max(highest, coinObject->transform().localPosition.y);
        // A burst counts as one frame on which the particle count rises, so seven stars emitted
        // together add 1 to dies, not 7.
        if (stars->particleCount() > before) ++dies;
    }
    EXPECT_FALSE(alive) << "the coin is gone after its flight";
    EXPECT_EQ(dies, 1);
    EXPECT_EQ(stars->particleCount(), 7);
    EXPECT_NEAR(highest, 2.5f, 0.05f) << "the flight goes through the middle point";
    EXPECT_NEAR(stars->transform().position().x, 4, 1e-4f);
    EXPECT_NEAR(stars->transform().position().y, -1, 1e-4f);
    Steps(30);
    // An upper bound, because stars of the first burst may have expired during these steps.
    EXPECT_LE(stars->particleCount(), 7) << "no second burst";
}

// A duration of zero must neither leave the coin hanging nor cost it its burst: two steps are
// enough for all seven stars.
TEST_F(CoinTest, ACoinWithoutTimeEndsAtOnce) {
    MakeCoin(0);
    wx::Ref<wx::GameObject> alive(coinObject);
    Steps(2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(stars->particleCount(), 7);
}

}  // namespace
}  // namespace wallettest
