// The splash's timing and veil; the lobby's greeting, play button and back key.
#include "menus/lobby.h"
#include "menus/splash.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/menus/menus_fixture.h"

namespace {

using menustest::MenusTest;

// The whole fade takes half a second: a quarter of a second into the fade-out the alpha is 1 -
// 0.25 / 0.5 = 0.5. Times past the end (0.51 going out, 0.7 coming in) are held at the target, and
// those are compared exactly, since a veil left almost clear or almost white would stay so.
TEST(SplashVeil, FadesLinearlyAndEndsExactlyOnItsTarget) {
    EXPECT_EQ(Menu::Splash::Veil(0, true), (wx::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(Menu::Splash::Veil(0.25f, true).a, 0.5f);
    EXPECT_EQ(Menu::Splash::Veil(0.51f, true), (wx::Color{1, 1, 1, 0}));
    EXPECT_EQ(Menu::Splash::Veil(0.7f, false), (wx::Color{1, 1, 1, 1}));
}

class SplashTest : public MenusTest {
protected:
    // The builder runs inside LoadSceneNow, so `splash` is null before this call and usable
    // straight after it. A test can therefore set further fields, such as the jingle or the lobby
    // hook, before the first Step.
    void BuildSplash() {
        wx::SceneManager::Register("SplashUnderTest", [this](wx::Scene) {
            wx::GameObject* canvas = wx::GameObject::Create("Canvas");
            canvas->AddComponent<wx::Canvas>();
            wx::GameObject* veil = wx::GameObject::Create("Foreground", canvas);
            veil->AddComponent<wx::RectTransform>()->Stretch();
            // The component is added before its veil and panels exist, so it cannot use them while
            // being added; they are all filled in by the time the builder returns.
            splash = wx::GameObject::Create("Splash")->AddComponent<Menu::Splash>();
            splash->foreground = veil->AddComponent<wx::Image>();
            splash->panel1 = wx::GameObject::Create("Panel1", canvas);
            splash->panel2 = wx::GameObject::Create("Panel2", canvas);
        });
        wx::SceneManager::LoadSceneNow("SplashUnderTest");
    }
    Menu::Splash* splash = nullptr;
};

// Whether the splash has asked for the curtain.
bool LeavingForTheLobbyAsked() {
    // Any additive scene counts here; LeavingForTheLobby below also checks which scene is to be
    // loaded.
    return !ManagerScenes::additiveScenes.empty();
}

TEST_F(SplashTest, ShowsBothPanelsAndLoadsTheLobbyAfterAboutSevenAndAHalfSeconds) {
    BuildSplash();
    Step();
    EXPECT_TRUE(splash->panel1->activeSelf());
    EXPECT_FALSE(splash->panel2->activeSelf());
    EXPECT_FLOAT_EQ(splash->foreground->color.a, 1);
    ASSERT_TRUE(StepUntil([&] { return wx::Time::time() >= 1.0; }));
    EXPECT_FLOAT_EQ(splash->foreground->color.a, 0) << "the first fade is over";
    ASSERT_TRUE(StepUntil([&] { return splash->panel2->activeSelf(); }));
    EXPECT_NEAR(wx::Time::time(), 3.0, 0.1);
    EXPECT_FALSE(splash->panel1->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return wx::Time::time() >= 7.4; }));
    EXPECT_TRUE(ManagerScenes::additiveScenes.empty()) << "not yet";
    // At most 60 frames, one second, from 7.4 s; the check after it narrows the moment to between
    // 7.45 and 7.65 s.
    ASSERT_TRUE(StepUntil([&] { return !ManagerScenes::additiveScenes.empty(); }, 60));
    EXPECT_NEAR(wx::Time::time(), 7.55, 0.1);
    EXPECT_EQ(Transition::sceneToLoad, "Lobby");
}

TEST_F(SplashTest, TheLobbyIsMadeReadyOnceWhileTheFirstPanelHolds) {
    BuildSplash();
    int asked = 0;
    // Starts at a time the clock never shows, so a hook that is not called cannot pass the check
    // on `at`.
    double at = -1;
    splash->prepareLobby = [&] {
        ++asked;
        at = wx::Time::time();
    };
    Step();
    ASSERT_TRUE(StepUntil([&] { return splash->panel2->activeSelf(); }));
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(at, 0.5, 0.1) << "once the first panel has faded in, not while it does";
    // Counted again once the splash is leaving, because a second call could also come while the
    // second panel is up.
    ASSERT_TRUE(StepUntil([&] { return LeavingForTheLobbyAsked(); }, 600));
    EXPECT_EQ(asked, 1);
}

// A child's tap, down and up over two frames.
void TapTheScreen() {
    wx::Input::OnPointer(wx::PointerAction::Down, {600, 300});
}

// Whether the curtain to the lobby has been asked for.
bool LeavingForTheLobby() {
    return !ManagerScenes::additiveScenes.empty() && Transition::sceneToLoad == "Lobby";
}

TEST_F(SplashTest, TheFirstStartShowsTheWholeSplashWhateverIsTappedAndRemembersIt) {
    BuildSplash();
    // A key left over from an earlier run would turn this into a later start, where a tap does
    // skip.
    EXPECT_FALSE(wx::PlayerPrefs::HasKey(Menu::Splash::kSeenKey));
    // One tap in the first fade, one while the first panel holds, one just after the panels change
    // at 3 s and one well into the second panel.
    for (double at : {0.2, 1.5, 3.2, 6.0}) {
        ASSERT_TRUE(StepUntil([&] { return wx::Time::time() >= at; }));
        TapTheScreen();
        Step();
        // The release gets a frame of its own, so each tap is complete before the next one is
        // pressed.
        wx::Input::OnPointer(wx::PointerAction::Up, {600, 300});
        Step();
        EXPECT_FALSE(LeavingForTheLobby()) << "a tap at " << at << " s skipped the first splash";
    }
    ASSERT_TRUE(StepUntil(LeavingForTheLobby, 200));
    // The same moment as with no taps at all: they neither shorten the splash nor hold it up.
    EXPECT_NEAR(wx::Time::time(), 7.55, 0.1);
    EXPECT_TRUE(wx::PlayerPrefs::HasKey(Menu::Splash::kSeenKey));
}

// A later start, tapped `at` seconds in.
class ReturningSplashTest : public SplashTest {
protected:
    // `at` counts from when the splash is built, whatever the clock shows after StartMain. A
    // failed ASSERT in here returns from this helper only; the calling test goes on with its own
    // checks.
    void TapAt(double at) {
        StartMain();
        wx::PlayerPrefs::SetInt(Menu::Splash::kSeenKey, 1);
        BuildSplash();
        splash->zumzumyeah = soundprobe::Silent("zumzumyeah", 2);
        const double start = wx::Time::time();
        ASSERT_TRUE(StepUntil([&] { return wx::Time::time() - start >= at; }));
        EXPECT_FALSE(LeavingForTheLobby());
        TapTheScreen();
        // The press alone is enough to leave, within one frame; no release is sent.
        Step();
        EXPECT_TRUE(LeavingForTheLobby()) << "the tap did not go on to the lobby";
    }
};

TEST_F(ReturningSplashTest, ATapOnTheFirstPanelGoesToTheLobbyAndTheJingleNeverPlays) {
    TapAt(0.8);
    // 240 frames are 4 s, which takes the clock from 0.8 s to beyond 3.5 s, where the next test
    // finds the jingle playing.
    Steps(240);
    EXPECT_TRUE(soundprobe::Effects().empty()) << "the jingle played after the skip";
}

// The jingle fades out instead of stopping short.
TEST_F(ReturningSplashTest, ATapDuringTheJingleGoesToTheLobbyAndFadesItOut) {
    TapAt(3.5);
    ASSERT_EQ(ManagerSound::EffectsL.size(), 1u);
    // Borrowed from the list's entry, so the list's size is asserted again before the volume is
    // read through it.
    ManagerSoundSource* jingle = ManagerSound::EffectsL.front().get();
    ASSERT_EQ(jingle->clip->name(), "zumzumyeah");
    const float full = jingle->source->volume;
    Steps(12);  // 0.2 s of the 0.4 s fade
    ASSERT_EQ(ManagerSound::EffectsL.size(), 1u) << "stopped short instead of fading";
    // The tolerance of a tenth leaves room for the frame already stepped after the tap, before
    // `full` was read.
    EXPECT_NEAR(jingle->source->volume, full * 0.5f, full * 0.1f);
    // 32 frames in all, about 0.53 s, which is past the end of the fade.
    Steps(20);
    EXPECT_TRUE(ManagerSound::EffectsL.empty()) << "still heard after its fade";
}

TEST_F(SplashTest, TheBackKeyDoesNothingOnTheSplash) {
    BuildSplash();
    Step();
    wx::Input::OnKey(wx::Key::Escape, true);
    Step();
    EXPECT_FALSE(wx::Application::quitRequested());
}

TEST_F(MenusTest, EscapeOnTheLobbyQuitsAtOnce) {
    wx::SceneManager::Register("LobbyUnderTest", [](wx::Scene) {
        // The lobby gets no music, spoken line or title here, so starting and quitting must work
        // without them.
        wx::GameObject::Create("Lobby")->AddComponent<Lobby>();
    });
    wx::SceneManager::LoadSceneNow("LobbyUnderTest");
    Step();
    EXPECT_FALSE(wx::Application::quitRequested());
    wx::LogCapture log;
    wx::Input::OnKey(wx::Key::Escape, true);
    Step();
    EXPECT_TRUE(wx::Application::quitRequested());
    EXPECT_EQ(log.Count("####### Application quit. Bye!"), 1);
}

// The lobby greets with its music, a spoken line and its title's entrance, then the title's
// idle loop; the play button bursts 42 stars with their sparkle where the finger is, rings the
// coin sound and goes on to the menu.
TEST_F(MenusTest, TheLobbyGreetsAndItsPlayButtonBurstsStarsWhereTheFingerIs) {
    StartMain();
    soundprobe::Speak({"lobby_hello"});
    Lobby* lobby = nullptr;
    wx::SceneManager::Register("LobbyUnderTest", [&lobby](wx::Scene) {
        wx::GameObject* cam = wx::GameObject::Create("Main Camera");
        // Off the origin by more than the 0.2 allowed below, so a burst that ignored the camera's
        // place would miss the finger.
        cam->transform().localPosition = {1, -0.5f};
        cam->AddComponent<wx::Camera>();
        Wallet::Create();
        wx::GameObject* canvas = wx::GameObject::Create("Canvas");
        canvas->AddComponent<wx::Canvas>();
        wx::GameObject* title = wx::GameObject::Create("Title", canvas);
        title->AddComponent<wx::RectTransform>();
        auto* spine = title->AddComponent<wx::SkeletonGraphic>();
        // Only the durations matter here: a one-second entrance and a two-second idle loop, with
        // no slots to draw.
        spine->skeletonData = wx::SkeletonData::FromJson(
            R"({"name": "title", "bones": [{"name": "root"}], "slots": [],
                "animations": {"start": {"duration": 1}, "idle": {"duration": 2}}})",
            "");
        lobby = wx::GameObject::Create("Lobby")->AddComponent<Lobby>();
        lobby->BackgroundClip = soundprobe::Silent("lobby_music", 30);
        lobby->LocutionClip = ManagerSound::NarrationKey("lobby_hello");
        lobby->titleSpine = spine;
    });
    wx::SceneManager::LoadSceneNow("LobbyUnderTest");
    Step();
    EXPECT_EQ(soundprobe::Backgrounds(), std::vector<std::string>{"lobby_music"});
    EXPECT_EQ(soundprobe::Narrations(), std::vector<std::string>{"lobby_hello"});
    EXPECT_EQ(lobby->titleSpine->CurrentAnimationName(), "start");
    EXPECT_FALSE(lobby->titleSpine->animationState().GetCurrent(0)->loop) << "played once";
    // 51 frames with the first Step, 0.85 s, so the entrance is still on; 20 more make about 1.18
    // s, just past its end.
    Steps(50);
    EXPECT_EQ(lobby->titleSpine->CurrentAnimationName(), "start");
    Steps(20);
    EXPECT_EQ(lobby->titleSpine->CurrentAnimationName(), "idle") << "after the entrance";
    Steps(150);
    EXPECT_EQ(lobby->titleSpine->CurrentAnimationName(), "idle");
    // By now the idle has run for about 2.7 s: looping, it reads about 0.7, while a held last
    // frame would read 2.
    EXPECT_LT(lobby->titleSpine->animationState().GetCurrent(0)->animationTime(), 1.9f)
        << "it loops rather than holding its last frame";

    const wx::Vec2 finger{900, 200};
    wx::Input::OnPointer(wx::PointerAction::Move, finger);
    const wx::Vec2 world = wx::Camera::main()->ScreenToWorldPoint(finger);
    Wallet* wallet = Wallet::instance.get();
    ASSERT_NE(wallet, nullptr);
    ASSERT_NE(wallet->starsPS(), nullptr);
    // Clears earlier effects, so the list compared below holds only what the button rings, in
    // order.
    ManagerSound::StopType(ManagerSound::TYPE_EFFECT);
    lobby->PlayCallback();
    ASSERT_EQ(wallet->starsPS()->particleCount(), 42);
    // No frame is stepped after PlayCallback, so the stars are still where they were born and have
    // not flown apart.
    for (int i = 0; i < 42; ++i) {
        wx::Vec2 p = wallet->starsPS()->ParticleWorldPosition(i);
        EXPECT_NEAR(p.x, world.x, 0.2f);
        EXPECT_NEAR(p.y, world.y, 0.2f);
    }
    EXPECT_EQ(soundprobe::Effects(),
              (std::vector<std::string>{Wallet::SparkleClip()->name(), "score"}));
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    // Exactly one, so a press asks for the curtain once.
    ASSERT_EQ(ManagerScenes::additiveScenes.size(), 1u);
}

}  // namespace
