#pragma once
// Every scene of the program, registered by name, and how the program starts.
#include <string>

namespace scenes {

// Registers every screen and every game's scene with the scene manager.
void RegisterAll();
// The scene the program opens on.
std::string FirstScene();
// Starts the program: the start-up scene holding Main, then the first scene, or
// `sceneOverride` in its place when given.
void Boot(const std::string& sceneOverride);

// The root object Main with its scene data, as the start-up scene holds it.
void AddMain();

// Each screen's registration (one per file in this folder).
void RegisterDemo();
void RegisterFiguresDemo();
void RegisterMediaDemo();
void RegisterPhysicsDemo();
void RegisterTransition();
void RegisterNewGameTest();

}  // namespace scenes
