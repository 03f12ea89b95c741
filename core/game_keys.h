#pragma once
// The seventeen game keys, each both a game's scene name and the name under which a won play is
// recorded, in the order of the main menu's sections; and the final game opened once all are won.
#include <array>
#include <string_view>

namespace GameKeys {

inline constexpr int kCount = 17;
inline constexpr std::array<const char*, kCount> kAll = {
    "Maze",       "Crossword", "Pixelate", "Helicopter", "Simon",       "Piano",
    "Farm",       "Puzzle",    "Pipes",    "Areas",      "Battleships", "Organize",
    "Operations", "Memory",    "Flow",     "Wakamole",   "Tracing"};
inline constexpr const char* kFinal = "Rainbow";

// Whether the key is one of the seventeen (the final game is not).
constexpr bool IsGame(std::string_view key) {
    for (const char* k : kAll)
        if (key == k) return true;
    return false;
}

}  // namespace GameKeys
