// libFuzzer target for the maze's level files. Beyond "no crash, no leak, no UB", a level the
// reader accepts holds exactly the numbers the file gives, and writes back to a text that
// reads back equal and rewrites to the same text.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "games/maze/maze.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wx::Debug::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto maze = Maze::Maze::Load(Maze::LevelText{"fuzz", text});
    if (!maze) return 0;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || j["width"] != maze->width || j["height"] != maze->height ||
        maze->horizontals.size() != static_cast<size_t>(maze->width) * (maze->height + 1) ||
        maze->verticals.size() != static_cast<size_t>(maze->height) * (maze->width + 1))
        __builtin_trap();
    const std::string written = maze->ToJson();
    const auto again = Maze::Maze::Load(Maze::LevelText{"again", written});
    if (!again || !(*again == *maze) || again->ToJson() != written) __builtin_trap();
    return 0;
}
