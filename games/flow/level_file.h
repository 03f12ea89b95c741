#pragma once
// Flow's grids as the level file holds them: the dots of each pair and, beside them, the known
// solution (which colour's pipe runs through every cell). Rows are written top row first; cells
// are addressed with y growing upward, as on the board.
#include <string>
#include <vector>

namespace Flow {

struct LevelData {
    struct Dot {
        int x = 0, y = 0, id = 0;
    };
    std::string name;
    int width = 0, height = 0;
    std::vector<Dot> dots;
    // [y][x] colour id of the pipe through the cell, -1 where the solution leaves it empty.
    std::vector<std::vector<int>> solution;
    int colours() const { return static_cast<int>(dots.size()) / 2; }
};

struct LevelSet {
    std::vector<LevelData> tutorial;
    std::vector<LevelData> levels;
};

class LevelFile {
public:
    static constexpr int kMaxColours = 5;
    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 8;

    // Reads the whole file; a grid that is not well formed is left out with a log line naming
    // the file and the grid, and a file that cannot be read gives an empty set.
    static LevelSet Parse(const std::string& text, const std::string& fileName);
    static LevelSet Load(const std::string& relativePath);

    // Why `level` is not a playable grid with its solution, or empty when it is one: every
    // colour id below kMaxColours has exactly two dots, and the solution joins each pair by a
    // pipe that neither branches nor touches another colour's dots.
    static std::string Check(const LevelData& level);
};

}  // namespace Flow
