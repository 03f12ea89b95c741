/*
 * Runs a small program of made-up scenes frame by frame and checks how its single Main starts up,
 * outlives scene changes and answers the events of a game. The fixture registers the scenes,
 * StartProgram loads the one that creates Main, and OpenGame then replaces it with a level. Scene
 * loads finish some frames after they are asked for, so tests step between the request and the
 * check. Much of the state lies in statics such as ManagerScenes, ManagerSound, Transition and the
 * events of Level, so it carries over from one step of a test to the next.
 */
#include "core/main.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/level.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "menus/desplegable.h"
#include "menus/fade.h"
#include "menus/finish_screen.h"
#include "platform/application.h"
#include "platform/audio/audio_device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "tests/support/core_fixture.h"
#include "tests/support/sound_probe.h"

namespace {

// Adds nothing to Level, so the tests see the behaviour shared by games and none of a particular
// one.
class Game : public Level {};

// The program's shape: Main in the first scene, a game scene, and the overlays Main asks for.
class MainTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::AudioDevice::Init(wx::AudioMode::None);
        // The builder runs at every load of the scene, so loading "First" again makes a second
        // Main; the test of the discarded copy relies on this. Each clip has its own name, by
        // which the sound probes report what is playing.
        wx::SceneManager::Register("First", [](wx::Scene) {
            wx::GameObject* go = wx::GameObject::Create("Main");
            auto* m = go->AddComponent<Main>();
            m->SoundSource = ManagerSoundSource::CreateTemplate(go);
            m->scorePointsSound = soundprobe::Silent("score");
            m->goodAnswer = soundprobe::Silent("good");
            m->wrongAnswer = soundprobe::Silent("wrong");
            m->clickButtonMenu = soundprobe::Silent("click");
            wx::GameObject::Create("FirstScreen");
        });
        // The game's name differs from its scene's on purpose of the checks below: wins are looked
        // up under "Play", the scene, not under "Maze".
        wx::SceneManager::Register("Play", [](wx::Scene) {
            auto* g = wx::GameObject::Create("Controller")->AddComponent<Game>();
            g->gameName = "Maze";
        });
        // Each of these scenes is expected to hold a root object named after it, such as
        // "DesplegableRoot", which is how the tests find it once it is merged.
        RegisterEmpty("Desplegable");
        RegisterEmpty("FinishScreen");
        RegisterEmpty("CharacterMenu");
        RegisterEmpty("Menu");
    }
    void TearDown() override {
        CoreTest::TearDown();
        Menu::FinishScreen::level = nullptr;
        // Clears the quitting mark of these singletons, so that the next test can have an instance
        // of them again.
        Singleton<Fade>::Quitting(false);
        Singleton<Menu::Desplegable>::Quitting(false);
        ManagerSound::Narrations.clear();
        ManagerSound::Source = nullptr;
        wx::AudioDevice::Shutdown();
    }
    // Three frames cover the load of the first scene and that of the side menu which Main then
    // asks for, including its merge.
    void StartProgram() {
        wx::SceneManager::LoadSceneAsync("First");
        Steps(3);
    }
    // Returns null if the scene did not bring its controller. The level belongs to that scene, so
    // the pointer must not be used after another scene has replaced it.
    Level* OpenGame() {
        wx::SceneManager::LoadSceneAsync("Play");
        Steps(3);
        wx::GameObject* go = wx::FindObject("Controller");
        return go ? go->GetComponent<Level>() : nullptr;
    }
};

TEST_F(MainTest, StartUpRunsOnceAndLaysTheSideMenuIntoTheFirstScene) {
    wx::LogCapture log;
    // Switched off first, so that the true expected below can only come from the start-up.
    wx::Screen::SetNeverSleep(false);
    StartProgram();
    ASSERT_NE(Main::Instance(), nullptr);
    EXPECT_EQ(log.Count("####### MAIN AWAKE #######"), 1);
    EXPECT_EQ(ManagerScenes::activeScene, "First");
    EXPECT_TRUE(wx::Screen::neverSleep());
    // The side menu came in additively and was merged into the first scene.
    wx::GameObject* menu = wx::FindObject("DesplegableRoot");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->scene(), ManagerScenes::activeSceneObject);
    // The flag stays set while a merge waits for its scene to load; false means that nothing is
    // pending.
    EXPECT_FALSE(ManagerScenes::actionOnLoad);
    // Main subscribed its seven handlers, none to OnNext.
    EXPECT_EQ(Level::OnStart.count(), 1);
    EXPECT_EQ(Level::OnAnswerWrong.count(), 1);
    EXPECT_EQ(Level::OnNext.count(), 0);
    // Red with an alpha of 0: the colour from which the flash for a wrong answer starts.
    EXPECT_EQ(Main::Instance()->wrongColorStart, wx::Color(1, 0, 0, 0));
}

TEST_F(MainTest, ASecondMainIsDiscardedWithoutASecondStartUp) {
    StartProgram();
    Main* first = Main::Instance();
    // Opened after the first start-up, so the count of 0 below speaks only of the second load.
    wx::LogCapture log;
    wx::SceneManager::LoadSceneAsync("First");  // the first scene once more
    Steps(3);
    EXPECT_EQ(Main::Instance(), first);
    EXPECT_EQ(log.Count("####### MAIN AWAKE #######"), 0);
    EXPECT_EQ(Level::OnStart.count(), 1) << "the copy must not subscribe";
    // Main sits on a root object, so looking through the roots of every loaded scene is enough to
    // find a leftover copy.
    int mains = 0;
    for (wx::Scene s : wx::SceneManager::LoadedScenes())
        for (wx::GameObject* r : s.GetRootGameObjects())
            mains += r->GetComponent<Main>() != nullptr;
    EXPECT_EQ(mains, 1);
    EXPECT_EQ(ManagerScenes::activeScene, "First");
    // Loading the same scene again still counts as a change of scene, so the previous and the
    // active one are equal.
    EXPECT_EQ(ManagerScenes::previousScene, "First");
}

TEST_F(MainTest, MainSurvivesEveryChangeOfScreen) {
    StartProgram();
    Main* m = Main::Instance();
    // An unchanged address would not prove that the object is still alive, so the handle is
    // checked as well.
    wx::Ref<Main> handle = m;
    OpenGame();
    EXPECT_TRUE(handle);
    EXPECT_EQ(Main::Instance(), m);
    EXPECT_EQ(ManagerScenes::activeScene, "Play");
    EXPECT_EQ(ManagerScenes::previousScene, "First");
}

TEST_F(MainTest, WinningByKeyRunsTheEndSequenceAndMergesTheFinishScreen) {
    // W wins and L loses, and both must take the same way to the finish screen. In the second
    // round the program's first scene is loaded over the game while the Main of the first round
    // lives on.
    for (wx::Key key : {wx::Key::W, wx::Key::L}) {
        StartProgram();
        Level* game = OpenGame();
        ASSERT_NE(game, nullptr);
        wx::LogCapture log;
        // The key is held for exactly one step, so the frame sees it go down once.
        wx::Input::OnKey(key, true);
        Step();
        wx::Input::OnKey(key, false);
        EXPECT_EQ(game->victory, key == wx::Key::W);
        EXPECT_EQ(log.Count("Level End"), 1);
        EXPECT_TRUE(ManagerScenes::actionOnLoad) << "the finish screen's merge waits for its load";
        Steps(2);
        wx::GameObject* finish = wx::FindObject("FinishScreenRoot");
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->scene(), ManagerScenes::activeSceneObject)
            << "merged into the game's scene, so it goes with it";
        // The finish screen is loaded on top of the game, so the active scene does not change.
        EXPECT_EQ(ManagerScenes::activeScene, "Play");
    }
}

// Forty presses of W on a finish screen used to stack forty finish screens (481 MB).
TEST_F(MainTest, FurtherWinsByKeyCountButKeepOneFinishScreenUntilPlayAgain) {
    StartProgram();
    Level* game = OpenGame();
    ASSERT_NE(game, nullptr);
    // Finish screens are merged into the active scene, so its roots are the place to count them.
    auto finishScreens = [] {
        int n = 0;
        for (wx::GameObject* r : ManagerScenes::activeSceneObject.GetRootGameObjects())
            n += r->name == "FinishScreenRoot" ? 1 : 0;
        return n;
    };
    // Each round takes two frames, one with the key down and one with it up. Without the release
    // the next round would be no new press, and the counter could not reach 40.
    for (int i = 0; i < 40; ++i) {
        wx::Input::OnKey(wx::Key::W, true);
        Step();
        wx::Input::OnKey(wx::Key::W, false);
        Step();
    }
    Steps(2);
    EXPECT_EQ(finishScreens(), 1);
    ASSERT_NE(ManagerUser::GetScoreLevel("Play"), nullptr);
    EXPECT_EQ(ManagerUser::GetScoreLevel("Play")->counter, 40) << "each W still counts a win";
    // Playing again lets the next end ask for a screen once more. The first screen is an empty
    // scene's root that nothing removes here, so the count goes from 1 to 2.
    game->Restart();
    wx::Input::OnKey(wx::Key::L, true);
    Step();
    wx::Input::OnKey(wx::Key::L, false);
    Steps(3);
    EXPECT_EQ(finishScreens(), 2) << "after play again, the next end brings its own screen";
}

TEST_F(MainTest, TheBackButtonGoesToTheMenuFromTheCharacterMenuElseToTheCharacterMenu) {
    StartProgram();
    Main* m = Main::Instance();
    // The active scene is "First", which is not the character menu, so the way back leads there.
    // The handler does not need a sender.
    m->OnClickBack(nullptr);
    EXPECT_EQ(Transition::sceneToLoad, "CharacterMenu");
    // Loaded directly, without the curtain, to make the character menu the active scene for the
    // second press.
    wx::SceneManager::LoadSceneAsync("CharacterMenu");
    Steps(3);
    ASSERT_EQ(ManagerScenes::activeScene, "CharacterMenu");
    m->OnClickBack(nullptr);
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    // The curtain itself comes in as an additive scene, so it stands last in that list.
    EXPECT_EQ(ManagerScenes::additiveScenes.back().name, "Transition");
}

TEST_F(MainTest, ALanguageChangeLoadsTheNarrationsOnce) {
    StartProgram();
    for (const char* code : {"fr", "ko"}) {
        SCOPED_TRACE(code);
        // Lowered before the change of language, so that a line logged at debug level reaches the
        // capture.
        wx::Debug::SetLevel(wx::LogLevel::Debug);
        wx::LogCapture log;
        ManagerUser::ChangeLanguage(code);
        // Exactly one line is wanted: none would mean the change did not load the clips, two that
        // they were loaded twice.
        int loads = 0;
        for (const auto& line : log.texts())
            loads +=
                line.find("narrations of '" + std::string(code) + "' loaded") != std::string::npos;
        EXPECT_EQ(loads, 1);
    }
}

// What each event of a game makes Main do, every case from the same moment of play: the menu's
// music, an old spoken line and an effect sounding, and the side menu on its options button.
TEST_F(MainTest, EachEventOfAGameSoundsFlashesAndSetsTheSideMenuAsItShould) {
    // Puts the real side menu in place of the empty scene. This must happen before StartProgram,
    // because Main loads it during start-up.
    scenes::RegisterDesplegable();
    StartProgram();
    ASSERT_TRUE(StepUntil([] { return Fade::Instance() && Menu::Desplegable::Instance(); }, 10));
    Fade* fade = Fade::Instance();
    Menu::Desplegable* side = Menu::Desplegable::Instance();
    soundprobe::Speak({"old_line", "instruction"});

    // Kept switched off: its own start would raise OnStart.
    auto* game = wx::GameObject::Create("Controller")->AddComponent<Game>();
    game->gameObject()->SetActive(false);
    game->gameName = "Maze";
    game->backgroundSound = soundprobe::Silent("game_music", 5);
    game->instructionSound = ManagerSound::NarrationKey("instruction");
    game->playInstructionOnEnter = true;
    // Has neither music nor an instruction to play. Its start must leave the menu's music running,
    // yet still cut off the old spoken line.
    auto* quiet = wx::GameObject::Create("Quiet")->AddComponent<Game>();
    quiet->gameObject()->SetActive(false);
    quiet->playInstructionOnEnter = false;

    // Either means that the case does not check which button the side menu shows.
    enum Side { Options, Back, Either };
    using Raise = std::function<void()>;
    // The event is captured by reference, which holds because the events of Level are static; the
    // level is captured as a plain pointer.
    auto raise = [](Level::LevelEvent& e, Level* l) -> Raise { return [&e, l] { e.Invoke(l); }; };
    struct Case {
        const char* name;
        Raise raise;
        std::vector<std::string> music, lines, effects;
        bool flash;
        Side side;
    };
    // The lists name all that sounds after the event, not just what it adds. "score" keeps "pop"
    // and adds its own clip, giving two effects, while "back button" replaces "pop" with "click".
    // "restart" changes the music and cuts the old line without speaking the instruction again,
    // and "end" silences all three kinds.
    const Case cases[] = {
        {"start",
         raise(Level::OnStart, game),
         {"game_music"},
         {"instruction"},
         {"pop"},
         false,
         Either},
        {"start without music or instruction",
         raise(Level::OnStart, quiet),
         {"menu_music"},
         {},
         {"pop"},
         false,
         Either},
        {"restart", raise(Level::OnRestart, game), {"game_music"}, {}, {"pop"}, false, Back},
        {"score",
         raise(Level::OnScore, game),
         {"menu_music"},
         {"old_line"},
         {"pop", "score"},
         false,
         Options},
        {"congrats",
         raise(Level::OnCongrats, game),
         {"menu_music"},
         {"old_line"},
         {"pop"},
         false,
         Options},
        {"good answer",
         raise(Level::OnAnswerGood, game),
         {"menu_music"},
         {"old_line"},
         {"pop", "good"},
         false,
         Options},
        {"wrong answer",
         raise(Level::OnAnswerWrong, game),
         {"menu_music"},
         {"old_line"},
         {"pop", "wrong"},
         true,
         Options},
        {"end", raise(Level::OnEnd, game), {}, {}, {}, false, Either},
        {"back button",
         [side] { Menu::Desplegable::ClickBack.Invoke(side); },
         {"menu_music"},
         {},
         {"click"},
         false,
         Either},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds left by the last case would otherwise appear in this one's lists.
        for (int kind : {ManagerSound::TYPE_BACKGROUND, ManagerSound::TYPE_NARRATION,
                         ManagerSound::TYPE_EFFECT})
            ManagerSound::StopType(kind);
        Steps(30);  // the last case's flash is over
        // A flash still running would be taken for one raised by this case.
        ASSERT_FALSE(fade->imageStandard->enabled());
        ManagerSound::PlayBackground(soundprobe::Silent("menu_music", 30));
        ManagerSound::PlayNarration("old_line");
        ManagerSound::PlayEffect(soundprobe::Silent("pop", 5));
        side->SetMode(Menu::Desplegable::OPTIONS);

        c.raise();
        // Checked before any step, so the handlers must have done their work by the time the event
        // returns.
        EXPECT_EQ(soundprobe::Backgrounds(), c.music);
        EXPECT_EQ(soundprobe::Narrations(), c.lines);
        EXPECT_EQ(soundprobe::Effects(), c.effects);
        if (c.side != Either) {
            EXPECT_EQ(side->backT->gameObject()->activeSelf(), c.side == Back);
            EXPECT_EQ(side->optionsT->gameObject()->activeSelf(), c.side == Options);
        }

        // The flash: from clear red to full red in 0.05 s (three frames), and back.
        wx::Image* overlay = fade->imageStandard.get();
        EXPECT_EQ(overlay->enabled(), c.flash);
        if (c.flash) {
            EXPECT_EQ(overlay->color, wx::Color(1, 0, 0, 0));
        }
        // The alpha rises to 1 within three frames and then falls, so the highest value is kept
        // and a fourth frame is watched. Without a flash the overlay stays off, the loop skips it
        // and the peak stays 0.
        float peak = 0;
        for (int frame = 0; frame < 4; ++frame) {
            Step();
            if (!overlay->enabled()) continue;
            EXPECT_EQ(overlay->color.r, 1);
            EXPECT_EQ(overlay->color.g, 0);
            peak = std::max(peak, overlay->color.a);
        }
        EXPECT_NEAR(peak, c.flash ? 1.0f : 0.0f, 1e-4f);
        // Four frames were stepped above, so six more make the ten within which the flash must
        // end.
        Steps(6);
        EXPECT_FALSE(overlay->enabled()) << "the flash is over within ten frames";
    }
    EXPECT_EQ(Transition::sceneToLoad, "CharacterMenu") << "the back button left the game";
    EXPECT_EQ(Menu::FinishScreen::level.get(), game) << "the end handed over its level";
}

TEST_F(MainTest, AfterQuittingThereIsNoInstanceAndANewMainRunsNothing) {
    EXPECT_EQ(Main::Instance(), nullptr) << "none before the first scene";
    StartProgram();
    ASSERT_NE(Main::Instance(), nullptr);
    wx::Application::DeliverQuit();
    EXPECT_EQ(Main::Instance(), nullptr);
    // The old object still exists after the quit, although Instance no longer returns it. It is
    // destroyed here so that the mark left by quitting, and not a living first Main, is what stops
    // the new one.
    wx::Destroy(wx::FindObject("Main"));
    Step();
    wx::LogCapture log;
    wx::GameObject::Create("Late")->AddComponent<Main>();
    Step();
    EXPECT_EQ(log.Count("####### MAIN AWAKE #######"), 0);
    EXPECT_EQ(Main::Instance(), nullptr);
    // The old Main has taken its handler back and the late one never added its own.
    EXPECT_EQ(Level::OnStart.count(), 0);
}

TEST_F(MainTest, AbsentLevelsAreIgnored) {
    StartProgram();
    Main* m = Main::Instance();
    // The handlers are called directly with no level. An end without one must not ask for the
    // finish screen, which would leave a merge pending.
    m->OnStartLevel(nullptr);
    m->OnRestartLevel(nullptr);
    m->OnEndLevel(nullptr);
    EXPECT_FALSE(ManagerScenes::actionOnLoad);
}

}  // namespace
