/*
 * Gives each overlay test a known process state and the helpers to drive the screens and observe
 * them. Much of what the screens share is static, so it is cleared both before a test and after
 * it. SetUp then prepares the data folder, the resource roots, the silent audio and the sound
 * manager before it registers the scenes. A test loads a profile, adds clips or a level as it
 * needs, opens a scene and steps frames. An end-of-frame hook moves the audio on with those
 * frames. TearDown removes the hook before it shuts the device down.
 */
#pragma once
// A clean runtime for the overlays: a fresh profile in a temporary data folder, the sound
// manager started on a fresh template (no device), the overlay scenes registered, and every
// process-wide flag and event of the screens forgotten.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/desplegable_state.h"
#include "core/level.h"
#include "core/main.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "localization/lenguage.h"
#include "menus/character_menu.h"
#include "menus/circular_menu.h"
#include "menus/desplegable.h"
#include "menus/fade.h"
#include "menus/finish_screen.h"
#include "platform/audio/audio_device.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "scenes/scenes.h"
#include "tests/support/test_runtime.h"

namespace overlaytest {

namespace fs = std::filesystem;

// A game that counts its restarts.
class TestLevel : public Level {
public:
    int restarts = 0;
    // The base version is not called, so a restart has no effect here beyond the count.
    void Restart2() override { ++restarts; }
};

class OverlayTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Done first as well as in TearDown, because tests with other fixtures may have run in
        // this process and left their state.
        Forget();
        std::string tmpl = (fs::temp_directory_path() / "wheelix-overlays-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself and returns null on failure.
        // The assertion then leaves SetUp before the data path is set.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        wx::Storage::SetPersistentDataPath(dir_);
        wx::Resources::SetRoots({WHEELIX_RESOURCES_DIR, std::string(WHEELIX_SOURCE_DIR) + "/assets",
                                 WHEELIX_SOURCE_DIR});
        wx::AudioDevice::Init(wx::AudioMode::None);
        // The audio moves by unscaled time, so a test that slows the game does not slow its
        // sounds. The id is kept because TearDown has to remove the hook.
        audioHook_ = wx::Engine::AddEndOfFrame(
            [](double) { wx::AudioDevice::Advance(wx::Time::unscaledDeltaTime()); });
        ManagerSound::MUTED = false;
        ManagerSound::Init(ManagerSoundSource::CreateTemplate(), 1, 1, 1, 1);
        scenes::RegisterFinishScreen();
        scenes::RegisterDesplegable();
        scenes::RegisterLenguage();
        scenes::RegisterTransition();
    }
    void TearDown() override {
        wx::Time::setTimeScale(1);
        // The hook calls into the audio device, so it goes before the device is shut down.
        wx::Engine::RemoveHook(audioHook_);
        RuntimeTest::TearDown();
        // Comes after the runtime is torn down, so that anything the teardown writes to these
        // statics is wiped too.
        Forget();
        ManagerSound::Narrations.clear();
        ManagerSound::Source = nullptr;
        ManagerSound::MUTED = false;
        wx::AudioDevice::Shutdown();
        std::error_code ec;
        // The overload with an error code reports a failure there instead of throwing, and a
        // folder that cannot be deleted does not fail the test.
        fs::remove_all(dir_, ec);
    }

    static void Forget() {
        ManagerUser::ResetForTests();
        ManagerScenes::Reset();
        DesplegableState::selectedPlayer = 0;
        Transition::sceneToLoad = "Menu";
        Menu::FinishScreen::level = nullptr;
        Menu::Lenguage::lenguageOpened = false;
        Menu::Lenguage::OnLenguageChange.Clear();
        Menu::Desplegable::ClickLanguage.Clear();
        Menu::Desplegable::ClickBack.Clear();
        Menu::CharacterMenu::_characterToOpen = -1;
        Menu::CharacterMenu::playMusic = false;
        Menu::CircularMenu::playMusic = false;
        // Handlers added by a test often refer to its locals. Left in these static events, they
        // could be called after the test has returned.
        for (Level::LevelEvent* e :
             {&Level::OnStart, &Level::OnEnd, &Level::OnNext, &Level::OnRestart, &Level::OnScore,
              &Level::OnCongrats, &Level::OnAnswerGood, &Level::OnAnswerWrong})
            e->Clear();
        Singleton<Main>::Quitting(false);
        Singleton<Fade>::Quitting(false);
        Singleton<Menu::Desplegable>::Quitting(false);
    }

    // Loads the profile (a new one, in `language`) as the start-up does.
    void LoadProfile(const std::string& language = "en") {
        // The language is read from the profile at each call, so a later change of language is
        // followed without setting this again.
        ManagerSound::UserLanguage = [] { return ManagerUser::UserInfo.Language; };
        ManagerUser::DataLoad();
        // Set after the load, which would otherwise overwrite it. The field is written directly
        // rather than through the language panel.
        ManagerUser::UserInfo.Language = language;
    }

    // Every line the overlays speak, as silent clips of the current language.
    static void ProvideNarrations() {
        // Emptied first, so calling this twice does not leave two clips under one name.
        ManagerSound::Narrations.clear();
        // Each clip is 2205 samples at 22050 Hz, a tenth of a second of silence. The names are
        // what the tests look at.
        for (const char* n :
             {"lenguage_prompt", "finish_win_1", "finish_win_2", "finish_win_3", "finish_lose_1",
              "finish_lose_2", "finish_win_rainbow_1", "finish_win_rainbow_2"})
            ManagerSound::Narrations.push_back(
                wx::AudioClip::FromSamples(n, std::vector<float>(2205, 0.0f), 1, 22050));
    }

    // Names of the narrations playing or queued, in order.
    static std::vector<std::string> NarrationNames() {
        std::vector<std::string> out;
        for (const auto& s : ManagerSound::NarrationsL)
            if (s && s->clip && !s->gameObject()->destroyRequested())
                out.push_back(s->clip->name());
        return out;
    }
    static int LiveEffects() {
        int n = 0;
        for (const auto& s : ManagerSound::EffectsL)
            if (s && !s->gameObject()->destroyRequested()) ++n;
        return n;
    }

    static TestLevel* MakeLevel(bool victory, int character, const std::string& game) {
        // The object's name matters: a test looks for "Game" to see that the level is still there.
        wx::GameObject* go = wx::GameObject::Create("Game");
        auto* l = go->AddComponent<TestLevel>();
        l->victory = victory;
        l->character = character;
        l->gameName = game;
        return l;
    }

    // Frames until `name` is the active scene (the curtain takes about a second).
    bool ReachScene(const std::string& name) {
        // Gives up after 240 frames, four seconds at 60 a second, so a scene that does not arrive
        // fails the test instead of hanging it.
        return StepUntil([&] { return ManagerScenes::activeScene == name; }, 240);
    }
    static void RegisterEmpty(const std::string& name) {
        // The name is captured by copy because the builder runs later, when the scene loads. For
        // "Menu" the root is called "MenuRoot".
        wx::SceneManager::Register(name,
                                   [name](wx::Scene) { wx::GameObject::Create(name + "Root"); });
    }

private:
    std::string dir_;
    int audioHook_ = 0;
};

}  // namespace overlaytest
