/*
 * Loads the sorting scene in the test's own process, feeds it pointer events and steps frames,
 * then checks the controller, the balls and the answers counted. A typical test calls `Load`,
 * makes balls through `TrySpawn` and drags them with presses, moves and releases, so the game's
 * own drag and drop code decides the outcome. `Load` stops the routines running at that moment;
 * those started later, such as a ball's slide back or the delayed win, still need frames to
 * finish. The hand's test loads the scene by itself because it needs the spawner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hand.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "games/organize/ball.h"
#include "games/organize/controller.h"
#include "games/organize/wagon.h"
#include "menus/progress_bar.h"
#include "platform/anim/animator.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/finger.h"
#include "tests/support/interface_button.h"
#include "tests/support/sound_probe.h"

namespace games {
// Defined in organize_scene.cpp. A changed parameter list there would show up here only when
// linking.
void RegisterOrganize();
}

namespace {

class OrganizeTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A fixed seed repeats the same colours and places from run to run.
        wx::Random::InitState(5);
        // The figures live with the shared art.
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
        // Must come before `Load`, which asks for the scene by this name.
        games::RegisterOrganize();
        good = Level::OnAnswerGood.Add([this](Level*) { goods += 1; });
        wrong = Level::OnAnswerWrong.Add([this](Level*) { wrongs += 1; });
    }
    // The handlers capture this fixture and hang on events shared by all levels, so they have to
    // go before the fixture does; `good` and `wrong` are the handles `Add` returned.
    void TearDown() override {
        Level::OnAnswerGood.Remove(good);
        Level::OnAnswerWrong.Remove(wrong);
        CoreTest::TearDown();
    }
    Organize::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Organize");
        c = wx::FindObject("Organize")->GetComponent<Organize::Controller>();
        // `Start2` has to run first, or there would be no spawner to stop. Its first pause lasts
        // at least 0.6 s, so no ball has come yet.
        Step();
        // The spawner is left out: the tests make their balls themselves.
        c->StopAllRoutines();
        return c;
    }
    // Returns the balls in play, oldest first. One already marked for destruction may still hang
    // under the parent, so it is skipped. The list is a copy, and a loop over it can use up balls
    // as it goes.
    std::vector<Organize::Ball*> Balls() {
        std::vector<Organize::Ball*> out;
        for (auto& ch : c->ballsParent->transform().children())
            if (!ch->destroyRequested())
                if (auto* b = ch->GetComponent<Organize::Ball>()) out.push_back(b);
        return out;
    }
    // Needs room below `maxActiveBalls`: at the limit `TrySpawn` adds nothing and `back()` would
    // hand out an older ball.
    Organize::Ball* Spawn() {
        c->TrySpawn();
        Step();
        return Balls().back();
    }
    wx::Vec2 Screen(wx::Vec2 world) { return wx::Camera::main()->WorldToScreenPoint(world); }
    // Press on the ball, move in steps to `to` (world), release there.
    void Drag(Organize::Ball* b, wx::Vec2 to) {
        // Pressing on the centre makes the grab offset zero, so the ball's centre ends where the
        // pointer does.
        wx::Vec2 from = b->transform().position();
        wx::Input::OnPointer(wx::PointerAction::Down, Screen(from));
        Step();
        for (int i = 1; i <= 8; ++i) {
            wx::Input::OnPointer(wx::PointerAction::Move,
                                 Screen(wx::Vec2::Lerp(from, to, i / 8.0f)));
            Step();
        }
        wx::Input::OnPointer(wx::PointerAction::Up, Screen(to));
        Step();
    }
    // The centre is well inside the drop zone, which runs from about 0.66 below it to 1.26 above.
    // An id without a wagon falls through to a default point that looks like a real one.
    wx::Vec2 WagonCentre(int id) {
        for (auto& w : c->wagons)
            if (w->id == id) return w->transform().position();
        return {};
    }

    Organize::Controller* c = nullptr;
    int goods = 0, wrongs = 0, good = 0, wrong = 0;
};

TEST_F(OrganizeTest, NoBallIsAddedWhileTheMostAreOnScreen) {
    Load();
    // Nine attempts for six places: the last three return early.
    for (int i = 0; i < c->maxActiveBalls + 3; ++i) c->TrySpawn();
    Step();
    EXPECT_EQ(c->activeBalls(), c->maxActiveBalls);
    EXPECT_EQ(static_cast<int>(Balls().size()), c->maxActiveBalls);
    for (Organize::Ball* b : Balls()) {
        wx::Vec2 p = b->transform().position();
        EXPECT_LE(std::abs(p.x), c->maxXpos);
        EXPECT_GE(p.y, 1.0f);
        EXPECT_LE(p.y, c->maxYpos);
        EXPECT_GE(b->id, 0);
        EXPECT_LT(b->id, 4);
        EXPECT_EQ(b->spriteRenderer->sprite, c->ballSprites[b->id]);
    }
}

TEST_F(OrganizeTest, ABallDroppedInTheSkyStaysThereAboveTheOthersAndCanBeTakenAgain) {
    Load();
    Organize::Ball* a = Spawn();
    Organize::Ball* b = Spawn();
    // Below the band where balls appear (y from 1 to 2.45) and above the wagons' drop zones, which
    // end near y = -1.38.
    wx::Vec2 spot{-3.5f, 0.2f};
    Drag(a, spot);
    EXPECT_FALSE(c->isDragging());
    EXPECT_NEAR(a->transform().position().x, spot.x, 0.02f);
    EXPECT_NEAR(a->transform().position().y, spot.y, 0.02f);
    EXPECT_TRUE(a->gameObject()->GetComponent<wx::Collider2D>()->enabled());
    // Orders count up from 4: a gets 5 and b 6 on appearing, then a takes 7 when grabbed and 8
    // when released.
    EXPECT_GT(a->spriteRenderer->sortingOrder, b->spriteRenderer->sortingOrder);
    EXPECT_EQ(a->anim->currentStateName(), "Release");
    EXPECT_EQ(goods + wrongs, 0);
    // 1.5 apart is more than two radii of 0.55, so neither ball covers the other and the next
    // press finds a.
    Drag(b, spot + wx::Vec2{1.5f, 0});
    EXPECT_GT(b->spriteRenderer->sortingOrder, a->spriteRenderer->sortingOrder);
    // Each release lowers the shared depth by the smallest float there is, so only a strict
    // comparison can tell the two apart.
    EXPECT_LT(b->z, a->z);
    Drag(a, {-3.5f, 1.5f});
    EXPECT_NEAR(a->transform().position().y, 1.5f, 0.02f);
    EXPECT_EQ(c->activeBalls(), 2);
}

TEST_F(OrganizeTest, ARightWagonIsAGoodAnswerAndAWrongOneAWrongAnswerAndBothUseTheBall) {
    Load();
    Organize::Ball* a = Spawn();
    int id = a->id;
    // The remainder wraps 3 round to 0, so this is a wagon of another colour whatever the id.
    Drag(a, WagonCentre((id + 1) % 4));
    EXPECT_EQ(wrongs, 1);
    EXPECT_EQ(goods, 0);
    EXPECT_EQ(c->activeBalls(), 0);
    EXPECT_TRUE(Balls().empty());
    EXPECT_EQ(c->catched(), 0);
    Organize::Ball* b = Spawn();
    Drag(b, WagonCentre(b->id));
    EXPECT_EQ(goods, 1);
    EXPECT_EQ(c->catched(), 1);
    EXPECT_TRUE(Balls().empty());
    EXPECT_EQ(c->mouseOverWagon, -1);
}

TEST_F(OrganizeTest, TheFifthRightDropEndsThePlayWonShortlyAfter) {
    Load();
    for (int k = 1; k <= c->iterations; ++k) {
        Organize::Ball* b = Spawn();
        Drag(b, WagonCentre(b->id));
        EXPECT_EQ(c->catched(), k);
    }
    // The fifth drop only starts a 0.42 s wait; the level ends after it.
    EXPECT_FALSE(c->gameFinished);
    Steps(30);  // 0.42 s
    EXPECT_TRUE(c->gameFinished);
    EXPECT_TRUE(c->victory);
    Steps(60);
    // A right drop sets the bar to caught / `iterations`, 0.2 more at a time, so five fill it.
    EXPECT_NEAR(c->progressBar->amount(), 1.0f, 0.02f);
}

TEST_F(OrganizeTest, BallsBobAroundTheirPlace) {
    Load();
    Organize::Ball* a = Spawn();
    wx::Vec2 home = a->transform().position();
    float moved = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        // Only the picture, a child object, may move. The ball's own position must stay exactly
        // put, since dragging and the hand read it.
        wx::Vec2 local = a->child->transform().localPosition;
        EXPECT_LE(std::abs(local.x), a->randomMovementMax + 1e-4f);
        EXPECT_LE(std::abs(local.y), a->randomMovementMax + 1e-4f);
        moved = std::max(moved, local.Length());
    }
    EXPECT_GT(moved, 0.01f);
    EXPECT_EQ(a->transform().position(), home);
}

// A ball let go outside the window comes back into view, whole, and can be sorted: six such
// drops once left six balls nobody could reach and no new ball ever came.
TEST_F(OrganizeTest, ABallLetGoOutsideTheWindowComesBackIntoView) {
    Load();
    wx::Camera* cam = wx::Camera::main();
    // Screen pixels, in a view of 1334 by 750 with y upwards. Six points use up the whole
    // allowance of balls in play.
    const std::vector<wx::Vec2> outside = {{667, -250}, {-300, 300},  {1700, 500},
                                           {200, 1100}, {1500, -400}, {40, -250}};
    for (wx::Vec2 screen : outside) {
        Organize::Ball* b = Spawn();
        Drag(b, cam->ScreenToWorldPoint(screen));
        // Long enough for the 0.3 s slide back.
        Steps(30);
        wx::Vec2 p = cam->WorldToScreenPoint(b->transform().position());
        // The collider's radius of 0.55 in pixels, scaled by the width of one world unit.
        // `viewMargin` is 0.6, which leaves 0.05 to spare.
        float r = 0.55f * (cam->WorldToScreenPoint({1, 0}) - cam->WorldToScreenPoint({0, 0})).x;
        EXPECT_GE(p.x - r, 0) << screen.x << "," << screen.y;
        EXPECT_LE(p.x + r, 1334) << screen.x << "," << screen.y;
        EXPECT_GE(p.y - r, 0) << screen.x << "," << screen.y;
        EXPECT_LE(p.y + r, 750) << screen.x << "," << screen.y;
    }
    EXPECT_EQ(c->activeBalls(), c->maxActiveBalls);
    EXPECT_EQ(goods + wrongs, 0);
    // Every one of them can be taken again and sorted: the play is won.
    for (Organize::Ball* b : Balls()) Drag(b, WagonCentre(b->id));
    // One more than the win needs: the sixth drop falls within the wait before the end, and still
    // counts as an answer.
    EXPECT_EQ(goods, c->maxActiveBalls);
    EXPECT_TRUE(StepUntil([&] { return c->gameFinished && c->victory; }, 60));
}

// After the first ball comes, the hand drags it to the wagon of its colour; a finger copying
// the hand makes a good answer, and the hand is gone once a ball is taken.
TEST_F(OrganizeTest, TheHandShowsTheFirstBallsWagonAndCopyingItIsRight) {
    wx::SceneManager::LoadSceneNow("Organize");
    c = wx::FindObject("Organize")->GetComponent<Organize::Controller>();
    Hand* h = c->hand.get();
    ASSERT_NE(h, nullptr);
    Step();
    EXPECT_FALSE(h->gameObject()->activeSelf());
    // The longest pause is 1.4 s, well within these steps.
    ASSERT_TRUE(StepUntil([&] { return c->activeBalls() > 0; }, 200));
    ASSERT_TRUE(h->gameObject()->activeSelf()) << "shown with the first ball";
    Organize::Ball* first = Balls().front();
    wx::Vec2 from = h->position();
    EXPECT_NEAR((from - first->transform().position()).Length(), 0, 0.01f);
    // Other balls may appear meanwhile, but `ShowHand` returns while the hand is active, so it
    // keeps to the first ball's wagon.
    Steps(185);
    wx::Vec2 to = h->position();
    EXPECT_NEAR((to - WagonCentre(first->id)).Length(), 0, 0.05f);
    c->StopAllRoutines();  // no more balls while the finger copies the hand
    finger::Drag(from, to, 8, [&] {
        Step();
        EXPECT_FALSE(c->hand) << "gone once the ball is taken";
    });
    EXPECT_EQ(goods, 1);
    EXPECT_EQ(wrongs, 0);
}

// A new ball is heard as it comes, and a ball taken up is heard as the finger takes it.
TEST_F(OrganizeTest, ANewBallAndABallTakenUpAreHeard) {
    soundprobe::Listening sound;
    Load();
    ASSERT_NE(c->ballSpawnSound, nullptr);
    ASSERT_NE(c->ballPickUpSound, nullptr);
    Organize::Ball* b = Spawn();
    EXPECT_EQ(soundprobe::Playing(c->ballSpawnSound), 1);
    EXPECT_EQ(soundprobe::Playing(c->ballPickUpSound), 0);
    wx::Input::OnPointer(wx::PointerAction::Down, Screen(b->transform().position()));
    Step();
    EXPECT_TRUE(c->isDragging());
    EXPECT_EQ(soundprobe::Playing(c->ballPickUpSound), 1);
    wx::Input::OnPointer(wx::PointerAction::Up, Screen(b->transform().position()));
    Step();
}

// A ball let go under a button of the interface (the side menu's tab in the corner) moves down
// clear of it: a press there would be the button's.
TEST_F(OrganizeTest, ABallLetGoUnderTheInterfaceMovesClearOfIt) {
    Load();
    wx::GameObject* tab = interfacebutton::InTheCorner();
    Steps(2);
    wx::Camera* cam = wx::Camera::main();
    Organize::Ball* b = Spawn();
    // An interface object's position is already in screen pixels, hence the conversion to world
    // before dragging.
    wx::Vec2 corner = tab->transform().position();
    Drag(b, cam->ScreenToWorldPoint(corner));
    Steps(30);
    wx::Vec2 at = cam->WorldToScreenPoint(b->transform().position());
    // `InView` looks for a clear place by going straight down, 0.25 at a time, so x stays as it
    // was.
    EXPECT_NEAR(at.x, corner.x, 1);
    EXPECT_LT(at.y, corner.y - 85) << "below the tab";
    Drag(b, WagonCentre(b->id));
    EXPECT_EQ(goods, 1) << "and it can be taken again";
}

TEST_F(OrganizeTest, AUserWhoWonBeforeGetsNoHand) {
    // Set before loading, because `Start2` decides there whether the hand is kept.
    ManagerUser::UserInfo.gamesCompleted = {"Organize"};
    Load();
    EXPECT_FALSE(c->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

}  // namespace
