/*
 * Turns the JSON text of a level file into checked grids. Load fetches the text and hands it to
 * Parse, which sends the tutorial list and the level list through ReadList in turn. There a grid's
 * size is settled first, then its dot rows and solution rows become numbers, and Check has the
 * last word. A reason string travels along: while it stays empty the grid is kept, otherwise it is
 * logged and the reading goes on with the next grid.
 */
#include "games/flow/level_file.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources.h"

namespace Flow {

namespace {

// 'A' gives 0 and, with five colours, 'E' gives 4; 'F' and '.' both give -1, so the caller has to
// tell an empty cell from a bad sign.
int ColourOf(char c) {
    if (c >= 'A' && c < 'A' + LevelFile::kMaxColours) return c - 'A';
    return -1;
}

// Rows top first into [y][x] with y upward; false when a row has the wrong length or a sign
// that is neither '.' nor a colour letter.
bool ReadRows(const nlohmann::json& rows, int width, int height, std::vector<std::vector<int>>& out,
              std::string& why) {
    // A missing key reaches this point as a JSON null, which is no array, so it is reported as a
    // wrong row count.
    if (!rows.is_array() || static_cast<int>(rows.size()) != height) {
        why = "needs " + std::to_string(height) + " rows";
        return false;
    }
    out.assign(height, std::vector<int>(width, -1));
    for (int r = 0; r < height; ++r) {
        if (!rows[r].is_string()) {
            why = "row " + std::to_string(r) + " is not text";
            return false;
        }
        const std::string s = rows[r].get<std::string>();
        if (static_cast<int>(s.size()) != width) {
            why = "row " + std::to_string(r) + " is not " + std::to_string(width) + " wide";
            return false;
        }
        for (int x = 0; x < width; ++x) {
            int id = ColourOf(s[x]);
            if (id < 0 && s[x] != '.') {
                why = std::string("row ") + std::to_string(r) + " holds '" + s[x] + "'";
                return false;
            }
            // Turns the rows over: with height 3, row 0 lands in y = 2 and row 2 in y = 0.
            out[height - 1 - r][x] = id;
        }
    }
    return true;
}

std::vector<LevelData> ReadList(const nlohmann::json& list, const std::string& fileName,
                                const char* key) {
    std::vector<LevelData> out;
    if (!list.is_array()) {
        wx::Debug::LogError("Flow: " + fileName + " has no list \"" + key + "\"");
        return out;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& j = list[i];
        LevelData level;
        // value() throws on anything but an object, hence the is_object test first. A grid without
        // a text name is called after its list and index, such as "levels 3", so the log can still
        // point to it.
        level.name = j.is_object() && j.value("name", nlohmann::json()).is_string()
                         ? j["name"].get<std::string>()
                         : std::string(key) + " " + std::to_string(i);
        std::string why;
        std::vector<std::vector<int>> dots;
        if (!j.is_object() || !j.contains("width") || !j["width"].is_number_integer() ||
            !j.contains("height") || !j["height"].is_number_integer()) {
            why = "needs a whole width and height";
        } else {
            level.width = j["width"].get<int>();
            level.height = j["height"].get<int>();
            // The size is bounded before any row is read, because ReadRows allocates width times
            // height cells from it.
            if (level.width < LevelFile::kMinSize || level.width > LevelFile::kMaxSize ||
                level.height < LevelFile::kMinSize || level.height > LevelFile::kMaxSize) {
                why = "has a size out of range";
            } else if (ReadRows(j.value("dots", nlohmann::json()), level.width, level.height, dots,
                                why) &&
                       ReadRows(j.value("solution", nlohmann::json()), level.width, level.height,
                                level.solution, why)) {
                // Dots are collected from the bottom row up and left to right, whatever their
                // colour, so the two dots of a pair need not be neighbours in the list.
                for (int y = 0; y < level.height; ++y)
                    for (int x = 0; x < level.width; ++x)
                        if (dots[y][x] >= 0) level.dots.push_back({x, y, dots[y][x]});
                why = LevelFile::Check(level);
            }
        }
        if (!why.empty()) {
            wx::Debug::LogError("Flow: " + fileName + ": grid \"" + level.name + "\" " + why +
                                "; left out");
            continue;
        }
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace

// The tests run from cheap to costly, and the later ones lean on the earlier: the pipe walk needs
// two dots per colour and a solution that covers them.
std::string LevelFile::Check(const LevelData& level) {
    int counts[kMaxColours] = {};
    for (const auto& d : level.dots) {
        if (d.id < 0 || d.id >= kMaxColours) return "has a dot of colour " + std::to_string(d.id);
        counts[d.id] += 1;
    }
    int colours = 0;
    for (int id = 0; id < kMaxColours; ++id) {
        if (counts[id] == 0) continue;
        if (counts[id] != 2) return "has not two dots of colour " + std::to_string(id);
        // Ends as the highest used id plus one, so dots of colours 0 and 2 give 3 and the next
        // loop reports the skipped colour 1.
        colours = id + 1;
    }
    if (colours == 0) return "has no dots";
    for (int id = 0; id < colours; ++id)
        if (counts[id] == 0) return "skips colour " + std::to_string(id);
    if (static_cast<int>(level.solution.size()) != level.height) return "has no solution";
    auto at = [&](int x, int y) {
        // -2 is neither a colour nor the -1 of an empty cell, so a neighbour beyond the edge never
        // counts as part of a pipe.
        if (x < 0 || y < 0 || x >= level.width || y >= level.height) return -2;
        return level.solution[y][x];
    };
    for (const auto& d : level.dots)
        if (at(d.x, d.y) != d.id) return "has a solution that leaves a dot off its pipe";
    // Walk each pipe from one dot: every step has exactly one way on, and the walk ends on the
    // partner after visiting every cell of that colour.
    for (int id = 0; id < colours; ++id) {
        int cells = 0;
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) cells += at(x, y) == id;
        LevelData::Dot from{}, to{};
        bool first = true;
        for (const auto& d : level.dots) {
            if (d.id != id) continue;
            (first ? from : to) = d;
            first = false;
        }
        // The start cell is already counted in walked. The previous cell begins at (-1,-1), which
        // lies off the grid and so rules out no real neighbour on the first step.
        int px = -1, py = -1, x = from.x, y = from.y, walked = 1;
        while (x != to.x || y != to.y) {
            int nx = -1, ny = -1, ways = 0;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (at(x + dx, y + dy) != id || (x + dx == px && y + dy == py)) continue;
                ways += 1;
                nx = x + dx;
                ny = y + dy;
            }
            // Zero ways on, a dead end before the partner, is reported here as well as two or
            // more. For rows "AAA" over ".A.", the middle of the top row has both the right and
            // the lower cell to go to, so ways is 2.
            if (ways != 1) return "has a solution whose pipe " + std::to_string(id) + " branches";
            px = x;
            py = y;
            x = nx;
            y = ny;
            // More steps than the colour has cells means a cell was entered twice; stopping here
            // keeps the walk finite.
            if (++walked > cells)
                return "has a solution whose pipe " + std::to_string(id) + " loops";
        }
        // The walk stops at the partner, so cells that hang on beyond it or lie apart are still
        // uncounted: three walked out of four cells fails.
        if (walked != cells) return "has stray cells of pipe " + std::to_string(id);
    }
    return {};
}

LevelSet LevelFile::Parse(const std::string& text, const std::string& fileName) {
    LevelSet set;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        wx::Debug::LogError("Flow: " + fileName + " is not a level file");
        return set;
    }
    // A missing list becomes null, which ReadList logs and returns as empty, so the other list is
    // still read.
    set.tutorial = ReadList(j.value("tutorial", nlohmann::json()), fileName, "tutorial");
    set.levels = ReadList(j.value("levels", nlohmann::json()), fileName, "levels");
    return set;
}

LevelSet LevelFile::Load(const std::string& relativePath) {
    bool ok = false;
    std::string text = wx::Resources::ReadText(relativePath, &ok);
    if (!ok) {
        wx::Debug::LogError("Flow: cannot read " + relativePath);
        return {};
    }
    return Parse(text, relativePath);
}

}  // namespace Flow
