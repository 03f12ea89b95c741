#pragma once
// One maze: a grid of W x H cells with a wall flag for every cell edge, a start and a finish.
// It is also the content of a level file, written by the editor and read by the game.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Maze {

// A level file's text and the name it is known by (for the log).
struct LevelText {
    std::string name;
    std::string text;
};

class Maze {
public:
    int width = 0;
    int height = 0;
    float startX = 0, startY = 0;
    float endX = 0, endY = 0;
    // Segment (x, y) of the horizontals is the lower edge of cell (x, y) (y = H: the top
    // border); of the verticals, the left edge (x = W: the right border). true = a wall.
    std::vector<bool> horizontals;  // W * (H + 1)
    std::vector<bool> verticals;    // H * (W + 1)

    // Sizes the editor and the level files accept.
    static constexpr int kMaxSide = 64;

    Maze() = default;
    // A full grid of closed cells.
    Maze(int w, int h);

    void SetHorizontal(int x, int y, bool value) { horizontals[x + y * width] = value; }
    bool GetHorizontal(int x, int y) const { return horizontals[x + y * width]; }
    void SetVertical(int x, int y, bool value) { verticals[x + y * (width + 1)] = value; }
    bool GetVertical(int x, int y) const { return verticals[x + y * (width + 1)]; }

    bool operator==(const Maze& o) const = default;

    // The data folder's "Resources/Maze", where the editor keeps its files.
    static std::string SAVE_PATH();

    // A level file. Nothing (and a log line naming the level) when it is not a maze: bad
    // JSON, a missing field, a size out of range or an array of the wrong length.
    static std::optional<Maze> Load(const LevelText& level);
    // The editor's file SAVE_PATH/name.json; remembers the name as "previous_maze". Nothing
    // (and a log line) for a name that would leave the folder or a file that is missing.
    static std::optional<Maze> Load(const std::string& name);
    // Writes SAVE_PATH/name.json, pretty-printed; false (and a log line) when refused.
    bool Save(const std::string& name) const;
    void Print() const;

    // The level file's text: the eight fields in their order.
    std::string ToJson() const;
    // Whether `name` names a file inside SAVE_PATH (no "/", "\", "..", nothing empty).
    static bool IsSafeName(const std::string& name);
};

}  // namespace Maze
