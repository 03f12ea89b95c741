#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "games/memory/board_layout.h"
#include "games/memory/tests/memory_fixture.h"
#include "menus/progress_bar.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "tests/support/sound_probe.h"

namespace {

using memorytest::EventLog;
using memorytest::MemoryTest;

std::string FaceOf(const Memory::Card* c) {
    return c->face();
}

TEST_F(MemoryTest, StartsWithTheFirstStageDealtInPairsAndTheRestOutOfPlay) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(controller->gameName, "Memory");
    EXPECT_EQ(controller->character, 2);
    EXPECT_EQ(controller->lastFliped, -1);
    EXPECT_EQ(controller->lastPos, -1);
    EXPECT_EQ(controller->iterations, 5);
    EXPECT_EQ(controller->congratsGap, 40);
    EXPECT_TRUE(controller->playInstructionOnEnter);
    Step();
    EXPECT_EQ(controller->currentLevel, 1);
    std::vector<Memory::Card*> cards = InPlay();
    ASSERT_EQ(cards.size(), 4u);
    for (size_t i = 0; i < cards.size(); ++i) {
        // The first four places of the pool, each face down with its own place as pos.
        EXPECT_EQ(cards[i]->pos, static_cast<int>(i));
        EXPECT_TRUE(cards[i]->hidden);
        EXPECT_FALSE(cards[i]->front->activeSelf());
        EXPECT_TRUE(cards[i]->back->activeSelf());
        ASSERT_NE(TwinOf(cards[i]), nullptr);
        EXPECT_EQ(FaceOf(cards[i]), FaceOf(TwinOf(cards[i])));
        // Pair k shows the k-th picture of the run's shuffled order.
        EXPECT_EQ(FaceOf(cards[i]), controller->images[cards[i]->id]->name);
    }
    for (int i = 4; i < static_cast<int>(controller->cards.size()); ++i) {
        EXPECT_FALSE(controller->cards[i]->activeSelf());
        EXPECT_TRUE(CardAt(i)->blocked);
    }
}

TEST_F(MemoryTest, TheFlipTurnsAboutTheVerticalAxisAndSwapsTheFaceHalfWay) {
    Load();
    Step();
    Memory::Card* card = InPlay().front();
    Tap(card);
    EXPECT_TRUE(card->fliping);
    EXPECT_FALSE(card->hidden);  // face up as soon as it starts turning
    // 0.4 s at 60 frames per second: well before the half the back still shows, narrowing.
    Steps(6);
    EXPECT_GT(card->rotation(), 0.0f);
    EXPECT_LT(card->rotation(), 90.0f);
    EXPECT_TRUE(card->back->activeSelf());
    EXPECT_NEAR(card->back->transform().localScale.x / card->back->transform().localScale.y,
                std::fabs(std::cos(card->rotation() * wx::kDeg2Rad)), 1e-4);
    Steps(10);
    EXPECT_GT(card->rotation(), 90.0f);
    EXPECT_TRUE(card->front->activeSelf());
    EXPECT_FALSE(card->back->activeSelf());
    SettleFlips();
    EXPECT_FLOAT_EQ(card->rotation(), 180.0f);
    EXPECT_FLOAT_EQ(card->front->transform().localScale.x, 1.0f);
    EXPECT_EQ(controller->lastFliped, card->id);
    EXPECT_EQ(controller->lastPos, card->pos);
}

// A child's finger slides: the card pressed turns when the finger lifts, wherever it lifts.
TEST_F(MemoryTest, APressThatBeganOnACardTurnsItWhereverItIsReleased) {
    Load();
    Step();
    Memory::Card* card = InPlay().front();
    wx::Vec2 p = wx::Camera::main()->WorldToScreenPoint(card->transform().position());
    wx::Input::OnPointer(wx::PointerAction::Down, p);
    Step();
    EXPECT_TRUE(card->hidden) << "not on the press";
    wx::Input::OnPointer(wx::PointerAction::Move, {5, 5});
    Step();
    wx::Input::OnPointer(wx::PointerAction::Up, {5, 5});
    Step();
    EXPECT_FALSE(card->hidden);
    EXPECT_TRUE(card->fliping);
}

TEST_F(MemoryTest, AMatchScoresWithoutAnAnswerAndStaysFaceUp) {
    Load();
    Step();
    EventLog log;
    Memory::Card* a = InPlay().front();
    Memory::Card* b = TwinOf(a);
    TapAndSettle(a);
    TapAndSettle(b);
    EXPECT_EQ(log.events, std::vector<std::string>{"score"});
    EXPECT_EQ(controller->score, controller->pointsPair);
    EXPECT_EQ(controller->pairsFound, 1);
    EXPECT_EQ(controller->lastFliped, -1);
    EXPECT_EQ(controller->lastPos, -1);
    Steps(120);
    EXPECT_FALSE(a->hidden);
    EXPECT_FALSE(b->hidden);
    // A face-up card takes no more taps.
    Tap(a);
    EXPECT_FALSE(a->fliping);
    EXPECT_EQ(controller->lastFliped, -1);
}

TEST_F(MemoryTest, AMismatchAnswersWrongOnceAndTurnsBackAfterTheWait) {
    Load();
    Step();
    EventLog log;
    Memory::Card* a = InPlay().front();
    Memory::Card* b = NotTwinOf(a);
    ASSERT_NE(b, nullptr);
    TapAndSettle(a);
    TapAndSettle(b);
    EXPECT_EQ(log.events, std::vector<std::string>{"wrong"});
    EXPECT_EQ(controller->lastFliped, -1);
    // Both stay face up for waitTimeOnError (1 s), then turn face down over 0.2 s.
    Steps(40);
    EXPECT_FALSE(a->hidden);
    EXPECT_FALSE(b->hidden);
    EXPECT_TRUE(StepUntil([&] { return a->hidden && b->hidden; }, 60));
    SettleFlips();
    for (Memory::Card* c : {a, b}) {
        EXPECT_FLOAT_EQ(c->rotation(), 0.0f);
        EXPECT_TRUE(c->back->activeSelf());
        EXPECT_FALSE(c->front->activeSelf());
    }
    EXPECT_EQ(log.Count("wrong"), 1);
    EXPECT_EQ(controller->score, 0);
    // They can be played again.
    TapAndSettle(a);
    EXPECT_EQ(controller->lastFliped, a->id);
}

TEST_F(MemoryTest, AThirdCardNeverJoinsAnOpenPairAndStartsANewAttempt) {
    Load();
    Step();
    EventLog log;
    std::vector<Memory::Card*> cards = InPlay();
    Memory::Card* a = cards[0];
    Memory::Card* b = NotTwinOf(a);
    TapAndSettle(a);
    TapAndSettle(b);
    ASSERT_FALSE(a->hidden);
    ASSERT_FALSE(b->hidden);
    // Tapping the two open cards again does nothing while they wait.
    Tap(a);
    Tap(b);
    EXPECT_FALSE(a->fliping);
    EXPECT_FALSE(b->fliping);
    // A third card turns at once and is the first card of a new attempt.
    Memory::Card* third = nullptr;
    for (Memory::Card* c : cards)
        if (c != a && c != b) third = c;
    ASSERT_NE(third, nullptr);
    TapAndSettle(third);
    EXPECT_FALSE(third->hidden);
    EXPECT_EQ(controller->lastFliped, third->id);
    EXPECT_EQ(controller->lastPos, third->pos);
    EXPECT_EQ(log.Count("wrong"), 1);
    // Its twin completes that attempt (it may be one of the pair turning back, so wait).
    StepUntil([&] { return a->hidden && b->hidden && !a->fliping && !b->fliping; }, 120);
    TapAndSettle(TwinOf(third));
    EXPECT_EQ(log.Count("score"), 1);
    EXPECT_EQ(log.Count("wrong"), 1);
}

TEST_F(MemoryTest, TapsAreIgnoredWhileTurningOutOfPlayAndAfterTheEnd) {
    Load();
    Step();
    Memory::Card* a = InPlay().front();
    Tap(a);
    ASSERT_TRUE(a->fliping);
    Tap(a);  // a second tap during the turn
    SettleFlips();
    EXPECT_EQ(controller->lastFliped, a->id);
    // A card of the pool that is out of play this stage.
    Memory::Card* spare = CardAt(8);
    spare->gameObject()->SetActive(true);
    Tap(spare);
    EXPECT_FALSE(spare->fliping);
    EXPECT_TRUE(spare->hidden);
    spare->gameObject()->SetActive(false);

    controller->End(false);
    Memory::Card* b = TwinOf(a);
    Tap(b);
    EXPECT_FALSE(b->fliping);
    EXPECT_TRUE(b->hidden);
}

TEST_F(MemoryTest, StagesGrowWithTheSamePicturesFirstAndTheBarFollowsTheRun) {
    Load();
    EventLog log;
    std::vector<float> barAtStart;
    std::vector<std::set<std::string>> faces;
    for (int stage = 1; stage <= 5; ++stage) {
        ASSERT_TRUE(WaitForStage(stage)) << "stage " << stage;
        Steps(40);  // the bar's fill and the framing move
        ASSERT_EQ(InPlay().size(), static_cast<size_t>(2 + 2 * stage));
        barAtStart.push_back(controller->bar->amount());
        std::set<std::string> f;
        for (Memory::Card* c : InPlay()) f.insert(c->face());
        faces.push_back(f);
        SolveStage();
    }
    ASSERT_EQ(barAtStart.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(barAtStart[i], 0.2f * i, 1e-4) << "stage " << i + 1;
    // Each stage keeps the pictures of the one before and adds the next of the run's order.
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(faces[i].size(), faces[i - 1].size() + 1);
        for (const std::string& f : faces[i - 1]) EXPECT_TRUE(faces[i].count(f)) << f;
        EXPECT_TRUE(faces[i].count(controller->images[i + 1]->name));
    }
    // The last pair ends the play before its score is added; the bar is not moved by the end.
    EXPECT_TRUE(controller->gameFinished);
    EXPECT_TRUE(controller->victory);
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events[log.events.size() - 3], "next");
    EXPECT_EQ(log.events[log.events.size() - 2], "end");
    EXPECT_EQ(log.events.back(), "score");
    EXPECT_EQ(log.Count("end"), 1);
    EXPECT_EQ(log.Count("next"), 6);  // stages 1 to 5, and the one after the last that ends it
    EXPECT_EQ(log.Count("wrong"), 0);
    EXPECT_EQ(log.Count("good"), 0);
    Steps(60);
    EXPECT_NEAR(controller->bar->amount(), 0.8f, 1e-4);
    // 2 + 3 + 4 + 5 + 6 pairs, and the stage bonus on the last pair of each stage.
    EXPECT_EQ(controller->score, 20 * controller->pointsPair + 5 * controller->pointsLevel);
}

TEST_F(MemoryTest, FewerStagesThanIterationsEndWithTheBarFull) {
    Load();
    controller->levels = {4, 6};
    Step();
    EventLog log;
    SolveStage();
    ASSERT_TRUE(WaitForStage(2));
    SolveStage();
    EXPECT_FALSE(controller->gameFinished);
    // The third stage has no entry: after its pause the run ends, won, with the bar full.
    EXPECT_TRUE(StepUntil([&] { return controller->gameFinished; }, 120));
    EXPECT_TRUE(controller->victory);
    Steps(40);
    EXPECT_NEAR(controller->bar->amount(), 1.0f, 1e-4);
    EXPECT_EQ(log.Count("end"), 1);
}

TEST_F(MemoryTest, AnOddStageDealsWholePairsAndCanBeFinished) {
    wx::LogCapture capture;
    Load();
    controller->levels = {5, 4};
    Step();
    EXPECT_EQ(InPlay().size(), 4u);
    EXPECT_TRUE(capture.Contains("Memory: a stage of 5 cards deals 4 (pool of 12)"));
    SolveStage();
    EXPECT_TRUE(WaitForStage(2));
}

TEST_F(MemoryTest, RestartPlaysTheGameAgainFromItsOwnScene) {
    Load();
    Step();
    SolveStage();
    ASSERT_TRUE(WaitForStage(2));
    controller->Restart();
    EXPECT_EQ(Transition::sceneToLoad, "Memory");
    EXPECT_EQ(controller->currentLevel, 0);
    EXPECT_EQ(controller->score, 0);
}

TEST_F(MemoryTest, TheHandShowsUntilTheFirstCardTurns) {
    Load();
    Step();
    Hand* hand = controller->hand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->gameObject()->activeInHierarchy());
    Steps(30);
    TapAndSettle(InPlay().front());
    Step();
    EXPECT_FALSE(controller->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

// The hand taps one card, then its twin: a child tapping where it taps finds a pair.
TEST_F(MemoryTest, TheHandsTwoTapsAreAPair) {
    for (int seed : {1, 3, 8}) {
        wx::Random::InitState(seed);
        Load();
        Step();
        Hand* hand = controller->hand.get();
        ASSERT_NE(hand, nullptr);
        auto cardUnder = [&](wx::Vec2 at) -> Memory::Card* {
            for (Memory::Card* c : InPlay())
                if ((c->transform().position() - at).Length() < 0.05f) return c;
            return nullptr;
        };
        Steps(40);  // the board has zoomed to its stage
        Memory::Card* first = cardUnder(hand->position());
        Steps(4 * 60 + 10);  // a tap, the travel, and the second tap
        Memory::Card* second = cardUnder(hand->position());
        ASSERT_NE(first, nullptr) << seed;
        ASSERT_NE(second, nullptr) << seed;
        EXPECT_NE(first, second);
        TapAndSettle(first);
        TapAndSettle(second);
        EXPECT_EQ(controller->pairsFound, 1) << seed;
    }
}

// Every card turned face up is heard; turning back is silent.
TEST_F(MemoryTest, ACardTurnedUpIsHeard) {
    soundprobe::Listening sound;
    Load();
    Step();
    ASSERT_NE(controller->cardFlipSound, nullptr);
    Memory::Card* a = InPlay().front();
    Memory::Card* b = NotTwinOf(a);
    Tap(a);
    EXPECT_EQ(soundprobe::Playing(controller->cardFlipSound), 1);
    SettleFlips();
    ManagerSound::StopAll();
    TapAndSettle(b);
    ManagerSound::StopAll();
    Steps(90);  // both turn back
    EXPECT_TRUE(a->hidden);
    EXPECT_EQ(soundprobe::Playing(controller->cardFlipSound), 0);
}

TEST_F(MemoryTest, AUserWhoCompletedMemoryNeverSeesTheHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Maze", "Memory"};
    Load();
    Step();
    Step();
    EXPECT_FALSE(controller->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

// Every card of every stage lies inside the view and below the progress bar, on the narrowest
// and the widest screens the game is played on.
TEST_F(MemoryTest, EveryStageFitsTheViewFromFourByThreeToTwentyOneByNine) {
    struct Shape {
        int w, h;
    };
    for (Shape s : {Shape{1000, 750}, Shape{1334, 750}, Shape{1624, 750}, Shape{1750, 750}}) {
        float aspect = static_cast<float>(s.w) / s.h;
        float halfW = 3.75f * aspect;
        std::vector<Memory::Controller::ConfigValues> frames =
            Memory::BoardLayout::Frames({4, 6, 8, 10, 12}, aspect);
        for (size_t st = 0; st < frames.size(); ++st) {
            int n = 4 + 2 * static_cast<int>(st);
            const auto& f = frames[st];
            for (int i = 0; i < n; ++i) {
                wx::Vec2 p = Memory::BoardLayout::CardPosition(i) * f.scale +
                             wx::Vec2{f.position.x, f.position.y};
                float hw = Memory::BoardLayout::kCardWidth * f.scale / 2;
                float hh = Memory::BoardLayout::kCardHeight * f.scale / 2;
                EXPECT_GE(p.x - hw, -halfW) << s.w << "x" << s.h << " stage " << st + 1;
                EXPECT_LE(p.x + hw, halfW) << s.w << "x" << s.h << " stage " << st + 1;
                EXPECT_GE(p.y - hh, -3.75f);
                EXPECT_LE(p.y + hh, 3.75f - Memory::BoardLayout::kTopStrip + 1e-4f);
                // Clear of the side menu's button in the top-left corner.
                bool underMenu = p.x - hw < -halfW + Memory::BoardLayout::kMenuCornerWidth &&
                                 p.y + hh > 3.75f - Memory::BoardLayout::kMenuCornerHeight;
                EXPECT_FALSE(underMenu)
                    << s.w << "x" << s.h << " stage " << st + 1 << " card " << i;
                // Still a big touch target: at least 90 reference pixels across.
                EXPECT_GE(Memory::BoardLayout::kCardWidth * f.scale * 100, 90.0f);
            }
        }
    }
}

TEST_F(MemoryTest, TheCardAreaMovesToEachStagesFramingAndRefitsOnAResize) {
    wx::Screen::SetSize(1000, 750);
    Load();
    Step();
    auto expectAt = [&](int lvl) {
        auto f = Memory::BoardLayout::Frame(controller->levels[lvl], wx::Camera::main()->aspect());
        EXPECT_NEAR(controller->transform().localScale.x, f.scale, 1e-4);
        EXPECT_NEAR(controller->transform().position().x, f.position.x, 1e-4);
        EXPECT_NEAR(controller->transform().position().y, f.position.y, 1e-4);
    };
    expectAt(0);
    SolveStage();
    ASSERT_TRUE(WaitForStage(2));
    Steps(60);  // zoomOutTime 0.8 s
    expectAt(1);
    wx::Screen::SetSize(1750, 750);
    Step();
    expectAt(1);
}

}  // namespace
