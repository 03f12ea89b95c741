#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/program_sounds.h"
#include "games/puzzle/board_factory.h"
#include "games/puzzle/carried_piece.h"
#include "games/puzzle/hand_mirror.h"
#include "games/puzzle/piece_cut.h"
#include "games/puzzle/puzzle_camera_fixer.h"
#include "games/puzzle/tests/puzzle_fixture.h"
#include "platform/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "tests/support/sound_probe.h"

namespace {

using puzzletest::PuzzleTest;

// Even-odd test: counts the outline's edges that a ray from p toward larger x crosses, and an odd
// count means inside. An empty outline never enters the loop and gives false.
bool Inside(const std::vector<wx::Vec2>& poly, wx::Vec2 p) {
    bool in = false;
    // j trails i by one and starts at the last point, so the first edge tested is the one that
    // closes the outline.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // Using the same strict comparison on both ends counts a vertex shared by two edges only
        // once, and skips level edges, so the division below never has a zero divisor.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// Every size cuts the whole picture into pieces that never overlap, and every inner edge has a
// tab that reaches into the neighbour it bulges toward (and a blank there).
TEST(PieceCut, EverySizeTilesThePictureWithATabOnEveryInnerEdge) {
    for (const auto& size : Puzzle::PieceCut::Sizes()) {
        Puzzle::PieceCut cut(size.cols, size.rows, 1200, 800);
        const auto& pieces = cut.pieces();
        ASSERT_EQ(static_cast<int>(pieces.size()), size.cols * size.rows);
        int covered = 0, samples = 0;
        // The grid gives 50 rows of 75 points, 3750 samples. The fractional starts keep the points
        // off whole-pixel lines, where an edge could make the answer ambiguous.
        for (float y = 3.7f; y < 800; y += 16) {
            for (float x = 5.3f; x < 1200; x += 16) {
                int n = 0;
                for (const auto& p : pieces) n += Inside(p.outline, {x, y});
                EXPECT_LE(n, 1) << size.cols << "x" << size.rows << " at " << x << "," << y;
                covered += n == 1;
                ++samples;
            }
        }
        // A point on a seam may fall in no piece, so one percent is forgiven: of 3750 samples at
        // least 3712 must be covered. Overlap has no such allowance, as the check above holds for
        // each point.
        EXPECT_GE(covered, samples * 99 / 100) << size.cols << "x" << size.rows;
        float cw = 1200.0f / size.cols, ch = 800.0f / size.rows, m = std::min(cw, ch);
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c + 1 < size.cols; ++c) {
                int e = cut.VerticalEdge(c, r);
                ASSERT_TRUE(e == 1 || e == -1);
                // The tip lies 0.22 of the cell's shorter side beyond the straight edge. In a 4 by
                // 2 cut the cells are 300 by 400, so the first edge at x = 300 has its tip at 366
                // for e = 1 and at 234 for e = -1.
                wx::Vec2 tip{(c + 1) * cw + e * 0.22f * m, (r + 0.5f) * ch};
                // Pieces are stored row by row. A positive edge bulges toward the next column, so
                // the piece on the left owns the tab; a negative one swaps owner and blank.
                const auto& owner = pieces[r * size.cols + c + (e > 0 ? 0 : 1)];
                const auto& blank = pieces[r * size.cols + c + (e > 0 ? 1 : 0)];
                EXPECT_TRUE(Inside(owner.outline, tip));
                EXPECT_FALSE(Inside(blank.outline, tip));
            }
        }
        for (int r = 0; r + 1 < size.rows; ++r) {
            for (int c = 0; c < size.cols; ++c) {
                int e = cut.HorizontalEdge(c, r);
                // The same rule turned by a quarter: a positive edge bulges toward larger y, so
                // the piece of row r owns the tab and the one of row r + 1 has the blank.
                wx::Vec2 tip{(c + 0.5f) * cw, (r + 1) * ch + e * 0.22f * m};
                EXPECT_TRUE(Inside(pieces[(r + (e > 0 ? 0 : 1)) * size.cols + c].outline, tip));
                EXPECT_FALSE(Inside(pieces[(r + (e > 0 ? 1 : 0)) * size.cols + c].outline, tip));
            }
        }
    }
}

TEST(PieceCut, TheSizesRunFromFourToTwelvePieces) {
    std::vector<int> counts;
    for (const auto& s : Puzzle::PieceCut::Sizes()) counts.push_back(s.cols * s.rows);
    // The order counts as well as the values, because the difficulty is an index into this list: 2
    // means 8 pieces and 4 means 12 in the tests below.
    EXPECT_EQ(counts, (std::vector<int>{4, 6, 8, 9, 12}));
}

TEST(PuzzleCameraFixer, TheNearestAspectWinsAndTheFirstOfEquals) {
    std::vector<Puzzle::CameraValues> v = {{"a", 1.33f, {}, 5}, {"b", 1.6f, {}, 4}};
    // At 1.5 the distances are 0.17 and 0.1, so b wins; at 1.0 they are 0.33 and 0.6, so a does.
    EXPECT_EQ(Puzzle::PuzzleCameraFixer::Pick(v, 1.5f)->name, "b");
    EXPECT_EQ(Puzzle::PuzzleCameraFixer::Pick(v, 1.0f)->name, "a");
    std::vector<Puzzle::CameraValues> tie = {{"first", 1.4f, {}, 5}, {"second", 1.6f, {}, 4}};
    // Both entries are 0.1 away, so only their order decides. An empty list yields null, which a
    // caller has to handle.
    EXPECT_EQ(Puzzle::PuzzleCameraFixer::Pick(tie, 1.5f)->name, "first");
    EXPECT_EQ(Puzzle::PuzzleCameraFixer::Pick({}, 1.5f), nullptr);
}

TEST_F(PuzzleTest, StartsWithARandomPictureTheBoardEmptyAndEveryPieceInTheList) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(controller->gameName, "Puzzle");
    EXPECT_EQ(controller->character, 4);
    EXPECT_EQ(controller->difficulty, 2);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->remainingPieces, 8);
    for (size_t i = 0; i < board()->pieces.size(); ++i) {
        // The board's own pieces start inactive; at this point the pieces are seen only as
        // thumbnails.
        EXPECT_FALSE(board()->pieces[i]->activeSelf());
        ASSERT_NE(Thumb(static_cast<int>(i)), nullptr);
        // The thumbnail shows its piece's own part of the picture.
        EXPECT_EQ(Thumb(static_cast<int>(i))->spr->textureId(),
                  controller->puzzleImage->textureId());
    }
    EXPECT_FALSE(controller->menuObject->activeSelf());
    EXPECT_FALSE(controller->confetis->activeSelf());
    EXPECT_EQ(controller->finishConfetti.get(), controller->confetis.get());
}

// The first frame is drawn before anything of the scene has started: the picture menu is not
// in it, to flash over the board and vanish.
TEST_F(PuzzleTest, TheFirstFrameShowsNoPictureMenu) {
    wx::SceneManager::LoadSceneNow("Puzzle");
    controller = wx::FindObject("Jigsaw")->GetComponent<Puzzle::Controller>();
    ASSERT_NE(controller->menuObject.get(), nullptr);
    EXPECT_FALSE(controller->menuObject->activeInHierarchy());
    Steps(3);
    controller->MenuActive(true);
    EXPECT_TRUE(controller->menuObject->activeInHierarchy());
}

// The drop rule: only the piece's own slot takes it; anything else sends it back to the list,
// with the wrong sound but no wrong answer.
TEST_F(PuzzleTest, OnlyItsOwnSlotTakesAPiece) {
    struct Case {
        const char* name;
        int over;  // slot under the pointer at the release, relative: 0 own, 1 another, -1 none
        bool placed;
    };
    for (Case k : {Case{"own slot", 0, true}, Case{"another slot", 1, false},
                   Case{"off the board", -1, false}}) {
        // Each case loads the scene again, so a piece placed in one case cannot change the counts
        // of the next.
        Load();
        int good = 0, wrong = 0;
        // The handlers capture this round's counters by reference, so they are removed at the end
        // of the loop body, before those counters go out of scope.
        int g = Level::OnAnswerGood.Add([&](Level*) { ++good; });
        int w = Level::OnAnswerWrong.Add([&](Level*) { ++wrong; });
        int id = 3;
        controller->StartDraggingPiece(id);
        EXPECT_TRUE(controller->isDragging);
        EXPECT_EQ(controller->draggingPiece->activePiece(), id);
        // The slot is reported by hand instead of through the pointer: 3 for the piece's own, 5
        // for another, -1 for none. It has to come before the end of the drag, which judges the
        // drop by it.
        controller->MouseOverPlace(k.over == 0 ? id : k.over == 1 ? 5 : -1);
        controller->EndDraggingPiece(id);
        Step();
        EXPECT_FALSE(controller->isDragging) << k.name;
        EXPECT_EQ(controller->draggingPiece->activePiece(), -1) << k.name;
        EXPECT_EQ(board()->placed(id), k.placed) << k.name;
        EXPECT_EQ(good, k.placed ? 1 : 0) << k.name;
        EXPECT_EQ(wrong, 0) << k.name;
        EXPECT_EQ(board()->remainingPieces, k.placed ? 7 : 8) << k.name;
        if (k.placed) {
            EXPECT_EQ(Thumb(id), nullptr) << k.name;
        } else {
            ASSERT_NE(Thumb(id), nullptr);
            // A piece sent back must look untouched, so every graphic under its thumbnail has to
            // be fully opaque again.
            for (auto* gr : Thumb(id)->gameObject()->GetComponentsInChildren<wx::Graphic>(true))
                EXPECT_FLOAT_EQ(gr->color.a, 1.0f) << k.name;
        }
        Level::OnAnswerGood.Remove(g);
        Level::OnAnswerWrong.Remove(w);
    }
}

TEST_F(PuzzleTest, AFingerDragsEachThumbnailOntoItsSlotAndTheLastOneWins) {
    Load();
    int n = static_cast<int>(board()->pieces.size());
    // The first drop goes to a wrong slot and comes back.
    DragThumb(0, SlotScreen(n - 1));
    EXPECT_FALSE(board()->placed(0));
    ASSERT_NE(Thumb(0), nullptr);
    for (int id = 0; id < n; ++id) {
        // A placed piece loses its thumbnail, so this also proves that earlier drops removed only
        // their own.
        ASSERT_NE(Thumb(id), nullptr) << id;
        // A thumbnail lower in the list may need the list scrolled to it: the list's own scroll
        // is tested elsewhere, so the list is brought to the thumbnail directly.
        board()->scroll->SetVerticalNormalizedPosition(
            ThumbScreen(id).y < 90 ? 0.0f : board()->scroll->verticalNormalizedPosition());
        // The frame lets the scroll take effect before DragThumb reads where the thumbnail is;
        // otherwise the press could land on its old position.
        Step();
        DragThumb(id, SlotScreen(id));
        EXPECT_TRUE(board()->placed(id)) << id;
    }
    // The last drop brings the count to zero at once, while the finish comes later. Both checks
    // must therefore run before the wait.
    EXPECT_EQ(board()->remainingPieces, 0);
    EXPECT_FALSE(controller->gameFinished);
    // One second later, on the real clock.
    EXPECT_TRUE(StepUntil([&] { return controller->gameFinished; }, 90));
    EXPECT_TRUE(controller->victory);
}

TEST_F(PuzzleTest, APressReleasedAtOnceStillPicksUpAndTheNextReleaseDrops) {
    Load();
    wx::Vec2 at = ThumbScreen(2);
    Press(at);
    // The release comes one frame after the press, before the drag has begun, so it cannot count
    // as a drop. The piece is picked up within the next three frames and then stays with the
    // pointer with nothing held down.
    Release(at);
    EXPECT_FALSE(controller->isDragging);
    Steps(3);
    EXPECT_TRUE(controller->isDragging);
    EXPECT_EQ(controller->pieceDragging, 2);
    // It follows the pointer, piece centre under it.
    wx::Vec2 slot = SlotScreen(2);
    Move(slot, 2);
    // The dragged piece lives in the world and the pointer on the screen, so its position is
    // projected before the two are compared, to within a pixel.
    wx::Vec2 piece = wx::Camera::main()->WorldToScreenPoint(
        controller->draggingPiece->pieces[2]->transform().position());
    EXPECT_NEAR(piece.x, slot.x, 1.0f);
    EXPECT_NEAR(piece.y, slot.y, 1.0f);
    Press(slot);
    Release(slot);
    Step();
    EXPECT_FALSE(controller->isDragging);
    EXPECT_TRUE(board()->placed(2));
}

// A lifted finger leaves the slot it was over in the same frame as it drops the piece: the
// drop still counts for that slot.
TEST_F(PuzzleTest, AFingerLiftedOverTheSlotPlacesThePiece) {
    Load();
    wx::Vec2 from = ThumbScreen(4), to = SlotScreen(4);
    wx::Input::OnTouch(0, wx::PointerAction::Down, from);
    Step();
    // The first four moves go left by 8 pixels each, 32 in all, to start the drag. The last four
    // cover the way to the slot in quarters, so k = 8 ends exactly on it.
    for (int k = 1; k <= 8; ++k) {
        wx::Input::OnTouch(0, wx::PointerAction::Move,
                           k <= 4 ? wx::Vec2{from.x - 8.0f * k, from.y}
                                  : wx::Vec2::Lerp({from.x - 32, from.y}, to, (k - 4) / 4.0f));
        Step();
    }
    ASSERT_TRUE(controller->isDragging);
    // Confirms the premise before the finger lifts: the slot is already known as the one last
    // passed over.
    EXPECT_EQ(controller->lastPieceOver, 4);
    wx::Input::OnTouch(0, wx::PointerAction::Up, to);
    Steps(2);
    EXPECT_TRUE(board()->placed(4));
}

TEST_F(PuzzleTest, AMostlyVerticalPressIsLeftToTheList) {
    Load();
    wx::Vec2 at = ThumbScreen(1);
    Press(at);
    // 4 pixels sideways against 40 down: the gesture reads as scrolling, so no piece is picked up
    // even after four frames.
    Move({at.x + 4, at.y - 40}, 4);
    EXPECT_FALSE(controller->isDragging);
    EXPECT_EQ(Thumb(1)->dragStep, -1);
    Release({at.x + 4, at.y - 40});
}

TEST_F(PuzzleTest, TheListIsShuffledButTheSlotsStay) {
    auto order = [&] {
        std::vector<int> ids;
        // Child order under the shared parent is the order shown in the list, whereas menuItems is
        // indexed by piece id and would hide the shuffle.
        wx::Transform& content = board()->menuItems[0]->transform().parent()[0];
        for (int i = 0; i < content.childCount(); ++i)
            ids.push_back(content.GetChildObject(i)->GetComponent<Puzzle::PiecesMenuItem>()->id);
        return ids;
    };
    auto slots = [&] {
        std::vector<float> xy;
        for (int i = 0; i < 8; ++i) {
            wx::Vec2 p = wx::FindObject("Table/Board/Places/Place" + std::to_string(i))
                             ->transform()
                             .position();
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        return xy;
    };
    Load();
    std::vector<int> first = order();
    std::vector<float> firstSlots = slots();
    std::set<std::vector<int>> seen = {first};
    for (int seed = 1; seed < 4; ++seed) {
        // A new seed for each game makes the shuffles repeatable from run to run.
        wx::Random::InitState(100 + seed);
        controller->Play();
        Steps(3);
        seen.insert(order());
        EXPECT_EQ(slots(), firstSlots);
    }
    // Two shuffles may coincide by chance, so it is enough that four games give at least two
    // different orders.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(PuzzleTest, TheSizeMenuRoundsToTheNearestAndPlayCutsTheChosenBoard) {
    Load();
    struct Case {
        float value;
        int index;
    };
    // A half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Values outside the list
    // are held to its ends: -3 gives 0 and 9 gives 4.
    for (Case k : {Case{0.4f, 0}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-3, 0}, Case{9, 4}}) {
        controller->SelectPuzzleSize(k.value);
        EXPECT_EQ(controller->difficulty, k.index) << k.value;
        EXPECT_EQ(controller->dificultyImage->sprite, controller->outlineSprites[k.index]);
    }
    controller->MenuActive(true);
    EXPECT_TRUE(controller->menuObject->activeSelf());
    controller->SelectPuzzleSize(4);
    controller->SelectPuzzleImage(controller->puzzleImages[7]);
    // The size and picture chosen above show on the board only once Play builds a new one; it also
    // closes the menu.
    controller->Play();
    Steps(3);
    EXPECT_FALSE(controller->menuObject->activeSelf());
    EXPECT_EQ(controller->puzzleImage, controller->puzzleImages[7]);
    EXPECT_EQ(board()->remainingPieces, 12);
    EXPECT_EQ(board()->imageHolder->sprite, controller->puzzleImages[7]);
}

TEST_F(PuzzleTest, TheHintShowsTheFaintPictureAndHidesItAgain) {
    Load();
    // Hidden and shown are told apart by alpha alone, 0 against 0.25.
    EXPECT_FLOAT_EQ(board()->hintImage->color.a, 0.0f);
    board()->ToggleHint();
    EXPECT_FLOAT_EQ(board()->hintImage->color.a, 0.25f);
    board()->ToggleHint();
    EXPECT_FLOAT_EQ(board()->hintImage->color.a, 0.0f);
}

// The picture menu is left without losing the board, by its close button or by a tap on the
// dimmed board around it; what was chosen in it is dropped.
TEST_F(PuzzleTest, TheMenuClosesBackToTheBoardAsItWas) {
    struct Case {
        const char* way;
        std::function<wx::Vec2()> where;
    };
    std::vector<Case> cases = {
        {"close button",
         [] { return wx::FindObject("Canvas/Menu/Panel/Close")->transform().position(); }},
        {"backdrop", [] {
             return wx::Vec2{640, 30};
         }}};
    for (const Case& k : cases) {
        wx::Random::InitState(2);
        Load();
        for (int id = 0; id < 3; ++id) {
            controller->StartDraggingPiece(id);
            controller->MouseOverPlace(id);
            controller->EndDraggingPiece(id);
        }
        Step();
        Puzzle::Puzzle* before = board();
        wx::SpritePtr picture = controller->puzzleImage;
        Tap(wx::FindObject("Canvas/PiecesPanel/MenuButton")->transform().position());
        ASSERT_TRUE(controller->menuObject->activeSelf()) << k.way;
        // A tap on the panel itself keeps the menu open.
        Tap(wx::FindObject("Canvas/Menu/Panel")->transform().position());
        EXPECT_TRUE(controller->menuObject->activeSelf()) << k.way;
        wx::SpritePtr other = controller->puzzleImages[picture == controller->puzzleImages[0]];
        controller->SelectPuzzleImage(other);
        controller->SelectPuzzleSize(4);
        Tap(k.where());
        EXPECT_FALSE(controller->menuObject->activeSelf()) << k.way;
        EXPECT_EQ(board(), before) << k.way;
        EXPECT_EQ(board()->remainingPieces, 5) << k.way;
        for (int id = 0; id < 3; ++id) EXPECT_TRUE(board()->placed(id)) << k.way;
        EXPECT_EQ(controller->puzzleImage, picture) << k.way;
        EXPECT_EQ(controller->difficulty, 2) << k.way;
        EXPECT_EQ(controller->dificultyImage->sprite, controller->outlineSprites[2]) << k.way;
        for (size_t i = 0; i < controller->imageMenuImages.size(); ++i)
            EXPECT_EQ(controller->imageMenuImages[i]->gameObject()->activeSelf(),
                      controller->puzzleImages[i] == picture)
                << k.way << " frame " << i;
    }
}

// Eight pieces fill four rows of the list, and every one of them shows whole at the start.
TEST_F(PuzzleTest, EveryThumbnailOfEightPiecesShowsWholeInTheList) {
    Load();
    Steps(2);
    auto* view = wx::FindObject("Canvas/PiecesPanel/List")->GetComponent<wx::RectTransform>();
    wx::Vec2 scale = view->transform().lossyScale();
    wx::Vec2 top = view->transform().position();  // the list hangs from its top edge
    float bottom = top.y - view->size().y * scale.y;
    for (int id = 0; id < 8; ++id) {
        auto* rt = Thumb(id)->gameObject()->GetComponent<wx::RectTransform>();
        wx::Vec2 c = ThumbScreen(id);
        float half = rt->size().y * Thumb(id)->transform().lossyScale().y / 2;
        EXPECT_GE(c.y - half, bottom - 0.5f) << "thumbnail " << id << " is cut at the bottom";
        EXPECT_LE(c.y + half, top.y + 0.5f) << id;
        EXPECT_GE(rt->size().x * Thumb(id)->transform().lossyScale().x, 100) << id;
    }
}

// After the child waits, the hand drags a thumbnail onto its slot; a finger copying it places
// the piece, and the hand is gone once the child picks a piece up.
TEST_F(PuzzleTest, TheHandShowsAMoveThatPlacesAPiece) {
    for (int seed : {2, 5, 11}) {
        wx::Random::InitState(seed);
        Load();
        Hand* h = controller->hand.get();
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(h->gameObject()->activeSelf());
        auto* mirror = controller->handMirror.get();
        ASSERT_TRUE(StepUntil([&] { return h->gameObject()->activeInHierarchy(); }, 150));
        Step();
        // Drawn above the list, where the world's hand would be hidden.
        EXPECT_TRUE(mirror->glove->gameObject()->activeInHierarchy());
        wx::Camera* cam = wx::Camera::main();
        wx::Vec2 from = cam->WorldToScreenPoint(h->position());
        EXPECT_NEAR((mirror->glove->transform().position() - from).Length(), 0, 1);
        Steps(70);
        EXPECT_TRUE(mirror->carried->shown()) << "held, it carries";
        Steps(130);  // a second held, two of travel
        wx::Vec2 to = cam->WorldToScreenPoint(h->position());
        ASSERT_GT((to - from).Length(), 100) << seed;
        Press(from);
        for (int k = 1; k <= 8; ++k) Move(wx::Vec2::Lerp(from, to, k / 8.0f));
        Release(to);
        Steps(2);
        EXPECT_EQ(board()->remainingPieces, 7) << "seed " << seed;
        EXPECT_FALSE(controller->hand) << seed;
        EXPECT_FALSE(mirror->glove->gameObject()->activeInHierarchy());
    }
}

// The menu hides the hand; closed, the hand shows on the board again.
TEST_F(PuzzleTest, TheHandWaitsUnderTheMenu) {
    Load();
    Hand* h = controller->hand.get();
    ASSERT_TRUE(StepUntil([&] { return h->gameObject()->activeSelf(); }, 150));
    controller->MenuActive(true);
    EXPECT_FALSE(h->gameObject()->activeSelf());
    Steps(150);
    EXPECT_FALSE(h->gameObject()->activeSelf());
    controller->CloseMenu();
    EXPECT_TRUE(StepUntil([&] { return h->gameObject()->activeSelf(); }, 150));
}

TEST_F(PuzzleTest, AUserWhoWonBeforeGetsNoHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Puzzle"};
    Load();
    Steps(150);
    EXPECT_FALSE(controller->hand);
    EXPECT_FALSE(controller->handMirror->glove->gameObject()->activeInHierarchy());
}

// A piece picked up is heard, and its drop: the right sound on its own slot, the wrong one
// anywhere else.
TEST_F(PuzzleTest, APickUpAndEveryDropAreHeard) {
    soundprobe::Listening sound;
    Load();
    const auto& shared = ProgramSounds::LoadShared();
    ASSERT_NE(shared.goodAnswer, nullptr);
    ASSERT_NE(shared.wrongAnswer, nullptr);
    ASSERT_NE(controller->puzzlePieceSound, nullptr);
    controller->StartDraggingPiece(1);
    EXPECT_EQ(soundprobe::Playing(controller->puzzlePieceSound), 1);
    controller->MouseOverPlace(2);
    controller->EndDraggingPiece(1);
    EXPECT_EQ(soundprobe::Playing(shared.wrongAnswer), 1);
    EXPECT_EQ(soundprobe::Playing(shared.goodAnswer), 0);
    ManagerSound::StopAll();
    controller->StartDraggingPiece(1);
    controller->MouseOverPlace(1);
    controller->EndDraggingPiece(1);
    EXPECT_EQ(soundprobe::Playing(shared.goodAnswer), 1);
    EXPECT_EQ(soundprobe::Playing(shared.wrongAnswer), 0);
}

// The piece taken from the list shows under the finger at once: over the list (a canvas, drawn
// above the board's world) as a copy of its thumbnail, past it as the board's own piece.
TEST_F(PuzzleTest, APieceTakenShowsUnderTheFingerOverTheListToo) {
    Load();
    Puzzle::CarriedPiece* copy = controller->listPiece.get();
    ASSERT_NE(copy, nullptr);
    wx::Vec2 from = ThumbScreen(2);
    Press(from);
    Move({from.x - 30, from.y}, 4);
    ASSERT_TRUE(controller->isDragging);
    EXPECT_TRUE(copy->shown());
    EXPECT_NEAR((copy->transform().position() - wx::Vec2{from.x - 30, from.y}).Length(), 0, 1);
    EXPECT_EQ(copy->picture->sprite, Thumb(2)->img->sprite) << "it shows the piece taken";
    Move({400, 400}, 2);
    EXPECT_FALSE(copy->shown()) << "past the list, the board's piece shows";
    Move({from.x - 20, from.y}, 2);
    EXPECT_TRUE(copy->shown());
    Release({from.x - 20, from.y});
    EXPECT_FALSE(copy->shown());
}

TEST_F(PuzzleTest, RestartPlaysTheSceneAgain) {
    Load();
    controller->Restart();
    // Only the requested scene name is checked; no frame runs afterwards.
    EXPECT_EQ(Transition::sceneToLoad, "Puzzle");
}

}  // namespace
