#include "scenes/scenes.h"

#include <memory>

#include "core/main.h"
#include "core/manager_scenes.h"
#include "core/manager_sound_source.h"
#include "core/play_time.h"
#include "core/program_sounds.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace scenes {

namespace {

// Holds Main and nothing else, for runs that open on another screen than the first: the
// start-up must be the same whichever screen opens first.
const char* const kBootScene = "Boot";

void BuildBoot(wx::Scene) {
    AddMain();
}

}  // namespace

void AddMain() {
    wx::GameObject* go = wx::GameObject::Create("Main");
    auto* main = go->AddComponent<Main>();
    // The template copied for every sound, and the clips other screens play through Main.
    main->SoundSource = ManagerSoundSource::CreateTemplate(go);
    // The day's play time counts wherever the program goes.
    go->AddComponent<PlayTime>();
    const auto& shared = ProgramSounds::LoadShared();
    main->scorePointsSound = shared.scorePointsSound;
    main->goodAnswer = shared.goodAnswer;
    main->wrongAnswer = shared.wrongAnswer;
    main->clickButtonMenu = shared.clickButtonMenu;
}

void RegisterAll() {
    RegisterDemo();
    RegisterFiguresDemo();
    RegisterMediaDemo();
    RegisterPhysicsDemo();
    RegisterWalletDemo();
    wx::SceneManager::Register(kBootScene, BuildBoot);
    RegisterTransition();
    RegisterSplash();
    RegisterLobby();
    RegisterMenu();
    RegisterCharacterMenu();
    RegisterFinishScreen();
    RegisterDesplegable();
    RegisterLenguage();
    RegisterOverlaysDemo();
    RegisterParentalControl();
    RegisterParents();
    RegisterRest();
    RegisterChildren();
}

std::string FirstScene() {
    return "Splash";
}

void Boot(const std::string& sceneOverride) {
    // The first scene holds Main itself.
    if (sceneOverride.empty()) {
        wx::SceneManager::LoadSceneAsync(FirstScene());
        return;
    }
    std::string target = sceneOverride;
    auto id = std::make_shared<int>(0);
    *id = wx::SceneManager::sceneLoaded.Add([target, id](wx::Scene scene, wx::LoadSceneMode) {
        if (scene.name() != kBootScene) return;
        wx::SceneManager::sceneLoaded.Remove(*id);
        // Once Main has run its start-up, the first screen replaces the start-up scene.
        ManagerScenes::LoadScene(target);
    });
    // Built at once, so that the first frame already builds and shows the screen asked for: an
    // empty frame of the start-up scene would only put the first picture off by a frame.
    wx::SceneManager::LoadSceneNow(kBootScene);
}

}  // namespace scenes
