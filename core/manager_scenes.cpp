/*
 * Hands load and unload requests to the engine's scene manager and keeps a record of what is
 * showing. A load returns its handle at once, while the active and previous names change later, in
 * OnSceneLoaded, so Initialize has to subscribe before those names can be relied on. A pending
 * merge travels from its request to that notification in the static actionOnLoad.
 */
#include "core/manager_scenes.h"

#include "platform/application.h"

void ManagerScenes::Initialize() {
    // Start-up calls this once; a second call must not deliver every notification twice.
    if (subscription_ != 0) return;
    subscription_ = wx::SceneManager::sceneLoaded.Add(
        [](wx::Scene scene, wx::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

wx::AsyncHandle ManagerScenes::LoadScene(const std::string& scene) {
    return wx::SceneManager::LoadSceneAsync(scene, wx::LoadSceneMode::Single);
}

wx::AsyncHandle ManagerScenes::ReloadScene() {
    return LoadScene(activeScene);
}

wx::AsyncHandle ManagerScenes::UnloadScene() {
    return wx::SceneManager::UnloadSceneAsync(activeSceneObject);
}

wx::AsyncHandle ManagerScenes::UnloadScene(const std::string& scene) {
    return wx::SceneManager::UnloadSceneAsync(scene);
}

wx::AsyncHandle ManagerScenes::LoadSceneAdditive(const std::string& scene,
                                                 bool /*clearOnChangeScene*/) {
    wx::AsyncHandle op = wx::SceneManager::LoadSceneAsync(scene, wx::LoadSceneMode::Additive);
    // Recorded with an empty scene, which OnSceneLoaded fills in through the operation; the same
    // overlay requested twice gets two records.
    additiveScenes.push_back({scene, wx::Scene(), op});
    return op;
}

wx::AsyncHandle ManagerScenes::LoadSceneAdditiveMerge(const std::string& scene) {
    wx::AsyncHandle op = wx::SceneManager::LoadSceneAsync(scene, wx::LoadSceneMode::Additive);
    // A load that failed at once will never notify: a merge left pending for it would swallow
    // whatever overlay arrives next.
    if (op->failed()) return op;
    // The statics are read when the action runs, not now: by then OnSceneLoaded has put the new
    // overlay in lastAdditive.
    actionOnLoad = [] { wx::SceneManager::MergeScenes(lastAdditive, activeSceneObject); };
    return op;
}

std::vector<wx::AsyncHandle> ManagerScenes::UnloadSceneAdditive(const std::string& scene,
                                                                bool all) {
    std::vector<wx::AsyncHandle> handles;
    // Walking from the back means an erase at i does not shift the entries still to be visited.
    // With overlays A, B, A and `all` false, only the last A goes.
    for (int i = static_cast<int>(additiveScenes.size()) - 1; i >= 0; --i) {
        if (additiveScenes[i].name != scene) continue;
        // Copied out first, since the erase destroys the record.
        wx::Scene loaded = additiveScenes[i].scene;
        additiveScenes.erase(additiveScenes.begin() + i);
        handles.push_back(wx::SceneManager::UnloadSceneAsync(loaded));
        if (!all) break;
    }
    return handles;
}

void ManagerScenes::ExitGame() {
    wx::Application::Quit();
}

void ManagerScenes::OnSceneLoaded(wx::Scene scene, wx::LoadSceneMode mode) {
    // The first notification sets the active scene whatever its mode; previousScene stays empty
    // and no pending action runs.
    if (activeScene.empty()) {
        activeScene = scene.name();
        activeSceneObject = scene;
        return;
    }
    if (mode == wx::LoadSceneMode::Additive) {
        lastAdditive = scene;
        for (Additive& a : additiveScenes)
            if (!a.scene.handle() && a.operation && a.operation->isDone() &&
                a.operation->scene() == scene)
                a.scene = scene;
    } else {
        // Saved before the next line overwrites it.
        previousScene = activeScene;
        activeScene = scene.name();
        activeSceneObject = scene;
    }
    if (actionOnLoad) {
        auto action = actionOnLoad;  // a copy: the merge may touch the static while it runs
        action();
        actionOnLoad = nullptr;
    }
}

void ManagerScenes::Reset() {
    if (subscription_ != 0) wx::SceneManager::sceneLoaded.Remove(subscription_);
    // Zero means not subscribed, so Initialize can subscribe again afterwards.
    subscription_ = 0;
    previousScene.clear();
    activeScene.clear();
    activeSceneObject = wx::Scene();
    additiveScenes.clear();
    lastAdditive = wx::Scene();
    actionOnLoad = nullptr;
}
