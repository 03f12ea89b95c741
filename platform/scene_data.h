#pragma once
// Internal to the runtime: what a scene handle points at.
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace wx {

struct SceneData {
    int handle = 0;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool keptObjects = false;  // the scene of objects kept across loads
};

// Null when the handle is stale.
SceneData* FindSceneData(int handle);

}  // namespace wx
