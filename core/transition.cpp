#include "core/transition.h"

#include "core/manager_scenes.h"
#include "platform/inspector.h"
#include "platform/log.h"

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
    wx::DontDestroyOnLoad(CurtainObject());
    Play("in");
    co_await wx::Seconds{0.333f};
    wx::AsyncHandle load = ManagerScenes::LoadScene(sceneToLoad);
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
