#include "core/transition.h"

#include "core/manager_scenes.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/scene.h"

void Transition::Load(const std::string& scene) {
    ManagerScenes::LoadSceneAdditive("Transition", false);
    sceneToLoad = scene;
}

void Transition::Start() {
    StartRoutine(Curtain());
}

wx::GameObject* Transition::CurtainObject() const {
    // The whole curtain scene's root: the curtain figure is one of its children.
    wx::GameObject* go = gameObject();
    while (go->parent()) go = go->parent();
    return go;
}

void Transition::Play(const char* animation) {
    if (wx::SkeletonGraphic* c = spine.get()) c->animationState().SetAnimation(0, animation, false);
}

wx::Routine Transition::Curtain() {
    wx::Debug::Log("Transition: Start");
    // The curtain's own scene is left empty once the curtain is kept across the load.
    const wx::Scene own = CurtainObject()->scene();
    wx::DontDestroyOnLoad(CurtainObject());
    Play("in");
    co_await wx::Seconds{0.333f};
    wx::AsyncHandle load = ManagerScenes::LoadScene(sceneToLoad);
    if (load->failed()) {
        // The screen stays: the curtain opens again and takes its scene with it, so taps on a
        // game that is not there neither stack curtains nor leave empty scenes behind.
        wx::Debug::LogWarning("Transition: no scene named \"" + sceneToLoad + "\"");
        Play("out");
        co_await wx::Seconds{0.333f};
        wx::Destroy(CurtainObject());
        if (own.IsValid() && own.name() == "Transition") wx::SceneManager::UnloadSceneAsync(own);
        co_return;
    }
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f) co_await wx::NextFrame{};
    wx::Debug::Log("Transition: Load completed");
    load->allowSceneActivation = true;
    co_await wx::Seconds{0.242f};
    Play("out");
    co_await wx::Seconds{0.333f};
    wx::Destroy(CurtainObject());
}

void Transition::Inspect(wx::Inspector& ins) const {
    ins.Field("sceneToLoad", sceneToLoad);
}
