#pragma once
// Every scene of the program, registered by name, and how the program starts.
#include <string>

namespace scenes {

// Registers every screen and every game's scene with the scene manager.
void RegisterAll();
// The scene the program opens on.
std::string FirstScene();
// Starts the program: the first scene, or `sceneOverride` in its place when given.
void Boot(const std::string& sceneOverride);

// Each screen's registration (one per file in this folder).
void RegisterDemo();

}  // namespace scenes
