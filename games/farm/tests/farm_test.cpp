#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "games/farm/basket.h"
#include "games/farm/controller.h"
#include "games/farm/fruit.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/sound_probe.h"

namespace games {
void RegisterFarm();
}

namespace {

class FarmTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A fixed seed makes the spawner's draws the same on each run.
        wx::Random::InitState(5);
        // The figures live with the shared art.
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
        games::RegisterFarm();
    }
    Farm::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Farm");
        c = wx::FindObject("Farm")->GetComponent<Farm::Controller>();
        Step();
        return c;
    }
    // The spawner left out: the tests start their fruits themselves.
    void Quiet() { c->StopAllRoutines(); }
    Farm::Fruit* FruitAt(int i) { return c->fruits.at(i).get(); }
    void Start(Farm::Fruit* f) {
        f->Init(c->fruitGrowDuration, c->fruitGoodDuration, c->fruitRotDuration);
    }
    // Goes through the real input path, so the camera, the collider and the click handler all take
    // part. Press and release fall in separate frames, so a tap moves the game on by two.
    void Tap(Farm::Fruit* f) {
        wx::Vec2 p = wx::Camera::main()->WorldToScreenPoint(f->transform().position());
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, p);
        Step();
    }
    std::string Picture(Farm::Fruit* f) { return f->spriteRenderer->spriteName(); }
    // Finds the copy by its template's name; null means that no fruit is in flight.
    wx::GameObject* Flying() { return wx::FindObject("FruitPick"); }

    Farm::Controller* c = nullptr;
};

TEST_F(FarmTest, AFruitGrowsShinesRipeRotsAndDrops) {
    Load();
    Quiet();
    Farm::Fruit* f = FruitAt(3);
    EXPECT_FALSE(f->busy);
    EXPECT_FALSE(f->spriteRenderer->gameObject()->activeSelf());
    Start(f);
    Step();
    EXPECT_TRUE(f->busy);
    EXPECT_TRUE(f->tappable());
    EXPECT_STREQ(f->stage(), "growing");
    // Four growth pictures: the first three each for a quarter of the growing time.
    std::vector<std::string> seen;
    for (int i = 0; i < 60 * 5; ++i) {
        if (seen.empty() || seen.back() != Picture(f)) seen.push_back(Picture(f));
        if (std::string(f->stage()) == "ripe") break;
        Step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"apple_0", "apple_1", "apple_2", "apple_3"}));
    EXPECT_TRUE(f->shine->gameObject()->activeSelf());
    // The glow pulses between clear and full once a second, in thirty steps a second: smooth to
    // the eye, and every step repaints the glow with what lies under it.
    float lo = 1, hi = 0, last = f->shine->color.a;
    int changes = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        lo = std::min(lo, f->shine->color.a);
        hi = std::max(hi, f->shine->color.a);
        if (f->shine->color.a != last) ++changes;
        last = f->shine->color.a;
    }
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 0.9f);
    EXPECT_GE(changes, 28);
    EXPECT_LE(changes, 31);
    ASSERT_TRUE(StepUntil([&] { return std::string(f->stage()) == "rotting"; }, 60 * 5));
    EXPECT_FALSE(f->shine->gameObject()->activeSelf());
    EXPECT_EQ(Picture(f), "apple_rot1");
    ASSERT_TRUE(StepUntil([&] { return std::string(f->stage()) == "dropping"; }, 60 * 3));
    EXPECT_FALSE(f->tappable());
    Steps(12);
    EXPECT_LT(f->spriteRenderer->color.a, 0.8f);
    EXPECT_LT(f->transform().localPosition.y, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return !f->busy; }, 60));
    EXPECT_FALSE(f->spriteRenderer->gameObject()->activeSelf());
    EXPECT_EQ(f->spriteRenderer->color.a, 1.0f);
    EXPECT_EQ(c->picked(), 0);
}

TEST_F(FarmTest, AnUnripeOrRottingFruitCountsAsAPickAndFliesWithThePictureItHad) {
    Load();
    Quiet();
    Farm::Fruit* green = FruitAt(0);
    Start(green);
    Steps(60);  // a second in: the second growth picture
    std::string before = Picture(green);
    // Each growth picture lasts 0.8 s, so one second falls within the second, from 0.8 to 1.6 s.
    EXPECT_EQ(before, "apple_1");
    wx::LogCapture log;
    Tap(green);
    EXPECT_EQ(c->picked(), 1);
    EXPECT_TRUE(log.Contains("Fruit click: 0"));
    EXPECT_FALSE(green->busy);
    ASSERT_NE(Flying(), nullptr);
    EXPECT_EQ(Flying()->GetComponent<wx::SpriteRenderer>()->spriteName(), before);

    Farm::Fruit* rotten = FruitAt(7);
    Start(rotten);
    // Rotting begins after 2.4 s of growth and 4 s of ripeness, 6.4 s in all.
    ASSERT_TRUE(StepUntil([&] { return std::string(rotten->stage()) == "rotting"; }, 60 * 9));
    Tap(rotten);
    EXPECT_EQ(c->picked(), 2);
    Steps(60);
    EXPECT_EQ(c->basket->shown(), 2);
}

TEST_F(FarmTest, ASpawnTurnOnABusySpotIsSkipped) {
    Load();
    Quiet();
    // With a single spot left, the random draw has to hit the busy one.
    c->fruits.resize(1);
    Farm::Fruit* f = FruitAt(0);
    Start(f);
    Steps(60);  // past the flower, a quarter of the growing time
    std::string picture = Picture(f);
    c->SpawnAttempt();
    // Not started again: it goes on growing from where it was.
    Steps(1);
    EXPECT_EQ(Picture(f), picture);
    EXPECT_NE(Picture(f), "apple_0");
}

TEST_F(FarmTest, WithMorePicksThanItemsTheBasketStaysFullAndSaysSo) {
    Load();
    // The spawner may keep running here: it grows fruits but picks none, so the basket changes
    // through the direct calls alone.
    Farm::Basket* b = c->basket.get();
    int items = static_cast<int>(b->basketItems.size());
    for (int i = 0; i < items; ++i) b->AddBasketItem();
    EXPECT_EQ(b->shown(), items);
    wx::LogCapture log;
    b->AddBasketItem();
    EXPECT_EQ(b->shown(), items);
    EXPECT_EQ(log.Count("Max active basket items"), 1);
    for (auto& item : b->basketItems) EXPECT_TRUE(item->activeSelf());
}

TEST_F(FarmTest, TheWinningPickLandsInTheBasketBeforeThePlayEnds) {
    Load();
    Quiet();
    // Takes a new spot for each pick, which works while the target is no higher than the 15 spots.
    // One step and a tap make three frames a round, so flights overlap.
    for (int i = 0; i < c->fruitsToWin; ++i) {
        Farm::Fruit* f = FruitAt(i);
        Start(f);
        Step();
        Tap(f);
    }
    EXPECT_EQ(c->picked(), c->fruitsToWin);
    EXPECT_FALSE(c->gameFinished);
    // 45 frames are 0.75 s: past the 0.6 s flight but short of the one-second wait before the end.
    // The 20 frames further down bring it to 65 and past that wait.
    Steps(45);  // the flight takes 0.6 s
    EXPECT_EQ(c->basket->shown(), c->fruitsToWin);
    EXPECT_EQ(Flying(), nullptr);
    EXPECT_FALSE(c->gameFinished);
    Steps(20);
    EXPECT_TRUE(c->gameFinished);
    EXPECT_TRUE(c->victory);
}

TEST_F(FarmTest, TheHandShowsTheFirstFruitUntilTheFirstPickAndNeverAfterAWin) {
    Load();
    ASSERT_TRUE(c->hand);
    // Just over the second the spawner waits before it starts the first fruit and shows the hand.
    Steps(62);
    EXPECT_TRUE(FruitAt(0)->busy);
    EXPECT_TRUE(c->hand->gameObject()->activeSelf());
    Tap(FruitAt(0));
    EXPECT_FALSE(c->hand);
}

TEST_F(FarmTest, AUserWhoWonBeforeGetsNoHand) {
    // Set before Load, because Controller::Start2 reads it when it decides whether to remove the
    // hand.
    ManagerUser::UserInfo.gamesCompleted = {"Farm"};
    Load();
    EXPECT_FALSE(c->hand);
}

// A fruit that rots and drops gives its spot back: the next fruit there grows where the first
// one hung, whole and tappable, and the drop is heard.
TEST_F(FarmTest, AFallenFruitsSpotGrowsTheNextFruitInItsPlace) {
    soundprobe::Listening listening;
    Load();
    Quiet();
    Farm::Fruit* f = FruitAt(2);
    wx::Vec2 home = f->transform().localPosition;
    Start(f);
    ASSERT_TRUE(StepUntil([&] { return std::string(f->stage()) == "dropping"; }, 60 * 12));
    std::vector<std::string> heard = soundprobe::Effects();
    EXPECT_NE(std::find(heard.begin(), heard.end(), c->tomatoFallSound->name()), heard.end());
    ASSERT_TRUE(StepUntil([&] { return !f->busy; }, 60));
    EXPECT_EQ(f->transform().localPosition, home);
    // The spawner may take the spot again: its turn is not skipped.
    c->fruits = {c->fruits[2]};
    c->SpawnAttempt();
    Step();
    EXPECT_TRUE(f->busy);
    EXPECT_TRUE(f->tappable());
    EXPECT_EQ(f->transform().localPosition, home);
    EXPECT_EQ(f->spriteRenderer->color.a, 1.0f);
    Tap(f);
    EXPECT_EQ(c->picked(), 1);
}

// A pick is seen and heard: stars and a pop where it was, the fruit flying to the basket, the
// bar one step on.
TEST_F(FarmTest, APickIsHeardAndFillsTheBar) {
    soundprobe::Listening listening;
    Load();
    Quiet();
    Farm::Fruit* f = FruitAt(1);
    Start(f);
    Steps(30);
    Tap(f);
    std::vector<std::string> heard = soundprobe::Effects();
    EXPECT_NE(std::find(heard.begin(), heard.end(), c->tomatoFallSound->name()), heard.end());
    ASSERT_NE(Flying(), nullptr);
    Steps(30);
    EXPECT_FLOAT_EQ(c->progressBar->amount(), 1.0f / c->fruitsToWin);
}

// After the win nothing more grows on the trees behind the finish screen.
TEST_F(FarmTest, NothingGrowsAfterTheWin) {
    Load();
    Steps(70);  // the spawner is under way
    for (int i = 0; i < c->fruitsToWin; ++i) c->PickUpFruit(FruitAt(i % c->fruits.size()));
    ASSERT_TRUE(StepUntil([&] { return c->gameFinished; }, 120));
    for (auto& f : c->fruits) f->ClearFruit();
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        for (auto& f : c->fruits) ASSERT_FALSE(f->busy) << "a fruit grew after the win";
    }
}

}  // namespace
