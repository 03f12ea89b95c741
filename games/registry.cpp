/*
 * Registers each listed game's scenes, in the order All() gives.
 */
#include "games/registry.h"

namespace games {

void RegisterAll() {
    for (const Entry& e : All()) e.registerScenes();
}

}  // namespace games
