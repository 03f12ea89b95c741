// The symbol search in a clean runtime: the straight-line rule, where targets lie, how many of
// a symbol a board holds, and strokes that are right, backwards, bent, short or taken back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "core/wallet.h"
#include "games/crossword/controller.h"
#include "games/crossword/grid.h"
#include "games/crossword/line_rule.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/finger.h"
#include "tests/support/sound_probe.h"

namespace games {
void RegisterCrossword();
}

namespace {

using Crossword::Controller;
using Crossword::Direction;
using Crossword::Grid;

struct LineCase {
    int i, j, ii, jj;
    int di, dj, length;
};

class LineRuleTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRuleTest, AStrokeIsARowAColumnADiagonalOrNothing) {
    const LineCase& k = GetParam();
    Crossword::Line l = Direction(k.i, k.j, k.ii, k.jj);
    EXPECT_EQ(l.length, k.length);
    if (k.length > 0) {
        EXPECT_EQ(l.di, k.di);
        EXPECT_EQ(l.dj, k.dj);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRuleTest,
                         ::testing::Values(LineCase{0, 0, 0, 2, 0, 1, 2},    // along a row
                                           LineCase{1, 3, 1, 0, 0, -1, 3},   // backwards
                                           LineCase{0, 2, 3, 2, 1, 0, 3},    // down a column
                                           LineCase{3, 1, 1, 1, -1, 0, 2},   // up
                                           LineCase{0, 0, 2, 2, 1, 1, 2},    // main diagonal
                                           LineCase{3, 0, 0, 3, -1, 1, 3},   // the other one
                                           LineCase{2, 2, 0, 0, -1, -1, 2},  // diagonal back
                                           LineCase{0, 0, 1, 2, 0, 0, 0},    // a knight's move
                                           LineCase{2, 1, 2, 1, 0, 0, 0}));  // the same cell

class CrosswordTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(12);
        wx::Resources::SetRoots(
            {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR});
        games::RegisterCrossword();
    }
    Controller* Load() {
        wx::SceneManager::LoadSceneNow("Crossword");
        c = wx::FindObject("Crossword")->GetComponent<Controller>();
        Step();
        return c;
    }
    // A board of our own: ids row by row, and the target read from the listed cells.
    void SetBoard(const std::vector<int>& ids, std::vector<int> target) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) c->At(i, j)->id = ids[j + 4 * i];
        c->solution = std::move(target);
    }
    // Presses on the first cell, enters the rest in order and lets go.
    void Stroke(const std::vector<std::pair<int, int>>& cells) {
        c->firstGrid(c->At(cells[0].first, cells[0].second));
        for (size_t k = 1; k < cells.size(); ++k)
            c->midGrid(c->At(cells[k].first, cells[k].second));
        c->lastGrid({600, 400});
    }
    // The cells marked, each of them seen lit (and no other).
    int Marked() const {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                Grid* g = c->At(i, j);
                n += g->marked ? 1 : 0;
                EXPECT_EQ(g->highlight->activeSelf(), g->marked) << i << "," << j;
            }
        return n;
    }
    std::string Reaction() const {
        auto e = c->spine->animationState().GetCurrent(0);
        return e ? e->animationName() : "";
    }
    Controller* c = nullptr;
};

// 0 1 2 3
// 4 5 6 7
// 8 9 0 1
// 2 3 4 5
const std::vector<int> kBoard = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};

TEST_F(CrosswordTest, TargetsStartAtTheEdgeAndOnlyTheMainDiagonalIsUsed) {
    Load();
    std::map<std::string, int> seen;
    for (bool diagonal : {false, true}) {
        c->diagonal = diagonal;
        for (int run = 0; run < 300; ++run) {
            c->Next2();
            const auto& t = c->targetCells();
            ASSERT_EQ(t.size(), 3u);
            bool row = t[0].first == t[2].first, col = t[0].second == t[2].second;
            if (row) {
                EXPECT_EQ(t[0].second, 0);
                seen["row " + std::to_string(t[0].first)]++;
            } else if (col) {
                EXPECT_EQ(t[0].first, 0);
                seen["column"]++;
            } else {
                EXPECT_TRUE(diagonal);
                EXPECT_EQ(t[0], (std::pair<int, int>{0, 0}));
                EXPECT_EQ(t[2], (std::pair<int, int>{2, 2}));
                seen["diagonal"]++;
            }
            // Forwards or backwards, the target reads the three cells.
            std::vector<int> ids;
            for (auto [i, j] : t) ids.push_back(c->At(i, j)->id);
            std::vector<int> back(ids.rbegin(), ids.rend());
            EXPECT_TRUE(c->solution == ids || c->solution == back);
            if (c->solution == back && ids != back) seen["backwards"]++;
        }
    }
    EXPECT_GT(seen["row 3"], 0);
    EXPECT_GT(seen["column"], 0);
    EXPECT_GT(seen["diagonal"], 0);
    EXPECT_GT(seen["backwards"], 0);
}

TEST_F(CrosswordTest, ASymbolNeverComesMoreThanSixTimesAndFewSymbolsStillFillTheBoard) {
    Load();
    for (size_t symbols : {14u, 3u, 2u}) {
        c->gridImage.resize(symbols);
        for (int run = 0; run < 50; ++run) {
            c->Next2();
            std::map<int, int> count;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) count[c->At(i, j)->id]++;
            for (auto [id, n] : count) {
                EXPECT_GE(id, 0);
                EXPECT_LT(id, static_cast<int>(symbols));
                // Two symbols cannot fill sixteen cells six at a time: the limit gives way.
                if (symbols >= 3) {
                    EXPECT_LE(n, 6) << symbols;
                }
            }
        }
    }
}

TEST_F(CrosswordTest, TheTargetTracedIsRightInEitherItsOwnDirectionOnly) {
    Load();
    int wrongs = 0;
    int sub = Level::OnAnswerWrong.Add([&](Level*) { ++wrongs; });
    // The target 4 5 6 on row 1: traced backwards it reads 6 5 4, which is wrong.
    SetBoard(kBoard, {4, 5, 6});
    Stroke({{1, 2}, {1, 1}, {1, 0}});
    EXPECT_EQ(wrongs, 1);
    EXPECT_EQ(Reaction(), "wrong");
    EXPECT_EQ(c->correctAnswers, 0);
    EXPECT_EQ(Marked(), 0);  // let go, the marks go
    Stroke({{1, 0}, {1, 1}, {1, 2}});
    EXPECT_EQ(wrongs, 1);
    EXPECT_EQ(c->correctAnswers, 1);
    EXPECT_EQ(Reaction(), "ok");
    // The new board comes 0.42 s later; until then nothing more counts.
    SetBoard(kBoard, {4, 5, 6});
    Stroke({{1, 0}, {1, 1}, {1, 2}});
    EXPECT_EQ(c->correctAnswers, 1);
    int level = c->currentLevel;
    Steps(30);
    EXPECT_EQ(c->currentLevel, level + 1);
    // A diagonal read from its far end.
    SetBoard(kBoard, {0, 5, 0});
    Stroke({{2, 2}, {1, 1}, {0, 0}});
    EXPECT_EQ(c->correctAnswers, 2);
    Level::OnAnswerWrong.Remove(sub);
}

TEST_F(CrosswordTest, AStrokeIsJudgedByItsStartAndLastCellWhateverItCrossed) {
    Load();
    int wrongs = 0;
    int sub = Level::OnAnswerWrong.Add([&](Level*) { ++wrongs; });
    SetBoard(kBoard, {0, 1, 2});
    // One cell pressed and let go: a stroke of one, wrong.
    Stroke({{0, 0}});
    EXPECT_EQ(wrongs, 1);
    // A stroke that bends keeps only its start while it bends ...
    c->firstGrid(c->At(0, 0));
    c->midGrid(c->At(0, 1));
    c->midGrid(c->At(1, 2));  // off the line: a knight's move from the start
    EXPECT_EQ(Marked(), 1);
    EXPECT_TRUE(c->At(0, 0)->marked);
    // ... and comes back to the line from the start when it reaches it again.
    c->midGrid(c->At(0, 2));
    EXPECT_EQ(Marked(), 3);
    c->lastGrid({0, 0});
    EXPECT_EQ(c->correctAnswers, 1);
    Level::OnAnswerWrong.Remove(sub);
}

TEST_F(CrosswordTest, DraggingBackOverMarkedCellsUnmarksThem) {
    soundprobe::Listening sound;
    Load();
    ASSERT_NE(c->gridSound, nullptr);
    // Every cell marked or unmarked is heard, one sound each.
    auto heard = [&] {
        int n = soundprobe::Playing(c->gridSound);
        ManagerSound::StopAll();
        return n;
    };
    SetBoard(kBoard, {0, 1, 2});
    c->firstGrid(c->At(0, 0));
    c->midGrid(c->At(0, 1));
    c->midGrid(c->At(0, 2));
    c->midGrid(c->At(0, 3));
    EXPECT_EQ(Marked(), 4);
    EXPECT_EQ(heard(), 4);
    c->midGrid(c->At(0, 1));
    EXPECT_EQ(Marked(), 2);
    EXPECT_EQ(heard(), 2) << "the two cells unmarked";
    EXPECT_FALSE(c->At(0, 2)->marked);
    EXPECT_FALSE(c->At(0, 3)->marked);
    EXPECT_EQ(c->activeGrids().size(), 2u);
    // Entering a cell far along the row marks every cell up to it at once.
    c->midGrid(c->At(0, 3));
    EXPECT_EQ(Marked(), 4);
    c->lastGrid({0, 0});
    EXPECT_EQ(c->correctAnswers, 0);  // four cells for a target of three
}

TEST_F(CrosswordTest, AReleaseOnTheBackgroundAfterAStrokeCountsNothingAgain) {
    Load();
    int wrongs = 0;
    int sub = Level::OnAnswerWrong.Add([&](Level*) { ++wrongs; });
    SetBoard(kBoard, {0, 1, 2});
    Stroke({{3, 0}, {3, 1}});
    EXPECT_EQ(wrongs, 1);
    c->lastGrid({0, 0});  // what the background does on a release
    EXPECT_EQ(wrongs, 1);
    Level::OnAnswerWrong.Remove(sub);
}

TEST_F(CrosswordTest, SixRightStrokesWinAndTheBarFollows) {
    Load();
    for (int k = 1; k <= c->iterations; ++k) {
        ASSERT_FALSE(c->gameFinished);
        ASSERT_TRUE(StepUntil([&] { return c->At(0, 0) && !c->gameFinished; }));
        auto t = c->targetCells();
        std::vector<int> ids;
        for (auto [i, j] : t) ids.push_back(c->At(i, j)->id);
        if (c->solution != ids) std::reverse(t.begin(), t.end());
        Stroke(t);
        EXPECT_EQ(c->correctAnswers, k);
        Steps(30);
        // The bar has grown to the stroke just made, not the one before it.
        EXPECT_NEAR(c->progressBar->amount(), static_cast<float>(k) / c->iterations, 1e-3f);
    }
    EXPECT_TRUE(c->gameFinished);
    EXPECT_TRUE(c->victory);
}

TEST_F(CrosswordTest, ACellTakesNoTouchWhileItsSymbolChanges) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return !c->At(1, 1)->disabled; }, 300));
    Grid* g = c->At(1, 1);
    EXPECT_FLOAT_EQ(g->simbol->color.a, 0);  // shown only once the fade ends
    ASSERT_TRUE(StepUntil([&] { return g->simbol->color.a == 1; }, 300));
    c->Next2();
    EXPECT_TRUE(g->disabled);
    wx::PointerEventData e;
    g->OnPointerDown(e);
    EXPECT_FALSE(c->drawing());
    ASSERT_TRUE(StepUntil([&] { return !g->disabled; }, 300));
}

// The hand's drag, copied by a finger, is judged right: on boards whose target reads backwards
// it runs from the far end (seeds 1, 2, 11 and 12 deal such boards among their first).
TEST_F(CrosswordTest, CopyingTheHandsDragIsARightStroke) {
    int backwards = 0;
    for (int seed : {1, 2, 11, 12}) {
        wx::Random::InitState(seed);
        Load();
        Hand* h = c->hand.get();
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(StepUntil([&] { return h->gameObject()->activeInHierarchy(); }, 120));
        const auto t = c->targetCells();
        std::vector<int> ids;
        for (auto [i, j] : t) ids.push_back(c->At(i, j)->id);
        backwards += c->solution != ids;
        wx::Vec2 from = h->position();
        Steps(185);  // held for a second, then two seconds of travel
        wx::Vec2 to = h->position();
        ASSERT_GT((to - from).Length(), 1.0f) << "seed " << seed;
        finger::Drag(from, to, 6, [&] { Step(); });
        EXPECT_EQ(c->correctAnswers, 1) << "seed " << seed;
        EXPECT_FALSE(c->hand) << "seed " << seed;
    }
    EXPECT_GT(backwards, 0) << "the seeds no longer deal a backwards target";
}

// A right stroke bursts into stars where the finger lets go; a wrong one shows none.
TEST_F(CrosswordTest, ARightStrokeBurstsIntoStarsWhereTheFingerLetsGo) {
    Load();
    wx::ParticleSystem* stars = Wallet::instance->starsPS();
    ASSERT_NE(stars, nullptr);
    SetBoard(kBoard, {4, 5, 6});
    Stroke({{1, 2}, {1, 1}, {1, 0}});
    Step();
    EXPECT_EQ(stars->particleCount(), 0);
    Stroke({{1, 0}, {1, 1}, {1, 2}});
    Step();
    EXPECT_GT(stars->particleCount(), 0);
    wx::Vec2 at = wx::Camera::main()->ScreenToWorldPoint({600, 400});
    EXPECT_NEAR((stars->transform().position() - at).Length(), 0, 1e-3f);
}

TEST_F(CrosswordTest, AUserWhoWonBeforeGetsNoHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Crossword"};
    Load();
    EXPECT_FALSE(c->hand);
}

}  // namespace
