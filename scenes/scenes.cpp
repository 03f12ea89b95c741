#include "scenes/scenes.h"

#include "platform/scene.h"

namespace scenes {

void RegisterAll() { RegisterDemo(); }

std::string FirstScene() { return "Demo"; }

void Boot(const std::string& sceneOverride) {
    wx::SceneManager::LoadSceneAsync(sceneOverride.empty() ? FirstScene() : sceneOverride);
}

}  // namespace scenes
