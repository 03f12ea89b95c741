// The finish screen: which animations each character plays, which sounds and comments go
// with a won or a lost play, the final game's exception, and its two buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menus/finish_screen_confetti.h"
#include "overlays_fixture.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"

namespace overlaytest {
namespace {

using Menu::FinishScreen;
using Pair = FinishScreen::AnimationPair;

// The tables are looked up without any scene loaded. Characters 0 to 4 have a win pair each, but 3
// and 4 have no losing pair and must give a null `in`. An index outside the range, above or below,
// takes character 3's win pair and character 2's losing pair, so both 5 and -1 expect "In_Tobo"
// and "Wrong_In_Pim".
TEST(FinishScreenTable, EveryCharacterHasItsPairAndStrayIndicesBorrowOne) {
    struct Row {
        int character;
        Pair win, lose;
    };
    const Row rows[] = {
        {0, {"In_Brann", "Idle_Brann"}, {"Wrong_In_Brann", "Wrong_Idle_Brann"}},
        {1, {"In_Sola", "Idle_Sola"}, {"Wrong_In_Sola", "Wrong_Idle_Sola"}},
        {2, {"In_Pim", "Idle_Pim"}, {"Wrong_In_Pim", "Wrong_Idle_Pim"}},
        {3, {"In_Tobo", "Idle_Tobo"}, {}},
        {4, {"In_Marro", "Idle_Marro"}, {}},
        {5, {"In_Tobo", "Idle_Tobo"}, {"Wrong_In_Pim", "Wrong_Idle_Pim"}},
        {-1, {"In_Tobo", "Idle_Tobo"}, {"Wrong_In_Pim", "Wrong_Idle_Pim"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.character);
        Pair win = FinishScreen::WinAnimations(r.character);
        Pair lose = FinishScreen::LoseAnimations(r.character);
        EXPECT_STREQ(win.in, r.win.in);
        EXPECT_STREQ(win.idle, r.win.idle);
        // Whether a pair exists is compared first, because an empty expected pair has no strings
        // to compare. The names are then checked only for characters that should have a losing
        // pair.
        EXPECT_EQ(lose.in == nullptr, r.lose.in == nullptr);
        if (r.lose.in) {
            EXPECT_STREQ(lose.in, r.lose.in);
            EXPECT_STREQ(lose.idle, r.lose.idle);
        }
    }
}

class FinishScreenTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        LoadProfile();
        ProvideNarrations();
    }
    // Ends `level` the way Main does and lets the screen start.
    FinishScreen* Open(Level* level) {
        // The level reaches the screen through this static, so it has to be set before the scene
        // loads. Null is accepted too, for the case where no level has ended.
        FinishScreen::level = level;
        wx::SceneManager::LoadSceneNow("FinishScreen", wx::LoadSceneMode::Additive);
        Step();
        // The screen is looked up by name, so one left from an earlier call must be destroyed, and
        // a step run, before opening another. The result is null when the screen has already
        // removed itself.
        wx::GameObject* root = wx::FindObject("FinishScreen");
        return root ? root->GetComponent<FinishScreen>() : nullptr;
    }
    // Goes through the root objects of every loaded scene, not only the active one. A curtain
    // already marked for destruction is left out, so one on its way out does not count as a
    // second.
    static int Curtains() {
        int n = 0;
        for (wx::Scene s : wx::SceneManager::LoadedScenes())
            for (wx::GameObject* r : s.GetRootGameObjects())
                if (r->name == "Transition" && !r->destroyRequested()) ++n;
        return n;
    }
    static std::string Playing(const wx::Ref<wx::SkeletonGraphic>& s) {
        return s ? s->CurrentAnimationName(0) : "<none>";
    }
};

// Each row ends a made-up play, opens the screen over it and compares figures, views, confetti,
// narration, effects and log together. The rows run one after another in the same test, so each
// has to clear away what it leaves.
TEST_F(FinishScreenTest, PlaysAreShownByOutcomeCharacterAndGame) {
    struct Row {
        bool victory;
        int character;
        const char* game;
        const char* win;   // on the cheering figure, "" when not started
        const char* lose;  // on the sad figure
        int narrations;
        const char* narrationStem;
        int effects;
        bool rainbowHack;
        bool confetti;
    };
    // The final game is the special case: character 4 winning "Rainbow" cheers with "In_Pim" in
    // place of "In_Marro", logs the hack once and speaks a rainbow line. Characters 0 and 2
    // winning it keep their own cheer and say nothing. A lost play with 3 or 4 starts neither
    // figure, yet still has its comment and two effects.
    const Row rows[] = {
        {true, 0, "Maze", "In_Brann", "", 1, "finish_win_", 1, false, true},
        {true, 3, "Farm", "In_Tobo", "", 1, "finish_win_", 1, false, true},
        {true, 7, "Maze", "In_Tobo", "", 1, "finish_win_", 1, false, true},
        {true, 4, "Rainbow", "In_Pim", "", 1, "finish_win_rainbow_", 1, true, true},
        {true, 2, "Rainbow", "In_Pim", "", 0, "", 1, false, true},
        {true, 0, "Rainbow", "In_Brann", "", 0, "", 1, false, true},
        {false, 1, "Piano", "", "Wrong_In_Sola", 1, "finish_lose_", 2, false, false},
        {false, 9, "Maze", "", "Wrong_In_Pim", 1, "finish_lose_", 2, false, false},
        {false, 3, "Farm", "", "", 1, "finish_lose_", 2, false, false},
        {false, 4, "Puzzle", "", "", 1, "finish_lose_", 2, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.game) + " character " + std::to_string(r.character) +
                     (r.victory ? " won" : " lost"));
        // Sounds still live from the row before would be added to the narration and effect counts
        // below.
        ManagerSound::StopAll();
        Step();
        // Made anew for each row and before the screen opens, so the count of "Rainbow hack"
        // covers this row alone.
        wx::LogCapture log;
        FinishScreen* fs = Open(MakeLevel(r.victory, r.character, r.game));
        ASSERT_NE(fs, nullptr);
        EXPECT_EQ(Playing(fs->spineWin), r.win);
        EXPECT_EQ(Playing(fs->spineLose), r.lose);
        EXPECT_EQ(fs->winObject->activeSelf(), r.victory);
        EXPECT_EQ(fs->loseObject->activeSelf(), !r.victory);
        EXPECT_EQ(fs->confetisTransform->activeSelf(), r.confetti);
        auto names = NarrationNames();
        ASSERT_EQ(static_cast<int>(names.size()), r.narrations);
        if (r.narrations) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the name begins with the stem.
            EXPECT_EQ(names[0].rfind(r.narrationStem, 0), 0u) << names[0];
            // "finish_win_" must not match the final game's own lines.
            EXPECT_EQ(names[0].find("rainbow") != std::string::npos,
                      std::string(r.narrationStem).find("rainbow") != std::string::npos);
        }
        EXPECT_EQ(LiveEffects(), r.effects);
        EXPECT_EQ(log.Count("Rainbow hack"), r.rainbowHack ? 1 : 0);
        if (!r.victory && (r.character == 3 || r.character == 4)) {
            EXPECT_TRUE(log.Contains("FinishScreen: Lose screen with character " +
                                     std::to_string(r.character) + " should never happen..."));
        }
        // Both the screen and its level go, and the step lets the removal happen, so the next
        // lookup by name cannot find this row's screen.
        wx::Destroy(fs->gameObject());
        wx::Destroy(FinishScreen::level->gameObject());
        Step();
    }
}

// A box in the canvas's space from a rectangle in an object's own space.
wx::Rect CanvasBox(const wx::Affine& toCanvas, const wx::Rect& r) {
    // The limits start inside out so that the first corner replaces all four. All corners are
    // mapped because a transform may turn or mirror the box: with x scaled by -1, a box from 0 to
    // 10 becomes one from -10 to 0, and its old right edge is the new left one.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (wx::Vec2 p : {wx::Vec2{r.x, r.y}, wx::Vec2{r.xMax(), r.y}, wx::Vec2{r.x, r.yMax()},
                       wx::Vec2{r.xMax(), r.yMax()}}) {
        wx::Vec2 q = toCanvas.Apply(p);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The objects under `go` in the order they are drawn, later ones over earlier ones.
void DrawOrder(wx::GameObject* go, std::vector<std::string>& out, const std::string& path = "") {
    // A parent is listed before its children and each child's whole branch before the next
    // sibling. The starting object itself is not listed, so paths begin below it, as in "Win" and
    // then "Win/Character".
    for (const auto& ch : go->transform().children()) {
        std::string p = path.empty() ? ch->name : path + "/" + ch->name;
        out.push_back(p);
        DrawOrder(ch.get(), out, p);
    }
}

// What a child must see through a win: every character's cheer stays above the two buttons, on
// a wide and on a squarer screen, and the confetti falls over the character but under the title
// and the buttons.
TEST_F(FinishScreenTest, TheCheerNeverReachesTheButtonsAndTheConfettiFallsUnderTheTitle) {
    for (wx::Vec2 screen : {wx::Vec2{1334, 750}, wx::Vec2{1024, 768}}) {
        // Set before the screen opens, so that it is laid out for this size from its first step.
        wx::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (int character = 0; character < 5; ++character) {
            SCOPED_TRACE(std::to_string(character) + " on " + std::to_string(int(screen.x)));
            FinishScreen* fs = Open(MakeLevel(true, character, "Maze"));
            ASSERT_NE(fs, nullptr);
            wx::GameObject* root = fs->gameObject();
            // Y grows upwards here: the higher of the two buttons' top edges is the line the
            // figure's lowest point is held against.
            float buttonsTop = -1e9f;
            for (const char* b : {"PlayAgain", "Back"}) {
                wx::Transform* found = root->transform().Find(b);
                ASSERT_NE(found, nullptr);
                wx::GameObject* button = found->gameObject();
                ASSERT_NE(button, nullptr);
                auto* rt = button->GetComponent<wx::RectTransform>();
                buttonsTop = std::max(
                    buttonsTop, CanvasBox(button->transform().localToWorld(), rt->rect()).yMax());
            }
            wx::SkeletonGraphic* figure = fs->spineWin.get();
            auto* figureRect = figure->gameObject()->GetComponent<wx::RectTransform>();
            float lowest = 1e9f;
            int lowestFrame = -1;
            for (int frame = 0; frame < 100; ++frame) {  // the entry and into the loop
                Step();
                wx::Rect drawn;
                // Read from right to left: the figure's own space goes into its rectangle, then
                // into the space the buttons were measured in. Without both steps the two heights
                // could not be compared.
                const wx::Affine toCanvas =
                    figure->transform().localToWorld() * figure->FigureToRect(figureRect->rect());
                ASSERT_TRUE(figure->skeleton().DrawnBounds(toCanvas, drawn));
                // The frame is kept along with the height so that a failure tells at which moment
                // of the animation the figure came too low.
                if (drawn.y < lowest) lowest = drawn.y, lowestFrame = frame;
            }
            // Standing, the shadow at the feet meets the corners of the buttons' square boxes,
            // not their round faces: a few units.
            EXPECT_GE(lowest, buttonsTop - 10)
                << "the figure reaches " << buttonsTop - lowest
                << " units over the buttons at frame " << lowestFrame;

            std::vector<std::string> order;
            DrawOrder(root, order);
            // A name that is not in the list gives the list's length, which is not less than any
            // position, so a missing character or confetti fails a check below.
            auto at = [&](const std::string& name) {
                return std::find(order.begin(), order.end(), name) - order.begin();
            };
            EXPECT_LT(at("Win/Character"), at("Win/Confetti"));
            EXPECT_LT(at("Win/Confetti"), at("Win/Ribbon"));
            EXPECT_LT(at("Win/Confetti"), at("PlayAgain"));
            wx::Destroy(root);
            wx::Destroy(FinishScreen::level->gameObject());
            Step();
        }
    }
    wx::Screen::SetSize(1334, 750);
}

TEST_F(FinishScreenTest, TheEntryAnimationRunsIntoItsLoop) {
    FinishScreen* fs = Open(MakeLevel(true, 1, "Simon"));
    ASSERT_NE(fs, nullptr);
    auto entry = fs->spineWin->animationState().GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "In_Sola");
    EXPECT_FALSE(entry->loop);
    // The entry's own length plus 0.2 s, turned into steps at 60 a second with two to spare for
    // rounding: an entry of 1 s gives 74 steps. The wait follows the animation if its length
    // changes.
    float seconds = entry->animationEnd() + 0.2f;
    Steps(static_cast<int>(seconds * 60) + 2);
    auto loop = fs->spineWin->animationState().GetCurrent(0);
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->animationName(), "Idle_Sola");
    EXPECT_TRUE(loop->loop);
}

TEST_F(FinishScreenTest, ConfettiRainsOverTheWonView) {
    FinishScreen* fs = Open(MakeLevel(true, 0, "Maze"));
    ASSERT_NE(fs, nullptr);
    auto* confetti = fs->confetisTransform->GetComponent<Menu::FinishScreenConfetti>();
    ASSERT_NE(confetti, nullptr);
    EXPECT_GT(confetti->pieces(), 0);
    Steps(600);  // pieces that fall out at the bottom start again at the top
    // After ten seconds the full number must still be there, which holds only if fallen pieces are
    // used again and not lost.
    EXPECT_EQ(confetti->pieces(), confetti->count);
}

// The screen knows no game by name: a game's own confetti comes with its Level, and only a won
// play shows it.
TEST_F(FinishScreenTest, AGamesOwnConfettiComesWithItsLevelAndShowsOverAWin) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory);
        wx::GameObject* own = wx::GameObject::Create("PictureConfetti");
        // Hidden to begin with, so if it is found active after a win, the screen must have shown
        // it; after a loss it has to stay hidden.
        own->SetActive(false);
        TestLevel* level = MakeLevel(victory, 4, "AnyGame");
        // Handed over before the screen opens, since the check comes right after the screen's
        // first step.
        level->finishConfetti = own;
        FinishScreen* fs = Open(level);
        ASSERT_NE(fs, nullptr);
        EXPECT_EQ(own->activeSelf(), victory);
        for (wx::GameObject* g : {own, level->gameObject(), wx::FindObject("FinishScreen")})
            if (g) wx::Destroy(g);
        Step();
    }
}

TEST_F(FinishScreenTest, PlayAgainRestartsTheGameInPlaceOnce) {
    TestLevel* level = MakeLevel(false, 2, "Memory");
    FinishScreen* fs = Open(level);
    ASSERT_NE(fs, nullptr);
    // Two separate counts: the level's own restarts and the event raised for others. Both must
    // stay at one after the double tap.
    int restarts = 0;
    Level::OnRestart.Add([&](Level*) { ++restarts; });
    fs->RestartCallback();
    fs->RestartCallback();  // a second tap before the screen is gone
    EXPECT_EQ(level->restarts, 1);
    EXPECT_EQ(restarts, 1);
    // The screen is gone only after a step, which is why the second tap above could still reach
    // it.
    Step();
    EXPECT_EQ(wx::FindObject("FinishScreen"), nullptr);
    EXPECT_NE(wx::FindObject("Game"), nullptr);
}

TEST_F(FinishScreenTest, BackOpensTheCharacterMenuOrTheMainMenuAfterTheFinalGame) {
    // Empty scenes under the two names the button can lead to, so the test can arrive at them
    // without building the real menus.
    RegisterEmpty("CharacterMenu");
    RegisterEmpty("Menu");
    ManagerScenes::Initialize();
    FinishScreen* fs = Open(MakeLevel(true, 3, "Wakamole"));
    ASSERT_NE(fs, nullptr);
    fs->ReturnCallback();
    fs->ReturnCallback();  // a second tap while the curtain closes
    Steps(2);
    // The second tap must not start another transition. The character to open and the music flag
    // are passed to the next scene through statics, and only the menu being opened gets its flag
    // set.
    EXPECT_EQ(Curtains(), 1);
    EXPECT_EQ(Menu::CharacterMenu::_characterToOpen, 3);
    EXPECT_TRUE(Menu::CharacterMenu::playMusic);
    EXPECT_FALSE(Menu::CircularMenu::playMusic);
    EXPECT_TRUE(ReachScene("CharacterMenu"));
    // Two seconds for the curtain to open again and remove itself.
    Steps(120);
    EXPECT_EQ(wx::FindObject("Transition"), nullptr);

    // Put back to neutral values, so the checks after the final game show that its way out leaves
    // the character menu's statics alone.
    Menu::CharacterMenu::_characterToOpen = -1;
    Menu::CharacterMenu::playMusic = false;
    fs = Open(MakeLevel(true, 4, "Rainbow"));
    ASSERT_NE(fs, nullptr);
    fs->ReturnCallback();
    EXPECT_TRUE(Menu::CircularMenu::playMusic);
    EXPECT_EQ(Menu::CharacterMenu::_characterToOpen, -1);
    EXPECT_FALSE(Menu::CharacterMenu::playMusic);
    EXPECT_TRUE(ReachScene("Menu"));
}

TEST_F(FinishScreenTest, WithoutAnEndedLevelTheScreenTakesItselfAway) {
    wx::LogCapture log;
    // The returned pointer is not used, as the screen may already be gone after its first step.
    Open(nullptr);
    Step();
    EXPECT_EQ(wx::FindObject("FinishScreen"), nullptr);
    EXPECT_TRUE(log.Contains("FinishScreen: no level has ended"));
}

}  // namespace
}  // namespace overlaytest
