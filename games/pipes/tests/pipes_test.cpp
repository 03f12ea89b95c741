// The pipes' grids and turns in a clean runtime: how a grid is laid, which walks of the water
// count as solved, and what a tap does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_user.h"
#include "games/pipes/controller.h"
#include "games/pipes/level_creator.h"
#include "games/pipes/piece.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/sound_probe.h"

namespace games {
void RegisterPipes();
}

namespace {

using Pipes::Controller;
using Pipes::Piece;

class PipesTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(5);
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        games::RegisterPipes();
        wx::SceneManager::LoadSceneNow("Pipes");
        c = wx::FindObject("Controller")->GetComponent<Controller>();
        // The first grid is laid in the first frame and its pieces start in the next.
        Steps(2);
    }
    // Turns a piece, without animation, back to the orientation its template was laid in.
    static void Unturn(Piece* p) {
        while (p->state % 4 != 0) p->RotateInstantly();
    }
    void Tap(Piece* p) {
        wx::Vec2 at = wx::Camera::main()->WorldToScreenPoint(p->transform().position());
        wx::Input::OnPointer(wx::PointerAction::Down, at);
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, at);
        Step();
    }
    static std::array<bool, 4> Open(const Piece* p) { return {p->n, p->s, p->e, p->w}; }
    Controller* c = nullptr;
};

// Thousands of grids of every size the game uses: the laid path goes only down and right from
// the inlet to the outlet, and turning its pieces back to how they were laid lets the water
// through, whatever the other pieces do.
TEST_F(PipesTest, EveryGeneratedGridCanBeSolved) {
    wx::Debug::SetStderr(false);
    const std::array<std::pair<int, int>, 5> sizes = {{{4, 4}, {5, 4}, {5, 5}, {1, 4}, {6, 3}}};
    int grids = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        wx::Random::InitState(seed);
        auto [w, h] = sizes[seed % sizes.size()];
        c->width = w;
        c->height = h;
        c->SetUpPath();
        ASSERT_EQ(static_cast<int>(c->pathCreated.size()), w + h - 1) << "seed " << seed;
        EXPECT_EQ(c->pathCreated.front(), (Controller::pair{h - 1, 0}));
        EXPECT_EQ(c->pathCreated.back(), (Controller::pair{0, w - 1}));
        for (size_t i = 1; i < c->pathCreated.size(); ++i) {
            auto a = c->pathCreated[i - 1], b = c->pathCreated[i];
            bool down = b.row == a.row - 1 && b.col == a.col;
            bool right = b.col == a.col + 1 && b.row == a.row;
            ASSERT_TRUE(down || right) << "seed " << seed << " step " << i;
        }
        for (int r = 0; r < h; ++r)
            for (int col = 0; col < w; ++col) ASSERT_NE(c->GetPiece(r, col), nullptr);
        for (auto cell : c->pathCreated) Unturn(c->GetPiece(cell.row, cell.col));
        ASSERT_EQ(c->FollowWater(false), 1) << "seed " << seed << " " << w << "x" << h;
        ++grids;
        Step();  // the old pieces go
    }
    EXPECT_EQ(grids, 3000);
}

TEST_F(PipesTest, OnOneRowThePathIsStraightAfterABendFromTheTop) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        wx::Random::InitState(seed);
        c->width = 4;
        c->height = 1;
        c->SetUpPath();
        for (int col = 0; col < 4; ++col) {
            Piece* p = c->GetPiece(0, col);
            Unturn(p);
            std::array<bool, 4> want = col == 0 ? std::array<bool, 4>{true, false, true, false}
                                                : std::array<bool, 4>{false, false, true, true};
            EXPECT_EQ(Open(p), want) << "seed " << seed << " col " << col;
        }
        Step();
    }
}

TEST_F(PipesTest, AQuarterTurnMovesEachOpeningCounterClockwiseAndFourComeBack) {
    Piece* p = c->GetPiece(0, 0);
    p->n = true;
    p->e = true;
    p->s = p->w = false;
    std::array<bool, 4> first = Open(p);
    int state = p->state;
    p->RotateInstantly();
    // What faced right now faces up, what faced up now faces left.
    EXPECT_EQ(Open(p), (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(p->state, state + 1);
    EXPECT_FLOAT_EQ(p->targetGraphic->transform().localRotation, ((state + 1) % 4) * 90.0f);
    for (int i = 0; i < 3; ++i) p->RotateInstantly();
    EXPECT_EQ(Open(p), first);
}

TEST_F(PipesTest, ATapTurnsOnePieceAtATimeWithItsAnimation) {
    Piece* a = c->GetPiece(0, 0);
    Piece* b = c->GetPiece(1, 1);
    int sa = a->state, sb = b->state;
    Tap(a);
    EXPECT_TRUE(Piece::rotatingLock);
    Tap(b);  // ignored: a is still turning
    EXPECT_EQ(b->state, sb);
    EXPECT_TRUE(StepUntil([] { return !Piece::rotatingLock; }, 60));
    EXPECT_EQ(a->state, sa + 1);
    EXPECT_FLOAT_EQ(a->targetGraphic->transform().localRotation, ((sa + 1) % 4) * 90.0f);
    Step();
    EXPECT_FLOAT_EQ(a->targetGraphic->transform().localScale.x, 1.0f);
    Tap(b);
    EXPECT_EQ(b->state, sb + 1);
}

// The water walks greedily (up, down, right, left, never back): a grid whose only open route
// the walk does not take is not solved, and the inlet piece must open to the top.
TEST_F(PipesTest, OnlyTheGreedyWalkFromAnOpenInletCounts) {
    auto set = [&](int r, int col, bool n, bool s, bool e, bool w) {
        Piece* p = c->GetPiece(r, col);
        p->n = n;
        p->s = s;
        p->e = e;
        p->w = w;
    };
    c->width = 2;
    c->height = 2;
    c->SetUpPath();
    // Inlet (1,0) down to (0,0), right to the outlet (0,1): solved.
    set(1, 0, true, true, false, false);
    set(0, 0, true, false, true, false);
    set(0, 1, false, false, true, true);
    set(1, 1, false, false, false, false);
    EXPECT_EQ(c->FollowWater(false), 1);
    // The same with the inlet closed at the top.
    set(1, 0, false, true, false, false);
    wx::LogCapture log;
    EXPECT_EQ(c->FollowWater(false), 0);
    EXPECT_TRUE(log.Contains("NO PATH"));
    // A cross-roads at the inlet: the walk goes down first into a dead end, though the way
    // right and down through (1,1) would reach the outlet.
    set(1, 0, true, true, true, false);
    set(0, 0, true, false, false, false);
    set(1, 1, false, true, false, true);
    set(0, 1, true, false, true, false);
    EXPECT_EQ(c->FollowWater(false), 0);
    // The outlet must open to the right.
    set(0, 0, true, false, true, false);
    set(0, 1, false, false, false, true);
    EXPECT_EQ(c->FollowWater(false), 0);
}

TEST_F(PipesTest, ASolvedGridLightsItsWaterFillsTheBarAndMovesOnAfterTwoSeconds) {
    ASSERT_EQ(c->currentLevel, 1);
    for (auto cell : c->pathCreated) Unturn(c->GetPiece(cell.row, cell.col));
    Piece* first = c->GetPiece(c->height - 1, 0);
    // Turn the first piece all the way round with taps; the fourth tap solves the grid.
    for (int i = 0; i < 4; ++i) {
        Tap(first);
        ASSERT_TRUE(StepUntil([] { return !Piece::rotatingLock; }, 60));
    }
    EXPECT_TRUE(c->solved());
    // Taps wait while the water runs.
    int state = first->state;
    Tap(first);
    EXPECT_EQ(first->state, state);
    Steps(60);
    for (auto cell : c->pathCreated)
        EXPECT_TRUE(c->GetPiece(cell.row, cell.col)->path->activeSelf());
    EXPECT_NEAR(c->progressBar->amount(), 0.2f, 1e-4);
    EXPECT_TRUE(StepUntil([&] { return c->currentLevel == 2; }, 120));
    EXPECT_FALSE(c->solved());
}

// After the child waits, the hand taps the first piece the water cannot yet pass, on the laid
// path; tapping where it taps turns that piece until the water goes on through it.
TEST_F(PipesTest, TheHandTapsThePieceThatStopsTheWater) {
    for (int seed : {1, 5, 9}) {
        wx::Random::InitState(seed);
        wx::SceneManager::LoadSceneNow("Pipes");
        c = wx::FindObject("Controller")->GetComponent<Controller>();
        Steps(2);
        Hand* h = c->hand.get();
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(h->gameObject()->activeSelf());
        ASSERT_TRUE(StepUntil([&] { return h->gameObject()->activeSelf(); }, 180)) << seed;
        Piece* shown = c->PathPieceToTurn();
        ASSERT_NE(shown, nullptr);
        EXPECT_NEAR((h->position() - shown->transform().position()).Length(), 0, 0.01f);
        // It is on the laid path.
        EXPECT_NE(std::find(c->pathCreated.begin(), c->pathCreated.end(),
                            Controller::pair{shown->row, shown->col}),
                  c->pathCreated.end());
        // Every piece before it already passes the water on: with the pieces after it turned
        // as they were laid, turning the shown one lets the water through.
        bool after = false;
        for (auto cell : c->pathCreated) {
            if (after) Unturn(c->GetPiece(cell.row, cell.col));
            after = after || (cell == Controller::pair{shown->row, shown->col});
        }
        for (int k = 0; k < 3 && !c->solved(); ++k) {
            Tap(c->GetPiece(shown->row, shown->col));
            ASSERT_TRUE(StepUntil([] { return !Piece::rotatingLock; }, 60));
            EXPECT_FALSE(c->hand) << "gone at the first tap";
        }
        EXPECT_TRUE(c->solved()) << seed;
    }
}

// A turn is heard, and the water running through a solved grid.
TEST_F(PipesTest, ATurnAndTheWaterAreHeard) {
    soundprobe::Listening sound;
    ASSERT_NE(c->pipeSound, nullptr);
    ASSERT_NE(c->waterSound, nullptr);
    Tap(c->GetPiece(0, 0));
    EXPECT_EQ(soundprobe::Playing(c->pipeSound), 1);
    ASSERT_TRUE(StepUntil([] { return !Piece::rotatingLock; }, 60));
    EXPECT_EQ(soundprobe::Playing(c->waterSound), 0);
    for (auto cell : c->pathCreated) Unturn(c->GetPiece(cell.row, cell.col));
    Piece* first = c->GetPiece(c->height - 1, 0);
    for (int i = 0; i < 4 && !c->solved(); ++i) {
        Tap(first);
        ASSERT_TRUE(StepUntil([] { return !Piece::rotatingLock; }, 60));
    }
    ASSERT_TRUE(c->solved());
    EXPECT_EQ(soundprobe::Playing(c->waterSound), 1);
}

TEST_F(PipesTest, AUserWhoWonBeforeGetsNoHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Pipes"};
    wx::SceneManager::LoadSceneNow("Pipes");
    c = wx::FindObject("Controller")->GetComponent<Controller>();
    Steps(200);
    EXPECT_FALSE(c->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

}  // namespace

namespace {

TEST_F(PipesTest, TheLayoutToolFillsTheGridAndDrawsItsLinesOnceAskedTo) {
    wx::GameObject* tool = wx::GameObject::Create("Tool");
    auto* lc = tool->AddComponent<Pipes::LevelCreator>();
    lc->width = 3;
    lc->height = 2;
    lc->piecesParent = wx::GameObject::Create("ToolPieces");
    lc->verticalLinesParent = wx::GameObject::Create("V");
    lc->horizontalLinesParent = wx::GameObject::Create("H");
    lc->piecePrefabs = c->piecePrefabs;
    lc->linePrefab = wx::Template{"Line", [](wx::GameObject&) {}};
    lc->verticalLineSize = 0.05f;
    Step();
    EXPECT_EQ(lc->piecesParent->transform().childCount(), 0) << "nothing until asked";
    lc->applyChanges = true;
    Step();
    EXPECT_FALSE(lc->applyChanges);
    EXPECT_EQ(lc->piecesParent->transform().childCount(), 6);
    ASSERT_EQ(lc->verticalLinesParent->transform().childCount(), 2);
    EXPECT_EQ(lc->horizontalLinesParent->transform().childCount(), 1);
    wx::Transform* v1 = lc->verticalLinesParent->transform().GetChild(1);
    EXPECT_FLOAT_EQ(v1->localPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(v1->localRotation, 90.0f);
    EXPECT_FLOAT_EQ(v1->localScale.x, 0.05f);
    EXPECT_FLOAT_EQ(v1->localScale.y, 2.0f);
}

}  // namespace
