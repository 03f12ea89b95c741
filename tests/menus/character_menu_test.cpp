// The character menu: the "_" rule (half transparent, loads nothing), the check marks, the
// single large button of the last character, and the greeting played once per run; then the
// same rules in the real scene, where a game without a registered scene gets the "_".
#include "menus/character_menu.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "tests/menus/menus_fixture.h"

namespace {

using Menu::CharacterMenu;
using menustest::MenusTest;

// Builds a small character menu in a scene of its own, with five characters whose games and
// greetings are known to the tests. The helpers below read the button state that the menu sets up
// when it starts.
class CharacterMenuTest : public MenusTest {
protected:
    // The scene function runs inside LoadSceneNow, which is why cm is valid on return; the step
    // after it lets the menu start. Whatever the menu reads at start, such as the profile and
    // _characterToOpen, must be set before this call. A second call replaces cm and figure, so
    // older copies of those pointers should not be kept.
    CharacterMenu* BuildCharacterMenu() {
        wx::SceneManager::Register("CharacterMenuUnderTest", [this](wx::Scene) {
            wx::GameObject* camGo = wx::GameObject::Create("Main Camera");
            // With the camera away from the origin, screen and world positions differ by an offset
            // too, so the star test would notice a conversion that left it out.
            camGo->transform().localPosition = {-1, 0.5f};
            auto* camera = camGo->AddComponent<wx::Camera>();
            Wallet::Create();
            wx::GameObject* canvas = wx::GameObject::Create("Canvas");
            canvas->AddComponent<wx::Canvas>();
            cm = wx::GameObject::Create("CharacterMenu")->AddComponent<CharacterMenu>();
            for (int i = 0; i < CharacterMenu::kButtons; ++i) {
                wx::GameObject* b = wx::GameObject::Create("Game" + std::to_string(i), canvas);
                b->AddComponent<wx::RectTransform>();
                cm->gameButtons[i] = b->AddComponent<wx::Image>();
                // The id equals the index in gameButtons and checkImages, and it is the number
                // ClickCharacterMenuButton takes. The last one, 4, is the large button.
                b->AddComponent<Menu::CharacterMenuButton>()->id = i;
                wx::GameObject* c = wx::GameObject::Create("Check", b);
                c->AddComponent<wx::RectTransform>();
                cm->checkImages[i] = c->AddComponent<wx::Image>();
            }
            wx::GameObject* fig = wx::GameObject::Create("Figure", canvas);
            fig->AddComponent<wx::RectTransform>();
            cm->spine = fig->AddComponent<wx::SkeletonGraphic>();
            figure = fig->AddComponent<CharacterMenuSpine>();
            figure->clickSound = soundprobe::Silent("giggle");
            for (int k = 0; k < 5; ++k) {
                CharacterMenu::CharacterMenuConfig c;
                c.name = "C" + std::to_string(k);
                c.narrationLong = ManagerSound::NarrationKey("long_" + std::to_string(k));
                // Tobo has no short greeting.
                if (k != 3)
                    c.narrationShort = ManagerSound::NarrationKey("short_" + std::to_string(k));
                // Character 4 has a single game, so only the first entry of its row in scenes is
                // filled and copied. The other rows fill all four.
                int games = k == 4 ? 1 : 4;
                for (int g = 0; g < games; ++g) {
                    c.gameButtonSprites.push_back(wx::Sprite::FromSvg(
                        "g",
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>"));
                    c.gameScenes.push_back(scenes[k][g]);
                }
                // The red part grows with k, so each character has its own background and the
                // camera's colour shows whose page is open.
                c.backgroundColor = wx::Color{0.1f * k, 0.2f, 0.3f, 1};
                c.spine = Figure();
                cm->characterConfigs.push_back(c);
            }
            cm->cam = camera;
        });
        wx::SceneManager::LoadSceneNow("CharacterMenuUnderTest");
        Step();
        return cm;
    }
    // A figure of one bone with the two animations the menu plays.
    static wx::SkeletonDataPtr Figure() {
        // Parsed once and shared by all five characters. The length of the action matters to the
        // tap test, which steps just past it before expecting idle again.
        static wx::SkeletonDataPtr data = wx::SkeletonData::FromJson(
            R"({"name": "stub", "bones": [{"name": "root"}], "slots": [],
                "animations": {"idle": {"duration": 1}, "action": {"duration": 0.5}}})",
            "");
        return data;
    }
    bool Shown(int i) const { return cm->gameButtons[i]->gameObject()->activeSelf(); }
    // This reads the check's own switch and not that of the button it hangs under, so a check left
    // on beneath a hidden button would still be noticed.
    bool Checked(int i) const { return cm->checkImages[i]->gameObject()->activeSelf(); }
    float Alpha(int i) const { return cm->gameButtons[i]->color.a; }

    // Rows are characters and columns are buttons. A leading underscore marks a game that cannot
    // be opened; the menu gets the names exactly as written here.
    std::string scenes[5][4] = {{"Maze", "_Pipes", "Flow", "Battleships"},
                                {"Piano", "Simon", "Areas", "Tracing"},
                                {"Helicopter", "Memory", "Crossword", "Pixelate"},
                                {"Farm", "Wakamole", "Organize", "Operations"},
                                {"_Puzzle"}};
    // Both point into the scene built last, which owns the objects; they are null until
    // BuildCharacterMenu has run.
    CharacterMenu* cm = nullptr;
    CharacterMenuSpine* figure = nullptr;
};

// The default character 0 lists Maze, _Pipes, Flow and Battleships. Transparency depends on the
// underscore alone and the check on the profile alone, so button 2 is solid but unchecked.
TEST_F(CharacterMenuTest, UnavailableGamesAreHalfTransparentAndChecksFollowTheProfile) {
    ManagerUser::UserInfo.gamesCompleted = {"Maze", "Pipes", "Battleships"};
    BuildCharacterMenu();
    EXPECT_EQ(cm->characterSelected, 0);
    EXPECT_FLOAT_EQ(Alpha(0), 1);
    EXPECT_FLOAT_EQ(Alpha(1), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(2), 1);
    EXPECT_TRUE(Checked(0));
    // The check compares the scene name as listed: "_Pipes" is not the won "Pipes".
    EXPECT_FALSE(Checked(1));
    EXPECT_FALSE(Checked(2));
    EXPECT_TRUE(Checked(3));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown(i)) << i;
    EXPECT_FALSE(Shown(4));
    EXPECT_FALSE(Checked(4));
    EXPECT_EQ(wx::Camera::main()->backgroundColor, cm->characterConfigs[0].backgroundColor);
    EXPECT_EQ(cm->spine->CurrentAnimationName(), "idle");
}

// The refused tap is followed by an accepted one on the same menu. This shows that the first did
// reach the button's code and did not block the menu for later taps.
TEST_F(CharacterMenuTest, AnUnavailableGameAnswersButLoadsNothing) {
    BuildCharacterMenu();
    wx::LogCapture log;
    cm->ClickCharacterMenuButton(1);
    EXPECT_TRUE(log.Contains("ClickCharacterMenuButton scene: _Pipes"));
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    // Screen changes go through an additively loaded scene, as the Escape test shows, so this list
    // must be empty as well as the target unchanged.
    EXPECT_TRUE(ManagerScenes::additiveScenes.empty());
    cm->ClickCharacterMenuButton(2);
    EXPECT_EQ(Transition::sceneToLoad, "Flow");
}

TEST_F(CharacterMenuTest, ALastCharacterShowsOnlyTheLargeButton) {
    // The profile holds the name with its underscore, because the check compares it as listed. The
    // large button can therefore be half transparent and checked at once: one mark does not rule
    // out the other.
    ManagerUser::UserInfo.gamesCompleted = {"_Puzzle"};
    CharacterMenu::_characterToOpen = 4;
    BuildCharacterMenu();
    EXPECT_EQ(cm->characterSelected, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Shown(i)) << i;
        EXPECT_FALSE(Checked(i)) << i;
    }
    EXPECT_TRUE(Shown(4));
    EXPECT_TRUE(Checked(4));
    EXPECT_FLOAT_EQ(Alpha(4), 0.5f);
    EXPECT_EQ(CharacterMenu::_characterToOpen, 4) << "never reset after use";
}

// Each character greets at length on its first visit of a run, then briefly, or not at all when
// it has no short greeting. Escape silences everything and goes back to the main menu.
TEST_F(CharacterMenuTest, TheLongGreetingOncePerRunThenTheShortOneOrSilenceAndEscapeGoesBack) {
    StartMain();
    soundprobe::Speak({"long_2", "short_2", "long_3", "short_3"});
    // The order carries the test. Character 2 speaks at length and then briefly, character 3 at
    // length and then not at all, and the last visit shows that calling on 3 did not make 2 forget
    // its long greeting.
    struct Visit {
        int character;
        std::vector<std::string> lines;
    } visits[] = {{2, {"long_2"}}, {2, {"short_2"}}, {3, {"long_3"}}, {3, {}}, {2, {"short_2"}}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.character);
        // A greeting from the visit before would still be listed as playing, and the silent visit
        // would then seem to have spoken.
        ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
        CharacterMenu::_characterToOpen = v.character;
        BuildCharacterMenu();
        EXPECT_EQ(soundprobe::Narrations(), v.lines);
    }
    // One sound of each kind is started first; without them the three empty lists after Escape
    // would prove nothing.
    ManagerSound::PlayBackground(soundprobe::Silent("menu_music", 30));
    ManagerSound::PlayEffect(soundprobe::Silent("pop", 5));
    ManagerSound::PlayNarration("long_2");
    wx::Input::OnKey(wx::Key::Escape, true);
    Step();
    EXPECT_TRUE(soundprobe::Backgrounds().empty());
    EXPECT_TRUE(soundprobe::Effects().empty());
    EXPECT_TRUE(soundprobe::Narrations().empty());
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    // The target is "Menu" even in a test where nothing was loaded, so it is weak evidence on its
    // own. The added transition scene is what shows that Escape really started the change.
    ASSERT_EQ(ManagerScenes::additiveScenes.size(), 1u);
    EXPECT_EQ(ManagerScenes::additiveScenes[0].name, "Transition");
}

// A tap on the figure and a tap on a game button both answer with four stars, without their
// sparkle, where the finger is, and with their own sound; the figure acts, then stands idle.
TEST_F(CharacterMenuTest, TheFigureAndTheButtonsAnswerATapWithFourStarsWhereTheFingerIs) {
    StartMain();
    BuildCharacterMenu();
    Wallet* wallet = Wallet::instance.get();
    ASSERT_NE(wallet, nullptr);
    ASSERT_NE(wallet->starsPS(), nullptr);
    const wx::Vec2 finger{950, 220};
    // ClickCharacterMenuButton receives only an index, so the stars can find the finger only
    // through the current pointer position. The figure gets the same point in its event.
    wx::Input::OnPointer(wx::PointerAction::Move, finger);
    const wx::Vec2 world = wx::Camera::main()->ScreenToWorldPoint(finger);
    // The two taps differ in what the figure does: touching it starts the action, while a game
    // button leaves it idle. The button comes last because it also requests a scene, which is
    // checked after the loop.
    struct Case {
        const char* name;
        std::function<void()> tap;
        const char* sound;
        const char* animation;
    } cases[] = {
        {"figure",
         [&] {
             wx::PointerEventData e;
             e.position = finger;
             figure->OnPointerDown(e);
         },
         "giggle", "action"},
        {"game button", [&] { cm->ClickCharacterMenuButton(2); }, "click", "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stars and effects are cleared before each tap, so the count of four and the single sound
        // belong to this tap and not to the case before.
        wallet->starsPS()->Clear();
        ManagerSound::StopType(ManagerSound::TYPE_EFFECT);
        c.tap();
        // No frame runs between the tap and this count, so the stars must appear at once. A wrong
        // count stops the test here, before the loop reads particles by index.
        ASSERT_EQ(wallet->starsPS()->particleCount(), 4);
        for (int i = 0; i < 4; ++i) {
            wx::Vec2 p = wallet->starsPS()->ParticleWorldPosition(i);
            EXPECT_NEAR(p.x, world.x, 0.2f);
            EXPECT_NEAR(p.y, world.y, 0.2f);
        }
        EXPECT_EQ(soundprobe::Effects(), std::vector<std::string>{c.sound});
        EXPECT_EQ(cm->spine->CurrentAnimationName(), c.animation);
        // 40 steps at 60 a second are about 0.67 seconds, enough for the 0.5 second action to
        // finish and hand back to idle.
        Steps(40);  // the action lasts half a second
        EXPECT_EQ(cm->spine->CurrentAnimationName(), "idle");
    }
    EXPECT_EQ(Transition::sceneToLoad, "Flow");
}

TEST_F(CharacterMenuTest, MarrosLargeButtonOpensHisGame) {
    // The scene list is consulted when the character menu is set up, so the game must be
    // registered before that menu is loaded. An empty scene is enough, as the test reads only the
    // requested name.
    wx::SceneManager::Register("Puzzle", [](wx::Scene) {});
    // The fixture also has a member called scenes, but a name before :: is looked up only among
    // namespaces and types, so this still reaches the namespace.
    scenes::RegisterCharacterMenu();
    wx::SceneManager::LoadSceneNow("CharacterMenu");
    Step();
    // This local hides the carousel pointer that the fixture keeps under the same name.
    auto* menu = wx::FindObject("CharacterMenu")->GetComponent<CharacterMenu>();
    ASSERT_NE(menu, nullptr);
    // The character is switched after the page has been laid out, so the buttons shown still
    // belong to the one it opened with. Only the lookup made by the tap is under test.
    menu->characterSelected = 4;
    wx::LogCapture log;
    menu->ClickCharacterMenuButton(4);
    EXPECT_TRUE(log.Contains("ClickCharacterMenuButton scene: Puzzle"));
    EXPECT_EQ(Transition::sceneToLoad, "Puzzle");
}

// Two of the first character's four games are registered, so just those keep their plain names.
// The half transparency of button 1 then follows from the prefix, through the same rule the small
// test menu uses.
TEST_F(CharacterMenuTest, TheScenePrefixesGamesThatAreNotInTheProgram) {
    wx::SceneManager::Register("Maze", [](wx::Scene) {});
    wx::SceneManager::Register("Battleships", [](wx::Scene) {});
    scenes::RegisterCharacterMenu();
    wx::SceneManager::LoadSceneNow("CharacterMenu");
    Step();
    auto* menu = wx::FindObject("CharacterMenu")->GetComponent<CharacterMenu>();
    ASSERT_NE(menu, nullptr);
    const auto& games = menu->characterConfigs[0].gameScenes;
    EXPECT_EQ(games, (std::vector<std::string>{"Maze", "_Pipes", "_Flow", "Battleships"}));
    EXPECT_FLOAT_EQ(menu->gameButtons[0]->color.a, 1);
    EXPECT_FLOAT_EQ(menu->gameButtons[1]->color.a, 0.5f);
    // Marro's one game is on the large button, id 4, and is read there when it is tapped.
    EXPECT_EQ(menu->characterConfigs[4].gameScenes,
              (std::vector<std::string>{"_Puzzle", "_", "_", "_", "_Puzzle"}));
    // Every card has its picture, and each is a big touch target.
    for (int i = 0; i < 4; ++i) {
        // Only the four small cards are checked, and only their width is measured; the large
        // button is left out.
        EXPECT_TRUE(menu->gameButtons[i]->sprite) << i;
        EXPECT_GE(menu->gameButtons[i]->gameObject()->GetComponent<wx::RectTransform>()->size().x,
                  90);
    }
}

}  // namespace
