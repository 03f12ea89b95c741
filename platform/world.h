#pragma once
// The runtime's bookkeeping of live components and deferred work. The frame loop (Engine)
// calls the phases; components never need this header.
#include <vector>

#include "platform/object.h"

namespace wx {

class World {
public:
    static void RunStart();
    static void RunUpdate();
    static void RunRoutines();
    static void RunLateUpdate();
    // Deferred and timed destroys whose time has come.
    static void ProcessDestroys();
    // Destroys now (scene unload): OnDisable, OnDestroy, then frees.
    static void DestroyImmediate(std::unique_ptr<GameObject> go);
    static void DestroyNow(GameObject* go);
    // Application quit: OnApplicationQuit on every live component.
    static void BroadcastQuit();
    static void TearDown(GameObject* go);

    // Brings OnEnable/OnDisable (and a first Awake) in line with the active flags below `go`.
    static void RefreshActive(GameObject* go);
    static bool building();
    static int liveComponents();

    // Internal to the runtime.
    static void Register(Component* c);
    static void BeginBuild();
    static void EndBuild();
    // Wake `go`'s new components when the current build ends.
    static void NoteBuilt(GameObject* go);
    static void RequestDestroy(GameObject* go, double atGameTime);
    static void RequestDestroy(Component* c);
    // Drops every object of every scene and all bookkeeping (tests, shutdown).
    static void Clear();
    static std::unique_ptr<GameObject> NewObject(std::string name);
    static std::unique_ptr<GameObject> Detach(GameObject* go);  // from its parent or scene
    static void AttachRoot(std::unique_ptr<GameObject> go, int sceneHandle);
    static void AttachChild(std::unique_ptr<GameObject> go, GameObject* parent, int index = -1);
};

}  // namespace wx
