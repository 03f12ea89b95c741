/*
 * Keeps the loaded scenes, the builders that fill them and the queue of load and unload requests.
 * Asynchronous requests only join the queue; Update() carries them out in a later frame, in
 * request order unless one is held back. Scene objects carry just a handle, looked up on each use,
 * so a handle to an unloaded scene turns invalid instead of dangling. New objects go to the scene
 * CreationScene() names: the one being built, else the active one.
 */
#include "platform/scene.h"

#include <algorithm>
#include <map>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene_data.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wx {

// Fires after the builder has run, so listeners find the scene filled.
Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
// Fires once the scene is gone: its handle still identifies it, but name() is already empty.
Event<Scene> SceneManager::sceneUnloaded;

namespace {

struct SceneState {
    std::map<std::string, SceneBuilder> registry;
    std::vector<std::unique_ptr<SceneData>> scenes;  // load order
    // Keeps counting through Reset(), so an old handle never comes to mean a newer scene.
    int nextHandle = 1;
    // Handle of the active scene; 0 stands for none, here and in kept.
    int active = 0;
    int kept = 0;
    std::vector<int> buildStack;  // scenes being built, innermost last
    std::vector<AsyncHandle> pending;
};

SceneState& S() {
    static SceneState s;
    return s;
}

SceneData* NewScene(const std::string& name) {
    SceneState& s = S();
    auto d = std::make_unique<SceneData>();
    d->handle = s.nextHandle++;
    d->name = name;
    // The scene data lives on the heap, so this pointer survives growth of the list, until the
    // scene itself is erased.
    SceneData* raw = d.get();
    s.scenes.push_back(std::move(d));
    return raw;
}

void DestroyScene(int handle) {
    SceneState& s = S();
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                           [&](auto& d) { return d->handle == handle; });
    if (it == s.scenes.end()) return;
    // Take the roots out first: teardown callbacks must not see a half-destroyed list. Those
    // callbacks may make objects, which land in this scene (it is still the active one): they go
    // with it, torn down like the rest, rather than being freed unseen with the scene's list.
    constexpr int kMaxRounds = 64;
    // Each round tears down the roots present at its start. If destroying three roots makes one
    // new object, round 0 takes the three, round 1 the new one, and round 2 finds nothing and
    // stops.
    for (int round = 0;; ++round) {
        // Looked up afresh each round, since callbacks of the previous one may have changed the
        // scene list.
        SceneData* d = FindSceneData(handle);
        if (!d || d->roots.empty()) break;
        if (round == kMaxRounds) {
            // Teardown that keeps making objects: the rest are freed without callbacks (their
            // components take themselves out of the runtime's lists as they go).
            Debug::LogError("Scene '" + d->name +
                            "': objects keep being made while it is unloaded; dropping them");
            break;
        }
        auto roots = std::move(d->roots);
        d->roots.clear();
        for (auto& r : roots) World::DestroyImmediate(std::move(r));
    }
    // Searched again because scenes added by callbacks can invalidate the earlier iterator.
    it = std::find_if(s.scenes.begin(), s.scenes.end(),
                      [&](auto& d) { return d->handle == handle; });
    if (it != s.scenes.end()) s.scenes.erase(it);
    if (s.active == handle) s.active = 0;
}

Scene BuildScene(const std::string& name, LoadSceneMode mode) {
    SceneState& s = S();
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first, because DestroyScene() erases from the list this loop walks.
        // The scene of kept objects is left out and so survives a Single load.
        std::vector<int> doomed;
        for (auto& d : s.scenes)
            if (!d->keptObjects) doomed.push_back(d->handle);
        for (int h : doomed) {
            DestroyScene(h);
            SceneManager::sceneUnloaded.Invoke(Scene(h));
        }
    }
    SceneData* d = NewScene(name);
    // Set before the builder runs, so the builder already sees its scene as active. An additive
    // load leaves the active scene alone unless there is none.
    if (mode == LoadSceneMode::Single || s.active == 0) s.active = d->handle;
    // A copy, so the builder stays intact if its name is registered again while it runs.
    auto builder = s.registry[name];
    // Sends objects made by the builder to this scene even when another one is active, as in an
    // additive load. Being a stack, it lets a builder load a further scene and then go on with its
    // own.
    s.buildStack.push_back(d->handle);
    {
        BuildScope scope;
        if (builder) builder(Scene(d->handle));
    }
    s.buildStack.pop_back();
    return Scene(d->handle);
}

}  // namespace

// The result is valid only until that scene is erased; keep the handle, not the pointer, across
// calls that may unload scenes.
SceneData* FindSceneData(int handle) {
    if (handle == 0) return nullptr;
    for (auto& d : S().scenes)
        if (d->handle == handle) return d.get();
    return nullptr;
}

bool Scene::IsValid() const {
    return FindSceneData(handle_) != nullptr;
}

std::string Scene::name() const {
    SceneData* d = FindSceneData(handle_);
    return d ? d->name : std::string();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (SceneData* d = FindSceneData(handle_))
        for (auto& r : d->roots) out.push_back(r.get());
    return out;
}

int Scene::rootCount() const {
    SceneData* d = FindSceneData(handle_);
    return d ? static_cast<int>(d->roots.size()) : 0;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder; scenes already built are untouched.
    S().registry[name] = std::move(builder);
}

bool SceneManager::Exists(const std::string& name) {
    return S().registry.count(name) > 0;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    // The registry is an ordered map, so the names come out sorted.
    for (auto& [name, b] : S().registry) out.push_back(name);
    return out;
}

AsyncHandle SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->mode_ = mode;
    op->name_ = name;
    op->requestFrame_ = Time::frameCount();
    if (!Exists(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it is not registered (see --list-scenes)");
        // An unknown name returns an operation that is already done and failed. It never enters
        // the queue, so sceneLoaded does not fire for it.
        op->done_ = true;
        op->failed_ = true;
        op->progress_ = 1;
        return op;
    }
    S().pending.push_back(op);
    return op;
}

AsyncHandle SceneManager::UnloadSceneAsync(Scene scene) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->scene_ = scene;
    // Stored now, because the name can't be looked up once the scene is destroyed.
    op->name_ = scene.name();
    op->requestFrame_ = Time::frameCount();
    // The scene of kept objects is refused like an unloaded one.
    if (!scene.IsValid() || scene == DontDestroyOnLoadScene()) {
        Debug::LogWarning("Unloading a scene that is not loaded");
        op->done_ = true;
        op->failed_ = true;
        op->progress_ = 1;
        return op;
    }
    S().pending.push_back(op);
    return op;
}

AsyncHandle SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

void SceneManager::MergeScenes(Scene source, Scene destination) {
    SceneData* src = FindSceneData(source.handle());
    SceneData* dst = FindSceneData(destination.handle());
    if (!src || !dst || src == dst) {
        Debug::LogWarning("MergeScenes: both scenes must be loaded and different");
        return;
    }
    // The roots change scene instead of being destroyed, and the emptied source is then erased
    // directly, without sceneUnloaded.
    auto roots = std::move(src->roots);
    src->roots.clear();
    for (auto& r : roots) World::AttachRoot(std::move(r), dst->handle);
    // Copied out because src dies with the erase below.
    int h = src->handle;
    SceneState& s = S();
    std::erase_if(s.scenes, [h](auto& d) { return d->handle == h; });
    if (s.active == h) s.active = dst->handle;
}

Scene SceneManager::GetActiveScene() {
    return Scene(S().active);
}

bool SceneManager::SetActiveScene(Scene scene) {
    if (!scene.IsValid()) return false;
    S().active = scene.handle();
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    auto& scenes = S().scenes;
    // Searches from the newest: if two loaded scenes share a name, the one loaded last is
    // returned. The scene of kept objects can't be found by name.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if ((*it)->name == name && !(*it)->keptObjects) return Scene((*it)->handle);
    return Scene();
}

std::vector<Scene> SceneManager::LoadedScenes() {
    std::vector<Scene> out;
    Scene kept;
    for (auto& d : S().scenes) {
        if (d->keptObjects) {
            kept = Scene(d->handle);
        } else {
            out.push_back(Scene(d->handle));
        }
    }
    // The scene of kept objects is listed last, wherever it stands in load order.
    if (kept.IsValid()) out.push_back(kept);
    return out;
}

Scene SceneManager::DontDestroyOnLoadScene() {
    SceneState& s = S();
    // Made on first need, and again after Reset() has removed it.
    if (!FindSceneData(s.kept)) {
        SceneData* d = NewScene("DontDestroyOnLoad");
        d->keptObjects = true;
        s.kept = d->handle;
    }
    return Scene(s.kept);
}

Scene SceneManager::CreationScene() {
    SceneState& s = S();
    if (!s.buildStack.empty()) return Scene(s.buildStack.back());
    if (!FindSceneData(s.active)) {
        // Objects made before any scene exists (tests) get a scene of their own.
        s.active = NewScene("Untitled")->handle;
    }
    return Scene(s.active);
}

bool SceneManager::HasPendingOperations() {
    return !S().pending.empty();
}

void SceneManager::Update() {
    SceneState& s = S();
    int64_t frame = Time::frameCount();
    // Index loop: notifications may request further loads, which wait for a later frame.
    for (size_t i = 0; i < s.pending.size(); ++i) {
        // Held by value, because a listener that requests another load can make the queue
        // reallocate.
        AsyncHandle op = s.pending[i];
        if (op->done_) continue;
        if (op->kind_ == AsyncOperation::Kind::Unload) {
            // An unload requested in frame 10 shows 0.9 during that frame and happens in frame 11
            // at the earliest.
            if (frame <= op->requestFrame_) {
                op->progress_ = 0.9f;
                continue;
            }
            int h = op->scene_.handle();
            DestroyScene(h);
            op->progress_ = 1;
            // Marked done before the event, so listeners see a finished operation.
            op->done_ = true;
            sceneUnloaded.Invoke(Scene(h));
            continue;
        }
        // The "background" part of a load takes the frame it was requested in.
        if (frame <= op->requestFrame_) {
            op->progress_ = 0.9f;
            continue;
        }
        // The load stays queued at 0.9 until activation is allowed; requests behind it are still
        // handled.
        if (!op->allowSceneActivation) {
            op->progress_ = 0.9f;
            continue;
        }
        Scene scene = BuildScene(op->name_, op->mode_);
        op->scene_ = scene;
        op->progress_ = 1;
        op->done_ = true;
        sceneLoaded.Invoke(scene, op->mode_);
    }
    // Removed only after the loop, so the indexes stay steady while it runs.
    std::erase_if(s.pending, [](const AsyncHandle& op) { return op->done_; });
}

Scene SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!Exists(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return Scene();
    }
    // Builds within the call, bypassing the queue, and sceneLoaded fires before the scene is
    // returned.
    Scene scene = BuildScene(name, mode);
    sceneLoaded.Invoke(scene, mode);
    return scene;
}

void SceneManager::Reset() {
    SceneState& s = S();
    s.pending.clear();
    std::vector<int> handles;
    // Copies the handles, since destroying shrinks the list. The scene of kept objects goes too,
    // and sceneUnloaded is not fired from here; registered builders stay until ClearRegistry().
    for (auto& d : s.scenes) handles.push_back(d->handle);
    for (int h : handles) DestroyScene(h);
    // Drops scenes that teardown callbacks may have made meanwhile.
    s.scenes.clear();
    s.active = 0;
    s.kept = 0;
    s.buildStack.clear();
    World::ProcessDestroys();
    World::Clear();
}

void SceneManager::ClearRegistry() {
    S().registry.clear();
}

}  // namespace wx
