#pragma once
// Every scene of the program, registered by name, and how the program starts.
#include <string>

namespace scenes {

// Registers every screen that is not a game (games/registry.h registers the games).
void RegisterAll();
// The scene the program opens on.
std::string FirstScene();
// Starts the program: the first scene, which holds Main; with `sceneOverride`, a start-up
// scene holding Main and then that scene in place of the first one.
void Boot(const std::string& sceneOverride);

// The root object Main with its scene data, as the start-up scene holds it.
void AddMain();

// Each screen's registration (one per file in this folder).
void RegisterDemo();
void RegisterFiguresDemo();
void RegisterMediaDemo();
void RegisterPhysicsDemo();
void RegisterWalletDemo();
void RegisterTransition();
void RegisterSplash();
void RegisterLobby();
void RegisterMenu();
void RegisterCharacterMenu();
void RegisterFinishScreen();
void RegisterDesplegable();
void RegisterLenguage();
void RegisterOverlaysDemo();
void RegisterParentalControl();
void RegisterParents();
void RegisterRest();

}  // namespace scenes
