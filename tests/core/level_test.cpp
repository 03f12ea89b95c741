/*
 * Tests the life of a Level: start, rounds, score, answers, end and restart. RoundGame overrides
 * the hooks and the fixture subscribes to the static events, and both write to one list, so
 * comparing that list shows in which order hooks and events ran and what level and score they saw.
 * Most tests make a game, let one step start it, then call its methods or send keys. The
 * subscriptions outlive a game object, so the fixture removes them after each test.
 */
#include "core/level.h"

#include <string>
#include <vector>

#include "core/desplegable_state.h"
#include "core/manager_scenes.h"
#include "core/transition.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/core_fixture.h"

namespace {

// Shared by the hooks and the event handlers, which is what makes their relative order visible.
// SetUp empties it, and some tests clear it again to drop the entries from the start step.
std::vector<std::string> gCalls;

// A game of the usual shape: it enters round 1 at the end of Start2 and can be driven by hand.
class RoundGame : public Level {
public:
    // Read in Start2, which runs in the start step and not when the component is added, so a test
    // can still change it in between.
    bool nextOnStart = true;
    void Start2() override {
        gCalls.push_back("Start2 level=" + std::to_string(currentLevel) +
                         " score=" + std::to_string(score));
        if (nextOnStart) Next();
    }
    // Counted rather than logged, as an entry per frame would upset the exact comparisons of
    // gCalls.
    void Update2() override { ++updates; }
    void Next2() override { gCalls.push_back("Next2 " + std::to_string(currentLevel)); }
    void End2() override {
        gCalls.push_back(std::string("End2 ") + (victory ? "won" : "lost") +
                         (gameFinished ? " finished" : ""));
    }
    void Restart2() override {
        gCalls.push_back("Restart2 finished=" + std::to_string(gameFinished));
    }
    int updates = 0;
};

class LevelTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        gCalls.clear();
        // The back key leaves through the curtain for the character menu, which must exist.
        RegisterEmpty("CharacterMenu");
        // Returns a handler for one event. The name is captured by value because the handler is
        // called long after SetUp has returned.
        auto record = [](const char* name) {
            return [name](Level* l) {
                gCalls.push_back(std::string(name) + " level=" + std::to_string(l->currentLevel) +
                                 " score=" + std::to_string(l->score));
            };
        };
        // Each event is kept with the id that Add returned for it, since Remove needs both.
        subs = {{&Level::OnStart, Level::OnStart.Add(record("OnStart"))},
                {&Level::OnEnd, Level::OnEnd.Add(record("OnEnd"))},
                {&Level::OnNext, Level::OnNext.Add(record("OnNext"))},
                {&Level::OnRestart, Level::OnRestart.Add(record("OnRestart"))},
                {&Level::OnScore, Level::OnScore.Add(record("OnScore"))},
                {&Level::OnCongrats, Level::OnCongrats.Add(record("OnCongrats"))},
                {&Level::OnAnswerGood, Level::OnAnswerGood.Add(record("OnAnswerGood"))},
                {&Level::OnAnswerWrong, Level::OnAnswerWrong.Add(record("OnAnswerWrong"))}};
    }
    void TearDown() override {
        // A handler left behind would write a second entry for each event in the next test.
        for (auto& [event, id] : subs) event->Remove(id);
        CoreTest::TearDown();
    }
    // The fields are set before the step that runs Start2. With nextOnStart the game comes back in
    // round 1, otherwise in round 0.
    RoundGame* MakeGame(bool nextOnStart = true) {
        RoundGame* g = wx::GameObject::Create("Game")->AddComponent<RoundGame>();
        g->nextOnStart = nextOnStart;
        g->character = 3;
        Step();  // the start step
        return g;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 matches only at the start of the text, so "Next2" does not count
        // "OnNext" entries.
        for (auto& c : gCalls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // The key goes up only after the step, so one whole frame sees it pressed.
    void Press(wx::Key k) {
        wx::Input::OnKey(k, true);
        Step();
        wx::Input::OnKey(k, false);
    }
    std::vector<std::pair<Level::LevelEvent*, int>> subs;
};

TEST_F(LevelTest, TheStartStepResetsRunsStart2SetsTheCharacterThenRaisesOnStart) {
    RoundGame* g = wx::GameObject::Create("Game")->AddComponent<RoundGame>();
    g->nextOnStart = false;
    g->character = 3;
    g->score = 12;  // left over from nowhere: the start step clears it
    g->currentGap = 7;
    int seenPlayer = -1;
    // Reads the selected player while the event is being raised, which proves that the character
    // was set before it. The handler refers to a local variable, so it must be removed before the
    // test ends.
    int id = Level::OnStart.Add([&](Level*) { seenPlayer = DesplegableState::selectedPlayer; });
    Step();
    Level::OnStart.Remove(id);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"Start2 level=0 score=0", "OnStart level=0 score=0"}));
    EXPECT_EQ(seenPlayer, 3);
    EXPECT_EQ(g->currentGap, 0);
}

// Start2 enters round 1 and four more calls reach round 5. The sixth call raises OnNext but skips
// Next2 and ends the game, which gives six OnNext entries against five of Next2, with the level
// still at 5.
TEST_F(LevelTest, FiveIterationsPlayFiveRoundsAndEndWonOnTheSixthNext) {
    RoundGame* g = MakeGame();
    for (int round = 1; round < 5; ++round) g->Next();
    EXPECT_EQ(g->currentLevel, 5);
    EXPECT_FALSE(g->gameFinished);
    g->Next();  // the call after round 5
    EXPECT_EQ(Count("OnNext"), 6);
    EXPECT_EQ(Count("Next2"), 5);
    EXPECT_EQ(Count("OnEnd"), 1);
    EXPECT_TRUE(g->victory);
    EXPECT_TRUE(g->gameFinished);
    // The end happens inside the sixth OnNext's call, after its event.
    std::vector<std::string> tail(gCalls.end() - 3, gCalls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"OnNext level=5 score=0", "End2 won finished",
                                              "OnEnd level=5 score=0"}));
}

// The end is reached by being exactly at the last round, not by being past it: from 7, five calls
// just count on to 12.
TEST_F(LevelTest, ARoundCounterPushedPastIterationsNeverEndsThroughNext) {
    RoundGame* g = MakeGame();
    g->currentLevel = 7;
    for (int i = 0; i < 5; ++i) g->Next();
    EXPECT_EQ(Count("OnEnd"), 0);
    EXPECT_EQ(g->currentLevel, 12);
}

// OnScore is raised before the score is held at zero, so a handler can read -7 here and must cope
// with a negative value.
TEST_F(LevelTest, ANegativeScoreIsSeenByHandlersThenHeldAtZero) {
    RoundGame* g = MakeGame(false);
    g->AddScore(3);
    gCalls.clear();
    g->AddScore(-10);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnScore level=0 score=-7"}));
    EXPECT_EQ(g->score, 0);
    EXPECT_EQ(g->currentGap, -7);  // 3 - 10: the gap is lowered, not held
}

// The gap adds up the points since the last congratulation and fires at 40. After -5, adding 45
// gives exactly 40, while 44 gives 39 and no event. Reaching it sets the gap to 0, so the 15
// points above 40 in a single 55 are lost.
TEST_F(LevelTest, TheCongratulationGapResetsAndDiscardsTheSurplus) {
    struct Case {
        std::vector<int> adds;
        int congrats;
        int gapAfter;
    };
    const Case cases[] = {
        {{40}, 1, 0},           // exactly the gap
        {{55}, 1, 0},           // the surplus is not carried
        {{39}, 0, 39},          //
        {{39, 1}, 1, 0},        //
        {{30, 30, 30}, 1, 30},  // 60 -> congrats, reset; then 30
        {{-5, 45}, 1, 0},       // a negative start delays it
        {{-5, 44}, 0, 39},
    };
    for (const Case& c : cases) {
        RoundGame* g = MakeGame(false);
        gCalls.clear();
        for (int v : c.adds) g->AddScore(v);
        EXPECT_EQ(Count("OnCongrats"), c.congrats) << "first add " << c.adds[0];
        EXPECT_EQ(g->currentGap, c.gapAfter) << "first add " << c.adds[0];
        // Each case gets a game of its own, and the step lets the old one go before the next is
        // made.
        wx::Destroy(g->gameObject());
        Step();
    }
}

// A "w" typed into a text field (the maze editor's file name) is a letter, not a win.
TEST_F(LevelTest, LettersTypedIntoAFieldDoNotEndThePlay) {
    RoundGame* g = MakeGame(false);
    wx::GameObject* canvas = wx::GameObject::Create("Canvas");
    canvas->AddComponent<wx::Canvas>();
    wx::GameObject* fieldGo = wx::GameObject::Create("Name", canvas);
    fieldGo->AddComponent<wx::RectTransform>();
    fieldGo->AddComponent<wx::Image>();
    auto* field = fieldGo->AddComponent<wx::InputField>();
    Step();
    // The same W is pressed with the field active and after it is released. Only the second press
    // wins, so it is the active field that holds the shortcut back.
    field->ActivateInputField();
    Press(wx::Key::W);
    Press(wx::Key::L);
    EXPECT_FALSE(g->gameFinished);
    field->DeactivateInputField();
    Press(wx::Key::W);
    EXPECT_TRUE(g->victory);
}

TEST_F(LevelTest, WinsAndLosesByKeyAndTheKeysStillActAfterTheEnd) {
    RoundGame* g = MakeGame(false);
    // Read after the start step, which may already have run an update, so only the difference is
    // compared.
    int before = g->updates;
    Steps(2);
    EXPECT_EQ(g->updates, before + 2);
    wx::LogCapture log;
    Press(wx::Key::W);
    EXPECT_TRUE(g->victory);
    EXPECT_TRUE(g->gameFinished);
    EXPECT_EQ(log.Count("Level End"), 1);
    int updates = g->updates;
    Steps(3);
    EXPECT_EQ(g->updates, updates) << "no Update2 once finished";

    // A second end is accepted: it overwrites the win with a loss and raises OnEnd again, so
    // handlers of OnEnd must bear being called twice for one game.
    Press(wx::Key::L);  // End keeps no guard
    EXPECT_FALSE(g->victory);
    EXPECT_EQ(Count("OnEnd"), 2);
    EXPECT_EQ(log.Count("Level End"), 2);

    Press(wx::Key::Escape);
    ASSERT_FALSE(ManagerScenes::additiveScenes.empty());
    EXPECT_EQ(ManagerScenes::additiveScenes.back().name, "Transition");
    EXPECT_EQ(Transition::sceneToLoad, "CharacterMenu");
    EXPECT_EQ(g->updates, updates);
}

// Both keys go down before a single step. Escape must not cut the frame short, so L still ends the
// game, and because the keys are handled before Update2, the hook no longer runs in that frame.
TEST_F(LevelTest, TheBackKeyFrameStillRunsTheOtherKeysAndTheUpdate) {
    RoundGame* g = MakeGame(false);
    int updates = g->updates;
    wx::Input::OnKey(wx::Key::Escape, true);
    wx::Input::OnKey(wx::Key::L, true);
    Step();
    EXPECT_EQ(Transition::sceneToLoad, "CharacterMenu");
    EXPECT_TRUE(g->gameFinished);
    EXPECT_FALSE(g->victory);
    EXPECT_EQ(g->updates, updates) << "L ended the play before the hook's turn";
}

// The game is in round 2 with 20 points and a lost end when it restarts. The hook already sees
// gameFinished as 0, and the level stays at 0 because this Restart2 does not call Next.
TEST_F(LevelTest, RestartClearsTheCountersBeforeItsHookAndEvent) {
    RoundGame* g = MakeGame();
    g->AddScore(20);
    g->Next();
    g->End(false);
    gCalls.clear();
    g->Restart();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"Restart2 finished=0", "OnRestart level=0 score=0"}));
    EXPECT_FALSE(g->gameFinished);
    EXPECT_EQ(g->currentGap, 0);
}

// An answer raises its event and nothing else: the score stays 0, so giving points is left to the
// game.
TEST_F(LevelTest, AnswersRaiseTheirOwnEvent) {
    RoundGame* g = MakeGame(false);
    gCalls.clear();
    g->Answer(true);
    g->Answer(false);
    g->Answer(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnAnswerGood level=0 score=0",
                                                "OnAnswerWrong level=0 score=0",
                                                "OnAnswerWrong level=0 score=0"}));
}

}  // namespace
