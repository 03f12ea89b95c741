#pragma once
// Scenes registered by name with a builder, loaded asynchronously in single or additive mode.
//
// A load requested in one frame reaches progress 0.9 in that frame's scene phase and activates
// at the earliest in the next frame's, once `allowSceneActivation` is true. Activation builds
// the scene (Awake/OnEnable of its objects), then raises sceneLoaded, so handlers see the new
// objects. Single mode first unloads every scene but the one of objects kept across loads.
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"

namespace wx {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A value handle; it stays comparable after its scene is unloaded, and then reads as invalid.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}
    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const { return IsValid(); }
    std::string name() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    int handle_ = 0;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // The scene this operation brought (loads) or removed (unloads).
    Scene scene() const { return scene_; }
    const std::string& sceneName() const { return name_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    enum class Kind { Load, Unload } kind_ = Kind::Load;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::string name_;
    Scene scene_;
    int64_t requestFrame_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};
using AsyncHandle = std::shared_ptr<AsyncOperation>;

using SceneBuilder = std::function<void(Scene)>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Exists(const std::string& name);
    static std::vector<std::string> RegisteredNames();  // sorted

    // Unknown names log an error and give an operation that is done, failed, and brings nothing.
    static AsyncHandle LoadSceneAsync(const std::string& name,
                                      LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncHandle UnloadSceneAsync(Scene scene);
    static AsyncHandle UnloadSceneAsync(const std::string& name);  // the newest of that name
    // Moves every root of `source` into `destination`; `source` is gone afterwards.
    static void MergeScenes(Scene source, Scene destination);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);  // the newest loaded of that name
    static std::vector<Scene> LoadedScenes();              // oldest first, kept-objects scene last
    // Holds the objects kept across single-mode loads.
    static Scene DontDestroyOnLoadScene();
    // The scene new roots go into: the one being built, else the active one.
    static Scene CreationScene();
    static bool HasPendingOperations();

    static Event<Scene, LoadSceneMode> sceneLoaded;
    static Event<Scene> sceneUnloaded;

    // The frame's scene phase.
    static void Update();
    // Builds a scene at once, outside any frame (tests and the program's start).
    static Scene LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Forgets every scene and object; registrations stay (tests).
    static void Reset();
    // Forgets the registrations too.
    static void ClearRegistry();
};

}  // namespace wx
