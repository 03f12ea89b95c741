#pragma once
// The games of this build, one per folder under games/. The list is generated at build time
// from the folders; each game's scene file defines the registration it names.
#include <vector>

namespace games {

struct Entry {
    const char* key;     // the game key: its scene name and the name its wins are saved under
    const char* folder;  // games/<folder>/
    void (*registerScenes)();
};

const std::vector<Entry>& All();
// Registers every game's scenes with the scene manager.
void RegisterAll();

}  // namespace games
