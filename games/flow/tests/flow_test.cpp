#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "games/flow/tests/flow_fixture.h"
#include "menus/progress_bar.h"
#include "platform/renderer.h"
#include "tests/support/finger.h"
#include "tests/support/sound_probe.h"

namespace {

using flowtest::EventLog;
using flowtest::FlowTest;
using flowtest::Path;

// The first tutorial grid a child sees (4 x 4): red dots at (0,3) and (3,3), blue at (0,2) and
// (3,2); the two bottom rows are empty.
constexpr int kRed = 0, kBlue = 1;

// The cells come in the order the pipe holds them, from its start to its open end, so comparing
// with a path checks direction as well as membership. References whose cell is gone are skipped.
std::vector<std::pair<int, int>> PipeCells(const Flow::Controller* c, int id) {
    std::vector<std::pair<int, int>> out;
    for (const auto& ref : c->cellsInPath[id])
        if (const Flow::Cell* cell = ref.get()) out.emplace_back(cell->x, cell->y);
    return out;
}

// Loading silently shortens the lists when a grid is malformed, so the counts are what reveals a
// dropped grid; calling Check again confirms those that were kept.
TEST_F(FlowTest, EveryGridOfTheFileIsPlayableAndItsSolutionChecks) {
    ASSERT_EQ(set.tutorial.size(), 5u);
    ASSERT_GE(set.levels.size(), 15u);
    std::set<std::string> names;
    for (const auto* list : {&set.tutorial, &set.levels}) {
        for (const auto& l : *list) {
            // Names must be unique across both lists, because the fixture finds a level's data by
            // name and takes the first match.
            EXPECT_TRUE(names.insert(l.name).second) << l.name;
            EXPECT_EQ(Flow::LevelFile::Check(l), "") << l.name;
            EXPECT_GE(l.width, 4);
            EXPECT_LE(l.width, 6);
            EXPECT_EQ(l.width, l.height);
            EXPECT_LE(l.colours(), 5);
        }
    }
}

TEST_F(FlowTest, AFirstPlayPlaysTheTutorialInOrderOneToFourThenZeroWithTheHand) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(controller->gameName, "Flow");
    // -2 means that no pipe is being drawn; it differs from the -1 that a cell without a colour
    // carries.
    EXPECT_EQ(controller->drawingBallId, -2);
    Step();
    // Play begins at index 1 and index 0 comes last, which is why tutorial_0 closes the expected
    // order below.
    ASSERT_EQ(controller->currentLevel, 1);
    Hand* hand = controller->hand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    // The hand starts on child 0 of the cells: one dot of the first pair.
    wx::Transform* cells = controller->loadedLevel->transform().GetChild(0);
    auto* first = cells->GetChildObject(0)->GetComponent<Flow::Cell>();
    auto* sixth = cells->GetChildObject(5)->GetComponent<Flow::Cell>();
    EXPECT_TRUE(first->hasBall && sixth->hasBall);
    EXPECT_EQ(first->ballId, 0);
    EXPECT_EQ(sixth->ballId, 0);
    EXPECT_LT(wx::Vec2::Distance(hand->position(), first->transform().position()), 1e-3f);

    // Joining the first pair takes the hand away.
    Draw(SolutionPipe(*Data(), 0));
    EXPECT_FALSE(controller->hand);

    std::vector<std::string> played{LevelName()};
    EventLog log;
    while (!controller->gameFinished) {
        // On the first round red is already joined. SolveLevel draws it once more, which works
        // because a press on a joined pair's dot starts the pipe afresh.
        SolveLevel();
        // After the last grid there is no next one to name, so without this test an extra entry
        // would spoil the list.
        if (!controller->gameFinished) played.push_back(LevelName());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"tutorial_1", "tutorial_2", "tutorial_3",
                                                "tutorial_4", "tutorial_0"}));
    EXPECT_TRUE(controller->victory);
    EXPECT_EQ(log.Count("wrong"), 0);
    EXPECT_EQ(log.Count("good"), 0);  // the game never answers good or scores
    EXPECT_EQ(log.Count("score"), 0);
    EXPECT_EQ(wx::PlayerPrefs::GetInt(Flow::Controller::kTutorialKey), 1);
}

TEST_F(FlowTest, OnceTheTutorialIsDoneARunShufflesTheGridsAndShowsNoHand) {
    // Has to come before Load, so that the scene starts with the tutorial marked as done.
    wx::PlayerPrefs::SetInt(Flow::Controller::kTutorialKey, 1);
    Load();
    Step();
    EXPECT_FALSE(controller->hand);
    EXPECT_EQ(controller->levels.size(), set.levels.size());
    std::vector<std::string> played;
    // The limit of five and the check after the loop together show that a run ends within five
    // grids, though all the file's levels are at hand.
    for (int i = 0; i < 5 && !controller->gameFinished; ++i) {
        played.push_back(LevelName());
        SolveLevel();
    }
    EXPECT_TRUE(controller->gameFinished);
    std::set<std::string> tutorial;
    for (const auto& l : set.tutorial) tutorial.insert(l.name);
    for (const auto& name : played) EXPECT_EQ(tutorial.count(name), 0u) << name;
    // This is the order that indices 1, 2, 3, 4, 0 would give on an unshuffled list beginning with
    // grid_01. The fixed seed keeps the outcome the same from run to run.
    EXPECT_NE(played,
              (std::vector<std::string>{"grid_02", "grid_03", "grid_04", "grid_05", "grid_01"}));
}

TEST_F(FlowTest, ASolvedGridGoesOnAfterAShortPause) {
    Load();
    Step();
    Draw({{0, 3}, {1, 3}, {2, 3}, {3, 3}});
    EXPECT_EQ(controller->currentLevel, 1);
    Draw({{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    // 0.42 s of real time.
    Steps(20);
    EXPECT_EQ(controller->currentLevel, 1);
    Steps(10);
    EXPECT_EQ(controller->currentLevel, 2);
    EXPECT_EQ(LevelName(), "tutorial_2");
    // The bar has grown by the grid just solved.
    Steps(40);
    EXPECT_NEAR(controller->bar->amount(), 1.0f / controller->iterations, 1e-3f);
}

// A finger copying the hand's drag, in a straight line from where it presses to where it lets
// go, joins the first pair of dots.
TEST_F(FlowTest, CopyingTheHandsDragJoinsThePair) {
    Load();
    Step();
    Hand* hand = controller->hand.get();
    ASSERT_NE(hand, nullptr);
    wx::Vec2 from = hand->position();
    Steps(185);  // a second held, two of travel
    wx::Vec2 to = hand->position();
    ASSERT_GT((to - from).Length(), 1.0f);
    finger::Drag(from, to, 12, [&] { Step(); });
    EXPECT_EQ(PipeCells(controller, kRed),
              (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_FALSE(controller->hand);
}

// Each cell the pipe reaches is heard, and a pipe that joins its pair is heard as well.
TEST_F(FlowTest, ThePipeIsHeardAsItGrowsAndWhenItJoins) {
    soundprobe::Listening sound;
    Load();
    Step();
    Press(0, 3);
    MoveTo(1, 3);
    EXPECT_EQ(soundprobe::Playing(controller->pathSound), 1);
    MoveTo(2, 3);
    EXPECT_EQ(soundprobe::Playing(controller->pathSound), 2);
    EXPECT_EQ(soundprobe::Playing(controller->pathCompletedSound), 0);
    MoveTo(3, 3);
    EXPECT_EQ(soundprobe::Playing(controller->pathCompletedSound), 1);
    Release();
}

// Each case draws on the first tutorial grid, then checks the pipes.
struct EditCase {
    const char* name;
    std::vector<Path> strokes;  // each a press, moves and a release
    // The cells each pipe should hold after all strokes, in drawing order; empty when the pipe is
    // gone.
    Path red, blue;
    // How many "wrong" events the strokes should raise; cases that leave it out expect none.
    int wrong = 0;
};

TEST_F(FlowTest, DrawingCuttingAndRefusingFollowThePipesRules) {
    // In the crossing case blue runs (0,2), (0,1), (1,1), (2,1), (3,1), (3,2). Red then enters
    // (1,1), so blue loses that cell and all after it and keeps (0,2), (0,1). Going back onto the
    // starting dot empties the pipe altogether, and the moves that follow in the same stroke add
    // nothing.
    const EditCase cases[] = {
        {"back over the own pipe shortens it",
         {{{0, 3}, {1, 3}, {2, 3}, {1, 3}}},
         {{0, 3}, {1, 3}},
         {}},
        {"through another pipe cuts it at the crossing",
         {{{0, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}}, {{0, 3}, {1, 3}, {1, 2}, {1, 1}}},
         {{0, 3}, {1, 3}, {1, 2}, {1, 1}},
         {{0, 2}, {0, 1}}},
        {"pressing a joined pair's dot starts it again from there",
         {{{0, 3}, {1, 3}, {2, 3}, {3, 3}}, {{3, 3}}},
         {{3, 3}},
         {}},
        {"pressing the middle keeps the part up to it and goes on",
         {{{0, 3}, {1, 3}, {2, 3}, {3, 3}}, {{1, 3}, {1, 2}, {1, 1}}},
         {{0, 3}, {1, 3}, {1, 2}, {1, 1}},
         {}},
        {"a diagonal or a jump adds nothing", {{{0, 3}, {1, 2}, {2, 3}}}, {{0, 3}}, {}},
        {"a pipe cut back to its dot takes nothing until the next press",
         {{{0, 3}, {1, 3}, {0, 3}, {1, 3}, {2, 3}}},
         {},
         {}},
        {"another colour's dot is refused and drawing goes on from the same end",
         {{{0, 3}, {0, 2}, {1, 3}}},
         {{0, 3}, {1, 3}},
         {},
         1},
        {"another colour's started pipe keeps its dot",
         {{{0, 2}, {0, 1}}, {{0, 3}, {0, 2}}},
         {{0, 3}},
         {{0, 2}, {0, 1}},
         1},
        {"a press on an empty cell draws nothing", {{{1, 1}, {1, 2}, {1, 3}}}, {}, {}},
    };
    for (const EditCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh scene for each case keeps earlier strokes out. No case leaves both pairs joined,
        // so the tutorial never gets past its first grid.
        Load();
        Step();
        ASSERT_EQ(LevelName(), "tutorial_1");
        // Created after loading, so it counts just the events of this case's strokes.
        EventLog log;
        for (const Path& s : k.strokes) Draw(s);
        EXPECT_EQ(PipeCells(controller, kRed), k.red);
        EXPECT_EQ(PipeCells(controller, kBlue), k.blue);
        EXPECT_EQ(log.Count("wrong"), k.wrong);
        EXPECT_FALSE(controller->drawingPath);
        EXPECT_EQ(controller->drawingBallId, -2);
        // Every cell off the pipes shows nothing and belongs to no colour.
        std::set<std::pair<int, int>> onPipes(k.red.begin(), k.red.end());
        onPipes.insert(k.blue.begin(), k.blue.end());
        for (Flow::Cell* c : controller->Cells()) {
            if (onPipes.count({c->x, c->y})) continue;
            EXPECT_FALSE(c->inPath) << c->x << "," << c->y;
            EXPECT_FALSE(c->pathTransform->activeSelf()) << c->x << "," << c->y;
            // A cell with a dot keeps its colour even when no pipe runs through it, so the -1 is
            // expected of the others alone.
            if (!c->hasBall) {
                EXPECT_EQ(c->ballId, -1) << c->x << "," << c->y;
            }
        }
    }
}

TEST_F(FlowTest, EachSegmentReachesBackToTheCellThePipeCameFrom) {
    Load();
    Step();
    // Red winds through the empty rows, turning every way.
    Path snake{{3, 3}, {2, 3}, {1, 3}, {1, 2}, {1, 1}, {0, 1},
               {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}};
    Press(snake[0].first, snake[0].second);
    for (size_t i = 1; i < snake.size(); ++i) MoveTo(snake[i].first, snake[i].second);
    for (size_t i = 1; i < snake.size(); ++i) {
        Flow::Cell* prev = CellAt(snake[i - 1].first, snake[i - 1].second);
        Flow::Cell* cell = CellAt(snake[i].first, snake[i].second);
        SCOPED_TRACE(std::to_string(cell->x) + "," + std::to_string(cell->y));
        ASSERT_TRUE(cell->pathTransform->activeSelf());
        EXPECT_EQ(cell->pathRenderer->color, controller->colors[kRed]);
        // The bar's centre lies half-way between this cell and the one before it.
        wx::Vec2 mid = (prev->transform().position() + cell->transform().position()) * 0.5f;
        wx::Vec2 bar = cell->pathRenderer->transform().position();
        EXPECT_LT(wx::Vec2::Distance(mid, bar), 1e-3f);
        // It lies along the step, longer than a cell and narrower than half of one, from a
        // picture of its own shape (round ends, not squeezed ones).
        const wx::SpriteRenderer& r = *cell->pathRenderer;
        const wx::Vec2 size = r.drawSize();
        const bool standing = prev->x == cell->x;
        EXPECT_GT(standing ? size.y : size.x, 1.0f);
        EXPECT_LT(standing ? size.x : size.y, 0.5f);
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_NEAR(r.sprite->pixelSize.x / r.sprite->pixelSize.y, size.x / size.y, 0.01f);
    }
    // The starting dot draws no segment of its own.
    EXPECT_FALSE(CellAt(3, 3)->pathTransform->activeSelf());
    Release();
}

TEST_F(FlowTest, DirectionsAndNeighbours) {
    Load();
    Step();
    struct Case {
        // Directions as seen from the first cell: 0 is towards smaller x, 1 smaller y, 2 larger x
        // and 3 larger y. From (1,1) to (1,0) is therefore 1.
        int x1, y1, x2, y2, direction;
        bool connected;
    };
    // Connected means exactly one step along one axis: (1,1) to (2,2) is diagonal, (1,1) to (3,1)
    // is two steps and (1,1) to itself is none, so all three are false.
    const Case cases[] = {
        {1, 1, 1, 0, 1, true},  {1, 1, 1, 2, 3, true},  {1, 1, 0, 1, 0, true},
        {1, 1, 2, 1, 2, true},  {1, 1, 2, 2, 2, false}, {1, 1, 3, 1, 2, false},
        {1, 1, 1, 3, 3, false}, {1, 1, 1, 1, 3, false},
    };
    for (const Case& k : cases) {
        Flow::Cell* a = CellAt(k.x1, k.y1);
        Flow::Cell* b = CellAt(k.x2, k.y2);
        SCOPED_TRACE(std::to_string(k.x2) + "," + std::to_string(k.y2));
        EXPECT_EQ(Flow::Controller::CellsConnected(*a, *b), k.connected);
        // Direction is compared for neighbours alone; the number given in the other rows is not
        // checked.
        if (k.connected) {
            EXPECT_EQ(Flow::Controller::Direction(*a, *b), k.direction);
        }
    }
}

}  // namespace
