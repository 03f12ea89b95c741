#pragma once
// The program's front of the scene loader: loads, reloads and unloads screens by name, lays
// overlays over the current screen (optionally merging them into it) and keeps the name of the
// full screen that is showing.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

class ManagerScenes {
public:
    struct Additive {
        std::string name;  // as requested
        wx::Scene scene;   // the scene that load brought, once it has arrived
        wx::AsyncHandle operation;
    };

    static inline std::string previousScene;
    // Empty until the first load notification of the process.
    static inline std::string activeScene;
    static inline wx::Scene activeSceneObject;
    static inline std::vector<Additive> additiveScenes;
    static inline wx::Scene lastAdditive;
    static inline std::function<void()> actionOnLoad;

    static void Initialize();
    static wx::AsyncHandle LoadScene(const std::string& scene);
    static wx::AsyncHandle ReloadScene();
    static wx::AsyncHandle UnloadScene();
    static wx::AsyncHandle UnloadScene(const std::string& scene);
    // `clearOnChangeScene` is accepted and has no effect.
    static wx::AsyncHandle LoadSceneAdditive(const std::string& scene, bool clearOnChangeScene);
    static wx::AsyncHandle LoadSceneAdditiveMerge(const std::string& scene);
    // Newest first; only the newest match unless `all`.
    static std::vector<wx::AsyncHandle> UnloadSceneAdditive(const std::string& scene, bool all);
    static void ExitGame();
    static void OnSceneLoaded(wx::Scene scene, wx::LoadSceneMode mode);

    // Forgets every name, record and pending action and drops the subscription (tests).
    static void Reset();

private:
    static inline int subscription_ = 0;
};
