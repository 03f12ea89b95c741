#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "games/battleships/cell.h"
#include "games/battleships/mark.h"
#include "games/battleships/placed.h"
#include "games/battleships/tests/battleships_fixture.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/sprite_factory.h"
#include "tests/support/sound_probe.h"

namespace {

using Battleships::Controller;
using Battleships::Grid;
using battleshipstest::BattleshipsTest;
using battleshipstest::EventLog;

Grid Water() {
    return Grid(10, std::vector<int>(10, 0));
}

TEST_F(BattleshipsTest, AShipFitsInsideTheBoardOverNothingButWater) {
    Load();
    Grid ids = Water();
    Controller::Place(0, 3, {2, 1}, ids, 5);  // cells (3,0) and (4,0)
    struct Case {
        const char* what;
        int y, x;
        Controller::Int2 size;
        bool fits;
    };
    const Case cases[] = {
        {"3 x 1 with its left end at column 7", 5, 7, {3, 1}, true},
        {"3 x 1 with its left end at column 8", 5, 8, {3, 1}, false},
        {"1 x 3 down to the last row", 7, 0, {1, 3}, true},
        {"1 x 3 past the last row", 8, 0, {1, 3}, false},
        {"beside a ship, sharing its edge", 0, 5, {3, 1}, true},
        {"below a ship, sharing its edge", 1, 3, {2, 1}, true},
        {"touching a ship's corner", 1, 5, {2, 1}, true},
        {"over a ship", 0, 4, {2, 1}, false},
        {"off the left", 0, -1, {2, 1}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(c->HasSpace(k.y, k.x, k.size, ids), k.fits) << k.what;
    Controller::Place(0, 3, {2, 1}, ids, 0);
    EXPECT_EQ(ids, Water());
}

TEST_F(BattleshipsTest, TheGridFillsThePlayAreaRowZeroAtTheTop) {
    Load();
    // A play area wider than tall: 8 x 4 units with its lower-left corner at (-4, -2).
    wx::GameObject* go = wx::GameObject::Create("TestBoard");
    auto* board = go->AddComponent<Battleships::Board>();
    wx::GameObject* area = wx::CreateSpriteObject("Area", nullptr, go, {0, 0}, {8, 4});
    board->playarea = area->GetComponent<wx::SpriteRenderer>();
    board->cellPrefab = {"Cell", [](wx::GameObject& g) { g.AddComponent<wx::BoxCollider2D>(); }};
    board->Init(c, {10, 10});
    EXPECT_FLOAT_EQ(board->GetCellSize().x, 0.8f);
    EXPECT_FLOAT_EQ(board->GetCellSize().y, 0.4f);
    wx::Vec2 first = board->cells[0][0]->transform().localPosition;
    EXPECT_NEAR(first.x, -4 + 0.4f, 1e-5);
    EXPECT_NEAR(first.y, 2 - 0.2f, 1e-5);
    wx::Vec2 last = board->cells[9][9]->transform().localPosition;
    EXPECT_NEAR(last.x, 4 - 0.4f, 1e-5);
    EXPECT_NEAR(last.y, -2 + 0.2f, 1e-5);
    EXPECT_EQ(board->cells[3][7]->name, "Cell 3, 7");
}

TEST_F(BattleshipsTest, TheDevicesFleetLiesApartWithIdsInTheOrderOfTheShips) {
    Open();
    ASSERT_EQ(c->secondPlacements.size(), 4u);
    int cells = 0;
    for (size_t k = 0; k < c->secondPlacements.size(); ++k) {
        const auto& p = c->secondPlacements[k];
        EXPECT_EQ(p.id, static_cast<int>(k) + 1);
        EXPECT_EQ(p.hits, p.piece.size.x * p.piece.size.y);
        cells += p.hits;
        for (int i = 0; i < p.piece.size.y; ++i)
            for (int j = 0; j < p.piece.size.x; ++j)
                EXPECT_EQ(c->secondIds[p.y + i][p.x + j], p.id);
        // Hidden until sunk.
        EXPECT_FALSE(p.script->shown());
    }
    int marked = 0;
    for (const auto& row : c->secondIds)
        for (int v : row) marked += v != 0;
    EXPECT_EQ(marked, cells);
}

TEST_F(BattleshipsTest, AFleetThatCannotBePlacedGivesUpAfterItsDraws) {
    Open();
    std::vector<Controller::Piece> pieces(3);
    pieces[0].size = {4, 1};
    pieces[1].size = {11, 1};  // wider than the board
    pieces[2].size = {2, 1};
    Grid ids = Water();
    wx::LogCapture log;
    c->SetBoardPlacements(*c->secondBoard, pieces, c->secondPlacements, ids);
    EXPECT_TRUE(log.Contains("Set Board Placements broke"));
    ASSERT_EQ(c->secondPlacements.size(), 1u);
    EXPECT_EQ(c->secondPlacements[0].id, 1);
}

TEST_F(BattleshipsTest, TheDevicesShotsNeverRepeatAndStopOnceEveryCellWasTried) {
    Open();
    auto tried = [&] {
        int n = 0;
        for (const auto& row : c->hitsIA)
            for (bool t : row) n += t;
        return n;
    };
    std::set<std::string> marked;
    for (int shot = 0; shot < 100; ++shot) {
        // Each shot tries one new cell and leaves one new mark on the child's board.
        ASSERT_TRUE(c->IA());
        ASSERT_EQ(tried(), shot + 1);
        marked.insert(
            c->allMarks.back()->gameObject()->name.substr(c->allMarks.back()->hit ? 4 : 5));
    }
    EXPECT_EQ(marked.size(), 100u);
    for (const auto& row : c->hitsIA)
        for (bool tried : row) EXPECT_TRUE(tried);
    wx::LogCapture log;
    // A board fired at all over: the shot returns at once instead of drawing for ever.
    EXPECT_FALSE(c->IA());
    EXPECT_TRUE(log.Contains("Battleships: every cell of the board was fired at"));
}

TEST_F(BattleshipsTest, SinkingADevicesShipClearsOnlyItsOwnMarksOnTheDevicesBoard) {
    Open();
    PlaceFleet();
    // The device hits the child's ship 2 (the submarine at row 2), the child hits the
    // device's ship 2 but one cell.
    c->CreateMark(*c->firstBoard, 2, 0, 2, true);
    c->CreateMark(*c->firstBoard, 2, 1, 2, true);
    c->CreateMark(*c->secondBoard, 5, 5, 2, true);
    c->CreateMark(*c->secondBoard, 6, 6, 3, true);
    c->CreateMark(*c->secondBoard, 7, 7, 0, false);
    c->ClearMarks(2);
    Step();
    int first = 0, second = 0;
    for (auto& ref : c->allMarks) {
        ASSERT_TRUE(ref);
        if (ref->gameObject()->parent() == c->firstBoard->markTransform.get()) ++first;
        if (ref->gameObject()->parent() == c->secondBoard->markTransform.get()) {
            ++second;
            EXPECT_NE(ref->id, 2);
        }
    }
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(BattleshipsTest, ShipsAreDraggedFromThePanelAndTheFiringStartsASecondAfterTheLast) {
    Load();
    Steps(20);
    // Before the opening second the panel is not selectable: nothing is taken.
    wx::Input::OnPointer(wx::PointerAction::Move, EntryAt(0));
    wx::Input::OnPointer(wx::PointerAction::Down, EntryAt(0));
    Step();
    EXPECT_TRUE(EntryShown(0));
    EXPECT_FALSE(c->dragging);
    wx::Input::OnPointer(wx::PointerAction::Up, EntryAt(0));
    Steps(70);

    struct Drop {
        const char* what;
        int entry;
        wx::Vec2 to;
        bool placed;
    };
    Battleships::Board* own = c->firstBoard.get();
    const Drop drops[] = {
        {"outside every cell", 0, {667, 740}, false},
        {"overhanging the right edge", 2, CellAt(own, 7, 0), false},
        {"on water", 0, CellAt(own, 0, 0), true},
        {"over the first ship", 1, CellAt(own, 1, 0), false},
        {"touching it", 1, CellAt(own, 2, 0), true},
    };
    int placed = 0;
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        Drag(EntryAt(d.entry), d.to);
        EXPECT_EQ(EntryShown(d.entry), !d.placed);
        placed += d.placed;
        EXPECT_EQ(static_cast<int>(c->firstPlacements.size()), placed);
        EXPECT_FALSE(c->dragging);
    }
    EXPECT_EQ(c->firstPlacements[0].id, 1);
    EXPECT_EQ(c->firstPlacements[1].id, 2);
    EXPECT_EQ(c->firstIds[0][2], 2);
    EXPECT_TRUE(c->firstPlacements[0].script->shown());

    PlaceShip(2, 0, 4);
    PlaceShip(3, 9, 0);
    EXPECT_EQ(c->piecesToPlace, 0);
    EXPECT_TRUE(c->placingShips);
    Steps(50);
    EXPECT_TRUE(c->placingShips);
    Steps(20);
    // A second later, without a touch.
    EXPECT_FALSE(c->placingShips);
    EXPECT_TRUE(c->secondBoard->gameObject()->activeSelf());
}

TEST_F(BattleshipsTest, TheChildsShotsHitMissAndSinkAndAFiredCellTakesNoMoreTouches) {
    Open();
    PlaceFleet();
    ASSERT_FALSE(c->placingShips);
    EventLog log;
    // A miss: a splash, no answer, then the device's turn.
    int wx_ = -1, wy = -1;
    for (int y = 0; y < 10 && wx_ < 0; ++y)
        for (int x = 0; x < 10 && wx_ < 0; ++x)
            if (c->secondIds[y][x] == 0) wx_ = x, wy = y;
    Fire(wx_, wy);
    EXPECT_EQ(log.Count("good"), 0);
    EXPECT_EQ(log.Count("wrong"), 0);
    ASSERT_EQ(c->allMarks.size(), 1u);
    EXPECT_FALSE(c->allMarks[0]->hit);
    EXPECT_TRUE(c->playerBlocked);
    Steps(240);  // the device's turn
    EXPECT_FALSE(c->playerBlocked);
    int ownMarks = 0;
    for (auto& m : c->allMarks)
        ownMarks += m->gameObject()->parent() == c->firstBoard->markTransform.get();
    EXPECT_EQ(ownMarks, 1);
    // The same cell again: no touch, no shot.
    EXPECT_FALSE(c->secondBoard->Open(wx_, wy));
    size_t marks = c->allMarks.size();
    Fire(wx_, wy);
    EXPECT_FALSE(c->playerBlocked);
    EXPECT_EQ(c->allMarks.size(), marks);
    // A release on the child's own board does nothing either.
    Tap(CellAt(c->firstBoard.get(), 5, 9));
    EXPECT_FALSE(c->playerBlocked);

    // Every cell of the boat: each hit answers good, the last one sinks it and shows it.
    const auto& boat = c->secondPlacements[0];
    for (int j = 0; j < boat.piece.size.x; ++j) {
        Fire(boat.x + j, boat.y);
        Steps(240);
    }
    EXPECT_EQ(log.Count("good"), boat.piece.size.x);
    EXPECT_EQ(log.Count("wrong"), 0);
    EXPECT_LE(c->secondPlacements[0].hits, 0);
    EXPECT_TRUE(c->secondPlacements[0].script->shown());
    for (auto& m : c->allMarks) {
        if (m->gameObject()->parent() == c->secondBoard->markTransform.get()) {
            EXPECT_NE(m->id, 1) << "the sunk boat's hit marks give way to its picture";
        }
    }
}

TEST_F(BattleshipsTest, SinkingTheWholeFleetWinsAndLosingTheOwnLoses) {
    Open();
    PlaceFleet();
    EventLog log;
    for (auto& p : c->secondPlacements)
        for (int i = 0; i < p.piece.size.y; ++i)
            for (int j = 0; j < p.piece.size.x; ++j) {
                Fire(p.x + j, p.y + i);
                if (!c->gameFinished)
                    StepUntil([&] { return !c->playerBlocked || c->gameFinished; }, 400);
            }
    StepUntil([&] { return c->gameFinished; }, 120);
    EXPECT_TRUE(c->gameFinished);
    EXPECT_TRUE(c->victory);
    EXPECT_EQ(log.Count("end"), 1);

    // The device's turn ends the match as lost once no ship of the child is afloat.
    Open();
    PlaceFleet();
    for (auto& p : c->firstPlacements) p.hits = 0;
    int miss = -1;
    for (int x = 0; x < 10 && miss < 0; ++x)
        if (c->secondIds[9][x] == 0) miss = x;
    Fire(miss, 9);
    StepUntil([&] { return c->gameFinished; }, 400);
    EXPECT_TRUE(c->gameFinished);
    EXPECT_FALSE(c->victory);
}

TEST_F(BattleshipsTest, TheHandTapsThePanelThenTheBoardAndLeavesAfterTheFirstShip) {
    Load();
    Hand* hand = c->hand.get();
    ASSERT_NE(hand, nullptr);
    Steps(90);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    wx::Vec2 entry = c->piecesPanel->normalEntries[0]->transform().position();
    EXPECT_LT(wx::Vec2::Distance(hand->position(), entry), 1e-3f);
    wx::Input::OnPointer(wx::PointerAction::Move, EntryAt(0));
    wx::Input::OnPointer(wx::PointerAction::Down, EntryAt(0));
    Step();
    EXPECT_LT(wx::Vec2::Distance(hand->position(), c->firstBoard->transform().position()), 1e-3f);
    wx::Input::OnPointer(wx::PointerAction::Move, CellAt(c->firstBoard.get(), 0, 0));
    Step();
    wx::Input::OnPointer(wx::PointerAction::Up, CellAt(c->firstBoard.get(), 0, 0));
    Step();
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    PlaceShip(1, 0, 2);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
}

}  // namespace

namespace {

using battleshipstest::BattleshipsTest;

// The newest mark on a board: where the last shot at it landed.
Battleships::Mark* LastMark(Battleships::Controller* c, Battleships::Board* b) {
    Battleships::Mark* last = nullptr;
    for (auto& m : c->allMarks)
        if (m && m->gameObject()->parent() == b->markTransform.get()) last = m.get();
    return last;
}

// The cell a mark lies on, as (x, y); (-1, -1) when none.
std::pair<int, int> CellOf(Battleships::Board* b, const Battleships::Mark* m) {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if ((b->GetCellPosition(x, y) - m->transform().position()).Length() < 1e-3f)
                return {x, y};
    return {-1, -1};
}

// From the first frame the grid is ten rows and ten columns, not one cross of lines.
TEST_F(BattleshipsTest, TheGridShowsItsCellsFromTheFirstFrame) {
    Load();
    Step();
    Battleships::Board* b = c->firstBoard.get();
    for (wx::GameObject* lines : {b->linesParentH.get(), b->linesParentV.get()}) {
        std::vector<float> at;
        for (int i = 1; i < lines->transform().childCount(); ++i) {
            wx::Vec2 p = lines->transform().GetChild(i)->localPosition;
            at.push_back(lines == b->linesParentH.get() ? p.y : p.x);
        }
        ASSERT_EQ(at.size(), 9u);
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], -3.5f + 0.7f * (i + 1), 1e-4f);
    }
}

// In the device's turn the child's board comes to the big place where the child fires, so the
// device's shot lands as big on screen as the child's own.
TEST_F(BattleshipsTest, TheDevicesShotLandsOnTheChildsBoardShownAsBigAsTheChildsOwnShots) {
    Open();
    PlaceFleet();
    Battleships::Board* own = c->firstBoard.get();
    Battleships::Board* theirs = c->secondBoard.get();
    float firingScale = theirs->transform().lossyScale().x;
    wx::Vec2 firingPlace = theirs->transform().position();
    EXPECT_LT(own->transform().lossyScale().x, firingScale);
    int miss = -1;
    for (int x = 0; x < 10 && miss < 0; ++x)
        if (c->secondIds[5][x] == 0) miss = x;
    Fire(miss, 5);
    float childMark =
        LastMark(c, theirs)->sprite->drawSize().x * theirs->transform().lossyScale().x;
    // The device's shot comes a second into its turn.
    ASSERT_TRUE(StepUntil([&] { return LastMark(c, own) != nullptr; }, 200));
    EXPECT_NEAR(own->transform().lossyScale().x, firingScale, 1e-3f);
    EXPECT_NEAR((own->transform().position() - firingPlace).Length(), 0, 1e-3f);
    float deviceMark = LastMark(c, own)->sprite->drawSize().x * own->transform().lossyScale().x;
    EXPECT_NEAR(deviceMark, childMark, 1e-3f);
    // Back to the child's turn: the device's board is big again.
    ASSERT_TRUE(StepUntil([&] { return !c->playerBlocked; }, 200));
    Steps(40);
    EXPECT_NEAR(theirs->transform().lossyScale().x, firingScale, 1e-3f);
    EXPECT_LT(own->transform().lossyScale().x, firingScale);
}

// A cell answers a little beyond its drawing, out to an 80-pixel square: a tap just outside it
// (on the frame, or on a cell already fired at) fires at it and never at a neighbour.
TEST_F(BattleshipsTest, ATapJustOutsideACellsDrawingButWithinItsTargetFiresAtThatCell) {
    Open();
    PlaceFleet();
    Battleships::Board* b = c->secondBoard.get();
    float cell = 0.7f * b->transform().lossyScale().x;  // world units
    ASSERT_LT(cell, 0.8f) << "the drawn cells are large enough: nothing to reach for";
    float out = (0.8f - cell) / 2 * 0.6f;  // outside the drawing, inside the target
    struct Case {
        int x, y;     // the cell aimed at
        wx::Vec2 d;   // the direction of its edge the tap lands past
        float along;  // and how far along that edge from its middle, in cells
    };
    // The last lands by the corner it shares with row 5, within the targets of both: the
    // nearer cell takes it.
    const Case cases[] = {{0, 1, {-1, 0}, 0},
                          {9, 6, {1, 0}, 0},
                          {3, 0, {0, 1}, 0},
                          {7, 9, {0, -1}, 0},
                          {0, 4, {-1, 0}, -0.42f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.x) + ", " + std::to_string(k.y));
        wx::Vec2 at =
            b->GetCellPosition(k.x, k.y) + k.d * (cell / 2 + out) + wx::Vec2{0, k.along * cell};
        Tap(Screen(at));
        Battleships::Mark* m = LastMark(c, b);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(CellOf(b, m), std::make_pair(k.x, k.y));
        ASSERT_TRUE(StepUntil([&] { return !c->playerBlocked || c->gameFinished; }, 400));
    }
    // Next to a cell already fired at: a tap on the fired cell near the open one's edge.
    Battleships::Mark* before = LastMark(c, b);
    Tap(Screen(b->GetCellPosition(3, 0) + wx::Vec2{cell / 2 - out, 0}));
    Battleships::Mark* m = LastMark(c, b);
    ASSERT_NE(m, before);
    EXPECT_EQ(CellOf(b, m), std::make_pair(4, 0));
    ASSERT_TRUE(StepUntil([&] { return !c->playerBlocked || c->gameFinished; }, 400));
    // Beyond every target: nothing.
    before = LastMark(c, b);
    Tap(Screen(b->GetCellPosition(0, 5) + wx::Vec2{-(cell / 2 + 0.45f), 0}));
    EXPECT_EQ(LastMark(c, b), before);
    EXPECT_FALSE(c->playerBlocked);
}

// Every move is heard: a ship picked up and put down, a splash for a miss, a bang for a hit and
// a chime as a ship is found, on the child's shots and on the device's.
TEST_F(BattleshipsTest, EveryShotAndEveryShipPutDownIsHeard) {
    soundprobe::Listening listening;
    auto heard = [] {
        std::vector<std::string> e = soundprobe::Effects();
        return std::set<std::string>(e.begin(), e.end());
    };
    auto has = [&](const wx::AudioClipPtr& clip) { return heard().count(clip->name()) > 0; };
    Open();
    wx::Input::OnPointer(wx::PointerAction::Move, EntryAt(0));
    wx::Input::OnPointer(wx::PointerAction::Down, EntryAt(0));
    Step();
    EXPECT_TRUE(has(c->pickUpShip));
    wx::Input::OnPointer(wx::PointerAction::Up, EntryAt(0));  // dropped off the board: back
    Step();
    Drag(EntryAt(0), CellAt(c->firstBoard.get(), 0, 0));
    EXPECT_TRUE(has(c->placeShipSound));
    PlaceShip(1, 0, 2);
    PlaceShip(2, 0, 4);
    PlaceShip(3, 9, 0);
    Steps(150);  // the sounds so far have died away
    int miss = -1;
    for (int x = 0; x < 10 && miss < 0; ++x)
        if (c->secondIds[9][x] == 0) miss = x;
    Fire(miss, 9);
    EXPECT_TRUE(has(c->splashSound));
    EXPECT_FALSE(has(c->hitSound));
    // The device's shot: the sound of what it struck.
    ASSERT_TRUE(StepUntil([&] { return LastMark(c, c->firstBoard.get()) != nullptr; }, 200));
    EXPECT_TRUE(has(LastMark(c, c->firstBoard.get())->hit ? c->hitSound : c->splashSound));
    ASSERT_TRUE(StepUntil([&] { return !c->playerBlocked; }, 300));
    Steps(120);
    // The smallest ship of the device, hit to the end.
    const auto& boat = *std::min_element(
        c->secondPlacements.begin(), c->secondPlacements.end(), [](const auto& a, const auto& b) {
            return a.piece.size.x * a.piece.size.y < b.piece.size.x * b.piece.size.y;
        });
    int cells = boat.piece.size.x * boat.piece.size.y, n = 0;
    for (int i = 0; i < boat.piece.size.y; ++i)
        for (int j = 0; j < boat.piece.size.x; ++j) {
            Fire(boat.x + j, boat.y + i);
            EXPECT_TRUE(has(c->hitSound));
            EXPECT_EQ(has(c->shipDiscoveredSound), ++n == cells) << "cell " << n;
            ASSERT_TRUE(StepUntil([&] { return !c->playerBlocked; }, 300));
            Steps(120);
        }
}

}  // namespace
