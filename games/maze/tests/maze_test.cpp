// The maze's level files, its editor's file handling and one run of the game in a clean
// runtime: mazes are finished by rolling the ball onto the pot (the space key puts it there).
#include "games/maze/maze.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_user.h"
#include "games/maze/controller.h"
#include "games/maze/line.h"
#include "games/maze/maze_creator.h"
#include "menus/progress_bar.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/ui/input_field.h"
#include "tests/support/core_fixture.h"
#include "tests/support/interface_button.h"

namespace games {
// maze_scene.cpp defines this. It registers "Maze" and "MazeEditor", the two scene names that Load
// below opens.
void RegisterMaze();
}

namespace {

namespace fs = std::filesystem;
using Maze::LevelText;

// Puts a fixed random seed, the source tree's assets and both maze scenes in place for each test.
// The tests of level files work on Maze::Maze alone and never call Load; the others call Load
// first, which fills `controller` and `creator`, and then Step, because loading only builds the
// scene and the first frame starts the game in it.
class MazeTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // With a fixed seed, whatever is drawn from wx::Random comes out the same on each run of
        // the tests.
        wx::Random::InitState(21);
        // Both Level() and the scene's own level list read paths that start at
        // "games/maze/assets/", so the root has to be set before a scene is loaded. Registering a
        // scene reads nothing yet.
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        games::RegisterMaze();
    }
    // Controller and creator sit on the same object, "Controller". A second call points both
    // members at the newly built scene, so a test must not go on using components it took from the
    // scene before. Returns null if the object is not there, which the tests assert on before they
    // go further.
    Maze::Controller* Load(const std::string& scene = "Maze") {
        wx::SceneManager::LoadSceneNow(scene);
        wx::GameObject* go = wx::FindObject("Controller");
        controller = go ? go->GetComponent<Maze::Controller>() : nullptr;
        creator = go ? go->GetComponent<Maze::MazeCreator>() : nullptr;
        return controller;
    }
    // Holds space for a frame: the ball sits on the pot and the trigger fires.
    void RollOntoThePot() {
        // The key is down for one frame only and three more frames follow. Tests read conterMaze
        // straight after this call, so a finished maze has to be counted within these four frames.
        wx::Input::OnKey(wx::Key::Space, true);
        Step();
        wx::Input::OnKey(wx::Key::Space, false);
        Steps(3);
    }
    // The number counts from 1 and is padded to two digits: 3 reads maze03.json.
    static std::string Level(int i) {
        char name[64];
        std::snprintf(name, sizeof name, "games/maze/assets/levels/maze%02d.json", i);
        return wx::Resources::ReadText(name);
    }
    // Both are null until Load has run, and they point into the scene without owning anything.
    Maze::Controller* controller = nullptr;
    Maze::MazeCreator* creator = nullptr;
};

// Every shipped level reads as a maze whose pot can be reached from the ball, with a way that
// can be changed somewhere (a loop on it), from 4 x 4 up to 9 x 6.
TEST_F(MazeTest, EveryLevelFileIsAReadableMazeWithAWayToThePot) {
    // Sizes are compared by their number of cells, and two neighbouring levels may be equally
    // large: 4 x 4 counts as 16, 9 x 6 as 54.
    int previousCells = 0;
    for (int i = 1; i <= 12; ++i) {
        auto m = Maze::Maze::Load(LevelText{"maze" + std::to_string(i), Level(i)});
        ASSERT_TRUE(m) << i;
        EXPECT_GE(m->width * m->height, previousCells) << "sizes grow";
        previousCells = m->width * m->height;
        // The outer border is closed: the ball cannot leave the board.
        for (int x = 0; x < m->width; ++x)
            EXPECT_TRUE(m->GetHorizontal(x, 0) && m->GetHorizontal(x, m->height)) << i;
        // There is one more column of vertical edges than there are cells across, so x = width is
        // the right border, just as y = height is the top one for horizontals.
        for (int y = 0; y < m->height; ++y)
            EXPECT_TRUE(m->GetVertical(0, y) && m->GetVertical(m->width, y)) << i;
        // Start and end are points, not cell indices. The cast cuts them down to the cell that
        // holds them: a start of (2.5, 1) lies in cell (2, 1).
        int sc = static_cast<int>(m->startX), sr = static_cast<int>(m->startY);
        int ec = static_cast<int>(m->endX), er = static_cast<int>(m->endY);
        std::set<std::pair<int, int>> seen{{sc, sr}};
        std::vector<std::pair<int, int>> todo{{sc, sr}};
        int openInner = 0;
        while (!todo.empty()) {
            auto [c, r] = todo.back();
            todo.pop_back();
            // insert().second is false for a cell already seen; that one test both marks the cell
            // and keeps it from being queued twice.
            auto go = [&](int nc, int nr, bool wall) {
                if (wall || !seen.insert({nc, nr}).second) return;
                todo.push_back({nc, nr});
            };
            // An edge carries the index of the cell to its right or above it. From cell (2, 1),
            // the way right crosses vertical (3, 1) and the way left vertical (2, 1); the way up
            // crosses horizontal (2, 2) and the way down horizontal (2, 1).
            if (c + 1 < m->width) go(c + 1, r, m->GetVertical(c + 1, r));
            if (c > 0) go(c - 1, r, m->GetVertical(c, r));
            if (r + 1 < m->height) go(c, r + 1, m->GetHorizontal(c, r + 1));
            if (r > 0) go(c, r - 1, m->GetHorizontal(c, r));
        }
        EXPECT_TRUE(seen.count({ec, er})) << "maze " << i << " has no way to the pot";
        // Every cell must be reached, not just the pot's, so no part of the board is walled off.
        EXPECT_EQ(static_cast<int>(seen.size()), m->width * m->height) << i;
        // The border was checked as closed above, so each open edge counted here lies between two
        // cells. A 4 x 4 maze needs 15 of them to join its 16 cells, and the 16th must close a
        // loop.
        for (bool wall : m->horizontals) openInner += !wall;
        for (bool wall : m->verticals) openInner += !wall;
        // A spanning tree opens cells - 1 edges; more means loops, hence choices of way.
        EXPECT_GT(openInner, m->width * m->height - 1) << i;
    }
}

TEST_F(MazeTest, AFileWrittenByTheEditorLoadsBackEqualAndIsRemembered) {
    Maze::Maze m(5, 3);
    // The three openings include one on the border: with a width of 5, vertical (5, 2) is the
    // right edge of the top row. Saving must keep it open and not close the border again.
    m.SetHorizontal(2, 1, false);
    m.SetVertical(5, 2, false);
    m.SetVertical(1, 0, false);
    m.startX = 0.5f;
    m.startY = 0;
    m.endX = 4.5f;
    m.endY = 2;
    ASSERT_TRUE(m.Save("round trip"));
    EXPECT_TRUE(wx::Storage::Exists(Maze::Maze::SAVE_PATH() + "/round trip.json"));
    // A std::string is the name of a file under SAVE_PATH, without its ending. The LevelText
    // overload used elsewhere parses text that is already in memory.
    auto back = Maze::Maze::Load(std::string("round trip"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
    EXPECT_EQ(wx::PlayerPrefs::GetString("previous_maze"), "round trip");
    // The file keeps the level format's field order.
    auto text = wx::Storage::ReadFile(Maze::Maze::SAVE_PATH() + "/round trip.json");
    ASSERT_TRUE(text);
    std::vector<size_t> at;
    for (const char* key : {"\"width\"", "\"height\"", "\"startX\"", "\"startY\"", "\"endX\"",
                            "\"endY\"", "\"horizontals\"", "\"verticals\""})
        at.push_back(text->find(key));
    // Rising offsets in the text stand for the order of the fields. The keys are searched with
    // their quotes, so a key cannot match inside a longer word.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]);
}

// The names cover the empty one, the parent folder, both kinds of slash and an absolute path.
// "a..b" would stay in the folder, but two dots in a row are refused wherever they stand.
TEST_F(MazeTest, AFileNameThatWouldLeaveTheFolderIsRefused) {
    Maze::Maze m(4, 4);
    for (std::string name : {"", "../escape", "..", "a/b", "/tmp/abs", "sub\\x", "a..b"}) {
        wx::LogCapture log;
        EXPECT_FALSE(m.Save(name)) << name;
        EXPECT_TRUE(
            log.Contains("Maze: file name <" + name + "> refused: it would leave Resources/Maze"))
            << name;
        // Without this, the line logged by Save would satisfy the check on Load too.
        log.Clear();
        EXPECT_FALSE(Maze::Maze::Load(name)) << name;
        EXPECT_TRUE(
            log.Contains("Maze: file name <" + name + "> refused: it would leave Resources/Maze"))
            << name;
    }
    // From Resources/Maze, "../escape" would have landed exactly here, one folder up.
    EXPECT_FALSE(wx::Storage::Exists(wx::Storage::persistentDataPath() + "/Resources/escape.json"));
    EXPECT_FALSE(wx::PlayerPrefs::HasKey("previous_maze"));
}

// A load that fails must leave "previous_maze" unset, since the editor opens on that name the next
// time.
TEST_F(MazeTest, AMissingEditorFileIsReportedAndBuildsNothing) {
    wx::LogCapture log;
    EXPECT_FALSE(Maze::Maze::Load(std::string("nowhere")));
    EXPECT_TRUE(log.Contains("File <nowhere> not found."));
    EXPECT_FALSE(wx::PlayerPrefs::HasKey("previous_maze"));
}

// Files edited by hand: each fault is refused with a line naming the level and the fault.
TEST_F(MazeTest, AHandEditedFileThatIsNotAMazeIsRefusedWithALogLine) {
    // A 2 x 2 maze has 2 x 3 = 6 horizontal and 3 x 2 = 6 vertical edges, which is where the
    // counts in the messages below come from.
    std::string good = Maze::Maze(2, 2).ToJson();
    // Swaps the first match in a copy of the good text. The pieces searched for must match
    // ToJson's layout to the space: if one is not found, replace gets npos as its position and
    // throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        std::string text, why;
    };
    // A width of 3 makes both lists too short (9 and 8 entries needed), and the horizontals are
    // reported first. A width of 0 is refused for the size itself, before any counting. 4294967298
    // is 2^32 + 2 and -4294967294 is -2^32 + 2: cut to 32 bits, both would read as a valid 2, so
    // the range has to be checked on the full number.
    std::vector<Case> cases = {
        {with("\"horizontals\": [\n        true,", "\"horizontals\": ["),
         "\"horizontals\" holds 5 entries where the size needs 6"},
        {with("\"verticals\": [\n        true,", "\"verticals\": [\n        true,\n        true,"),
         "\"verticals\" holds 7 entries where the size needs 6"},
        {with("\"width\": 2", "\"width\": 3"),
         "\"horizontals\" holds 6 entries where the size needs 9"},
        {with("\"width\": 2", "\"width\": 0"), "its size 0 x 2 is out of range"},
        {with("\"width\": 2", "\"width\": 4294967298"), "\"width\" is out of range"},
        {with("\"height\": 2", "\"height\": -4294967294"), "\"height\" is out of range"},
        {with("\"height\": 2", "\"height\": 2.5"), "\"height\" is not a whole number"},
        {with("\"startX\": 0.0", "\"startX\": \"left\""), "\"startX\" is not a number"},
        {with("\"verticals\": [\n        true,", "\"verticals\": [\n        1,"),
         "\"verticals\" holds something other than true or false"},
        {"{\"width\": 2", "it is not a JSON object"},
        {"[1, 2]", "it is not a JSON object"},
    };
    // The unchanged text has to load, or the refusals below would say nothing about the single
    // fault put into each.
    ASSERT_TRUE(Maze::Maze::Load(LevelText{"good", good}));
    for (const Case& c : cases) {
        wx::LogCapture log;
        EXPECT_FALSE(Maze::Maze::Load(LevelText{"edited", c.text})) << c.why;
        EXPECT_TRUE(log.Contains("Maze: level <edited> refused: " + c.why)) << c.why;
    }
    // The editor refuses the same file from the data folder.
    ASSERT_TRUE(wx::Storage::EnsureDirectory(Maze::Maze::SAVE_PATH()));
    // The file's name without its ending becomes the level's name in the log, as the check below
    // expects. The text is the first case, one horizontal short.
    ASSERT_TRUE(wx::Storage::AtomicWrite(Maze::Maze::SAVE_PATH() + "/short.json", cases[0].text));
    wx::LogCapture log;
    EXPECT_FALSE(Maze::Maze::Load(std::string("short")));
    EXPECT_TRUE(log.Contains("Maze: level <short> refused: " + cases[0].why));
}

// A FIFO in the editor's folder used to hang the game, a link to /dev/zero to take the memory;
// a killed save's temporary file stayed for ever.
TEST_F(MazeTest, OnlyALevelFileOfALevelSizeIsReadAndKilledSavesAreCleaned) {
    const std::string folder = Maze::Maze::SAVE_PATH();
    ASSERT_TRUE(wx::Storage::EnsureDirectory(folder));
    // Shaped like a save's temporary file: a dot, the target's name and a six-character ending.
    // None of the loads below names "mine", so its removal shows that loading any file clears up
    // the folder.
    const std::string leftover = folder + "/.mine.json.Qw3rTy";
    std::ofstream(leftover) << "{\"width\": 2";
    // Opening a FIFO to read blocks until somebody writes to it, so Load must find out what kind
    // of file it has before opening it that way. That the test gets past this name is part of the
    // check.
    ASSERT_EQ(mkfifo((folder + "/fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder + "/zero.json");
    // The JSON is a valid 2 x 2 maze followed by 1 MiB of spaces. Only its size can get it
    // refused, and it is reported like a file that is not there.
    std::ofstream(folder + "/huge.json") << Maze::Maze(2, 2).ToJson() << std::string(1 << 20, ' ');
    for (const char* name : {"fifo", "zero", "huge"}) {
        wx::LogCapture log;
        EXPECT_FALSE(Maze::Maze::Load(std::string(name))) << name;
        EXPECT_TRUE(log.Contains("File <" + std::string(name) + "> not found.")) << name;
    }
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::is_fifo(folder + "/fifo.json")) << "left as it is";
    EXPECT_FALSE(wx::PlayerPrefs::HasKey("previous_maze"));
}

TEST_F(MazeTest, ARunIsFiveDifferentMazesWithTheBarFollowingAndEndsASecondAfterTheLast) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(controller->gameName, "Maze");
    EXPECT_EQ(controller->character, 0);
    EXPECT_EQ(controller->iterations, 5);
    Step();
    std::set<int> used;
    for (int maze = 1; maze <= 5; ++maze) {
        ASSERT_TRUE(controller->player->activeSelf()) << maze;
        // The level's index is already in mazeIndexUsed while its maze is being played, so maze 1
        // is read from entry 0 before the ball moves.
        used.insert(controller->mazeIndexUsed[maze - 1]);
        RollOntoThePot();
        EXPECT_EQ(controller->conterMaze, maze);
        EXPECT_FALSE(controller->player->activeSelf()) << "the ball leaves play at once";
        // Gives the bar time to reach its new value: each of five mazes adds a fifth, so it stands
        // at 0.6 after the third.
        Steps(40);
        EXPECT_NEAR(controller->progressBar->amount(), 0.2f * maze, 1e-4) << maze;
        if (maze < 5) {
            ASSERT_TRUE(StepUntil([&] { return controller->player->activeSelf(); }, 40));
        }
    }
    // Five distinct indices for five mazes mean that no level was drawn twice.
    EXPECT_EQ(used.size(), 5u);
    // By now 44 frames have passed since the last pot was reached (1 + 3 in RollOntoThePot, then
    // 40). The run must still be open here and close within the next 40.
    EXPECT_FALSE(controller->gameFinished);
    EXPECT_TRUE(StepUntil([&] { return controller->gameFinished; }, 40));
    EXPECT_TRUE(controller->victory);
}

TEST_F(MazeTest, FewerLevelsThanIterationsPlayEachOnceAndEnd) {
    ASSERT_NE(Load(), nullptr);
    // The list can still be exchanged between Load and the first Step, because the controller does
    // not read the levels before it starts. "{}" is a JSON object, so it is refused only for its
    // lacking width.
    controller->levels = {{"a", Level(1)}, {"broken", "{}"}, {"b", Level(2)}};
    wx::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("Maze: level <broken> refused: \"width\" is not a whole number"));
    EXPECT_TRUE(log.Contains("Maze: 2 readable levels for a run of 5: each is played once"));
    EXPECT_EQ(controller->mazesInRun(), 2);
    std::set<int> used;
    for (int maze = 1; maze <= 2; ++maze) {
        used.insert(controller->mazeIndexUsed[maze - 1]);
        RollOntoThePot();
        // After the last maze the ball does not come back, so the wait has to end on gameFinished
        // as well.
        StepUntil([&] { return controller->player->activeSelf() || controller->gameFinished; },
                  120);
    }
    // Indices refer to the list as it was given: the broken entry keeps its place 1 and is passed
    // over.
    EXPECT_EQ(used, (std::set<int>{0, 2}));
    EXPECT_TRUE(StepUntil([&] { return controller->gameFinished; }, 120));
    EXPECT_TRUE(controller->victory);
    Steps(40);
    // The bar divides by the mazes in this run, not by `iterations`: two of two fill it, where two
    // of five would leave it at 0.4.
    EXPECT_NEAR(controller->progressBar->amount(), 1.0f, 1e-4);
}

TEST_F(MazeTest, TheSpringAnchorKeepsBetweenItsBoundsInTheTouchsDirection) {
    ASSERT_NE(Load(), nullptr);
    controller->minSpringDistance = 0.4f;
    controller->maxSpringDistance = 1.2f;
    struct Case {
        wx::Vec2 touch, anchor;
    };
    // The distance is held between 0.4 and 1.2 while the direction stays. 0.1 is raised to 0.4,
    // and 0.8 is left alone. (3, 4) is 5 long and is cut to 1.2, giving 3/5 x 1.2 = 0.72 and 4/5 x
    // 1.2 = 0.96. A touch right on the centre has no direction and leaves the anchor there.
    for (Case c : {Case{{0.1f, 0}, {0.4f, 0}}, Case{{0, -0.8f}, {0, -0.8f}},
                   Case{{3, 4}, {0.72f, 0.96f}}, Case{{0, 0}, {0, 0}}}) {
        wx::Vec2 a = controller->AnchorFor({0, 0}, c.touch);
        EXPECT_NEAR(a.x, c.anchor.x, 1e-4) << c.touch.x << "," << c.touch.y;
        EXPECT_NEAR(a.y, c.anchor.y, 1e-4) << c.touch.x << "," << c.touch.y;
    }
    // Distances are measured from the first point, not from the origin: 0.1 to its right becomes
    // 0.4, so 2 + 0.4.
    wx::Vec2 b = controller->AnchorFor({2, 1}, {2.1f, 1});
    EXPECT_NEAR(b.x, 2.4f, 1e-4);
}

TEST_F(MazeTest, SegmentsFollowTheirFlagsAndOddSizesTruncateTheirOffset) {
    ASSERT_NE(Load(), nullptr);
    Step();
    Maze::Maze m(5, 5);
    m.SetVertical(2, 3, false);
    m.SetHorizontal(0, 0, false);  // the outer border can be open too
    m.startX = 2.5f;
    m.startY = 1;
    m.endX = 0.5f;
    m.endY = 4;
    ASSERT_TRUE(creator->LoadMaze(LevelText{"odd", m.ToJson()}));
    int lines = 0;
    for (const auto& child : creator->mazeParent->transform().children()) {
        auto* line = child->GetComponent<Maze::Line>();
        ASSERT_NE(line, nullptr);
        ++lines;
        bool flag =
            line->vertical ? m.GetVertical(line->x, line->y) : m.GetHorizontal(line->x, line->y);
        EXPECT_EQ(line->present(), flag);
        // An open edge keeps its object and its collider; as a trigger the collider no longer
        // stops the ball.
        EXPECT_EQ(child->GetComponent<wx::BoxCollider2D>()->isTrigger, !flag);
    }
    // Each edge gets a segment, wall or not: 5 x 6 horizontals and 6 x 5 verticals.
    EXPECT_EQ(lines, 5 * 6 + 5 * 6);
    // 5 div 2 = 2: a 5 x 5 maze is offset by 2 units, not 2.5.
    wx::GameObject* v = creator->mazeParent->FindChild("V_0_0");
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->transform().localPosition.x, -2);
    EXPECT_FLOAT_EQ(v->transform().localPosition.y, -2);
    wx::GameObject* h = creator->mazeParent->FindChild("H_4_5");
    ASSERT_NE(h, nullptr);
    // A segment extends upward from its position, and the quarter turn makes it extend to the
    // left. A horizontal therefore sits at its right end: 4 - 2 + 1 = 3, covering 2 to 3.
    EXPECT_FLOAT_EQ(h->transform().localPosition.x, 3);
    EXPECT_FLOAT_EQ(h->transform().localPosition.y, 3);
    EXPECT_FLOAT_EQ(h->transform().localRotation, 90);
    // The ball is raised half a cell to the middle of its cell: 2.5 - 2 = 0.5 across, 1 - 2 + 0.5
    // = -0.5 up.
    wx::Vec2 ball = creator->player->transform().position();
    EXPECT_FLOAT_EQ(ball.x, 0.5f);
    EXPECT_FLOAT_EQ(ball.y, -0.5f);
    // The end is raised a whole cell, 4 - 2 + 1 = 3, because the pot hangs half a unit below it.
    // That puts the pot at 2.5, the middle of the row from 2 to 3.
    wx::Vec2 end = creator->end->transform().position();
    EXPECT_FLOAT_EQ(end.x, -1.5f);
    EXPECT_FLOAT_EQ(end.y, 3.0f);
}

TEST_F(MazeTest, AFreshUserSeesTheHandUntilTheFirstTouch) {
    ASSERT_NE(Load(), nullptr);
    Step();
    ASSERT_TRUE(controller->hand);
    Steps(10);
    wx::Input::OnPointer(wx::PointerAction::Down, {900, 300});
    Step();
    Step();
    EXPECT_FALSE(controller->hand);
    // The object itself must leave the scene, not just the controller's reference to it.
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
    wx::Input::OnPointer(wx::PointerAction::Up, {900, 300});
    Step();
}

// A press on a button of the interface (the side menu's, here one of its own) is the button's:
// it neither pulls the ball nor ends the tutorial.
TEST_F(MazeTest, APressOnAnInterfaceButtonDoesNotPullTheBall) {
    ASSERT_NE(Load(), nullptr);
    Step();
    wx::GameObject* button = interfacebutton::InTheCorner({90, -85}, {130, 130});
    Steps(2);
    ASSERT_TRUE(controller->hand);
    // Taken before the press and compared exactly afterwards: the anchor may not move at all.
    wx::Vec2 anchor = controller->springTransform->transform().position();
    wx::Vec2 at = button->transform().position();
    wx::Input::OnPointer(wx::PointerAction::Down, at);
    Steps(3);
    EXPECT_TRUE(controller->hand);
    EXPECT_EQ(controller->springTransform->transform().position(), anchor);
    wx::Input::OnPointer(wx::PointerAction::Up, at);
    Step();
}

TEST_F(MazeTest, AUserWhoWonMazeNeverSeesTheHand) {
    // Set before the scene loads, and under the controller's gameName, which is the name a won
    // game is recorded by.
    ManagerUser::UserInfo.gamesCompleted = {"Maze"};
    ASSERT_NE(Load(), nullptr);
    Step();
    Step();
    EXPECT_FALSE(controller->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

TEST_F(MazeTest, TheEditorStartsOnTheLastFileOrAFullGridAndDrawsWallsWithAStroke) {
    ASSERT_NE(Load("MazeEditor"), nullptr);
    Step();
    ASSERT_TRUE(creator->editing);
    ASSERT_TRUE(creator->current());
    // No file is remembered yet, so the editor opens on a grid of the creator's own size with
    // every wall standing.
    EXPECT_EQ(creator->current()->width, creator->width);
    for (bool wall : creator->current()->horizontals) EXPECT_TRUE(wall);
    // A stroke across the middle of the grid flips each wall it passes once.
    Maze::Line* first = creator->SegmentAt({0.0f, 0.5f}, 0.25f);
    ASSERT_NE(first, nullptr);
    // Kept as plain numbers because `first` belongs to the scene that the second Load replaces.
    const int fx = first->x, fy = first->y;
    wx::LogCapture log;
    first->Toggle();
    EXPECT_FALSE(first->present());
    EXPECT_TRUE(log.Contains("Mouse over: (" + std::to_string(first->x) + " , " +
                             std::to_string(first->y) + ") vertical"));
    // Toggling has to change the maze's data along with the segment on screen, since the data is
    // what gets saved.
    EXPECT_FALSE(creator->current()->GetVertical(first->x, first->y));
    ASSERT_TRUE(creator->editorCanvas);
    EXPECT_TRUE(creator->editorCanvas->activeInHierarchy());
    // A name from the field that would leave the folder writes nothing.
    for (std::string bad : {"../drawn", "a/b", ""}) {
        wx::LogCapture refused;
        creator->filenameInput = bad;
        creator->Save();
        EXPECT_TRUE(refused.Contains("Maze: file name <" + bad +
                                     "> refused: it would leave Resources/Maze"));
    }
    EXPECT_FALSE(wx::Storage::Exists(wx::Storage::persistentDataPath() + "/Resources/drawn.json"));
    EXPECT_FALSE(wx::PlayerPrefs::HasKey("previous_maze"));
    creator->filenameInput = "drawn";
    creator->Save();
    EXPECT_EQ(wx::PlayerPrefs::GetString("previous_maze"), "drawn");
    // Opening the editor again starts on that file.
    Load("MazeEditor");
    Step();
    EXPECT_EQ(creator->filenameInput, "drawn");
    ASSERT_TRUE(creator->current());
    EXPECT_FALSE(creator->current()->GetVertical(fx, fy));
}

// The name field shows the last file's name; tapped, it starts empty, so the name typed is the
// whole name (it once came after the old one: "mymazemymaze"). Left untouched, the old name
// stays.
TEST_F(MazeTest, TheEditorsNameFieldIsRetypedNotAppendedTo) {
    // Only the name is remembered here and no such file is written. The field shows the name all
    // the same.
    wx::PlayerPrefs::SetString("previous_maze", "mymaze");
    ASSERT_NE(Load("MazeEditor"), nullptr);
    Step();
    auto* field = wx::FindObject("EditorCanvas/FileName")->GetComponent<wx::InputField>();
    ASSERT_EQ(field->text, "mymaze");
    wx::Vec2 at = field->transform().position();
    // Press and release fall in separate frames, so that the interface sees both.
    auto tap = [&](wx::Vec2 p) {
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, p);
        Step();
    };
    tap(at);
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(creator->filenameInput, "mymaze") << "nothing typed yet: the old name holds";
    wx::Input::OnText("mymaze");
    Step();
    EXPECT_EQ(field->text, "mymaze");
    EXPECT_EQ(creator->filenameInput, "mymaze");
    // A line break ends the editing, just as a tap elsewhere does.
    wx::Input::OnText("\n");
    Step();
    EXPECT_FALSE(field->isFocused());
    // Tapped and left with nothing typed, the field shows the name again.
    tap(at);
    EXPECT_EQ(field->text, "");
    // 300 below the field is well off it, so this tap takes the focus away.
    tap({at.x, at.y - 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text, "mymaze");
    EXPECT_EQ(creator->filenameInput, "mymaze");
    // A new name typed is the whole name.
    tap(at);
    wx::Input::OnText("other");
    Step();
    tap({at.x, at.y - 300});
    EXPECT_EQ(creator->filenameInput, "other");
}

}  // namespace
