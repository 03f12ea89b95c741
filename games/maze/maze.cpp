/*
 * Turns level text into a Maze and back, and keeps the editor's mazes as JSON files in the data
 * folder. Both Load overloads end in Parse, which reads field by field through small helpers; the
 * first one to fail writes its reason to `why`, and Load logs it with the level's name. Loading or
 * saving by name checks the name before touching the disk, then clears leftovers of unfinished
 * saves before reading or writing.
 */
#include "games/maze/maze.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/storage.h"

namespace Maze {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPreviousMaze = "previous_maze";

// A number written as 6.0 is refused too, since the parser stores it as floating point. On failure
// `out` keeps its old value and `why` says what was wrong.
bool ReadInt(const Json& j, const char* key, int& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) {
        why = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // Read whole before narrowing: 4294967298 must not pass as a width of 2.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                          : it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX;
    if (!fits) {
        why = std::string("\"") + key + "\" is out of range";
        return false;
    }
    // The range check above makes this narrowing lossless for signed and unsigned values alike.
    out = static_cast<int>(it->get<int64_t>());
    return true;
}

bool ReadFloat(const Json& j, const char* key, float& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) {
        why = std::string("\"") + key + "\" is not a number";
        return false;
    }
    double v = it->get<double>();
    // Checked while still a double, so the narrowing to float below only ever sees finite values
    // within a million of zero.
    if (!std::isfinite(v) || std::fabs(v) > 1e6) {
        why = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadFlags(const Json& j, const char* key, size_t expected, std::vector<bool>& out,
               std::string& why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) {
        why = std::string("\"") + key + "\" is not an array";
        return false;
    }
    // The Maze accessors index these arrays without a bounds check, so the length has to match the
    // size exactly.
    if (it->size() != expected) {
        why = std::string("\"") + key + "\" holds " + std::to_string(it->size()) +
              " entries where the size needs " + std::to_string(expected);
        return false;
    }
    out.clear();
    out.reserve(expected);
    for (const Json& v : *it) {
        if (!v.is_boolean()) {
            why = std::string("\"") + key + "\" holds something other than true or false";
            return false;
        }
        out.push_back(v.get<bool>());
    }
    return true;
}

// Gives a complete maze or nothing: a half-filled `m` never leaves this function.
std::optional<Maze> Parse(const std::string& text, std::string& why) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests for.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    Maze m;
    if (!ReadInt(j, "width", m.width, why) || !ReadInt(j, "height", m.height, why))
        return std::nullopt;
    // Must come before the array lengths are computed: a negative side cast to size_t would become
    // a huge number.
    if (m.width < 1 || m.height < 1 || m.width > Maze::kMaxSide || m.height > Maze::kMaxSide) {
        why = "its size " + std::to_string(m.width) + " x " + std::to_string(m.height) +
              " is out of range";
        return std::nullopt;
    }
    if (!ReadFloat(j, "startX", m.startX, why) || !ReadFloat(j, "startY", m.startY, why) ||
        !ReadFloat(j, "endX", m.endX, why) || !ReadFloat(j, "endY", m.endY, why))
        return std::nullopt;
    // A 9 x 6 maze needs 9 * 7 = 63 horizontals and 6 * 10 = 60 verticals, 123 flags together.
    size_t w = static_cast<size_t>(m.width), h = static_cast<size_t>(m.height);
    if (!ReadFlags(j, "horizontals", w * (h + 1), m.horizontals, why) ||
        !ReadFlags(j, "verticals", h * (w + 1), m.verticals, why))
        return std::nullopt;
    return m;
}

}  // namespace

Maze::Maze(int w, int h)
    : width(w),
      height(h),
      horizontals(static_cast<size_t>(w) * static_cast<size_t>(h + 1), true),
      verticals(static_cast<size_t>(h) * static_cast<size_t>(w + 1), true) {}

std::string Maze::SAVE_PATH() {
    return wx::Storage::persistentDataPath() + "/Resources/Maze";
}

// The length limit counts bytes, not letters. Two dots in a row are refused anywhere, so "a..b"
// fails while "a.b" passes.
bool Maze::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    if (name.find("..") != std::string::npos) return false;
    // Unsigned, so that the bytes of UTF-8 letters compare as 128 and up; as negative chars they
    // would fall below 0x20 and be refused.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

namespace {
// The largest level, pretty-printed, is about 130 kB.
constexpr size_t kMaxFileBytes = 512u << 10;

// The temporary files of saves that a killed process never finished, once a run per folder.
void RemoveUnfinishedSaves() {
    // Remembers the last folder swept; if the data path changes, the next load or save sweeps the
    // new one.
    static std::string cleaned;
    if (cleaned == Maze::SAVE_PATH()) return;
    cleaned = Maze::SAVE_PATH();
    for (const std::string& name : wx::Storage::RemoveUnfinishedWrites(cleaned, ".json"))
        wx::Debug::Log("Maze: removed an unfinished save " + name);
}
}  // namespace

std::optional<Maze> Maze::Load(const LevelText& level) {
    std::string why;
    std::optional<Maze> m = Parse(level.text, why);
    if (!m) wx::Debug::LogError("Maze: level <" + level.name + "> refused: " + why);
    return m;
}

std::optional<Maze> Maze::Load(const std::string& name) {
    if (!IsSafeName(name)) {
        wx::Debug::LogError("Maze: file name <" + name + "> refused: it would leave " +
                            "Resources/Maze");
        return std::nullopt;
    }
    RemoveUnfinishedSaves();
    std::string path = SAVE_PATH() + "/" + name + ".json";
    // Anything but a level file of a level's size (a FIFO, a device, a huge file) is logged by
    // the read and treated as missing.
    std::optional<std::string> text = wx::Storage::ReadFile(path, kMaxFileBytes);
    if (!text) {
        wx::Debug::LogError("File <" + name + "> not found.");
        return std::nullopt;
    }
    // Stored before the text is parsed, so a file that is read but refused as a maze is still the
    // remembered one.
    wx::PlayerPrefs::SetString(kPreviousMaze, name);
    return Load(LevelText{name, *text});
}

// The ordered JSON type writes keys in the order they are assigned here, so moving a line changes
// the files. The keys must match those Parse asks for.
std::string Maze::ToJson() const {
    Json j;
    j["width"] = width;
    j["height"] = height;
    j["startX"] = startX;
    j["startY"] = startY;
    j["endX"] = endX;
    j["endY"] = endY;
    j["horizontals"] = horizontals;
    j["verticals"] = verticals;
    return j.dump(4);
}

bool Maze::Save(const std::string& name) const {
    if (!IsSafeName(name)) {
        wx::Debug::LogError("Maze: file name <" + name + "> refused: it would leave " +
                            "Resources/Maze");
        return false;
    }
    std::string error;
    // The folder has to exist before the write below; on a first save it may not.
    if (!wx::Storage::EnsureDirectory(SAVE_PATH(), &error)) {
        wx::Debug::LogError("Maze: cannot make " + SAVE_PATH() + ": " + error);
        return false;
    }
    RemoveUnfinishedSaves();
    std::string path = SAVE_PATH() + "/" + name + ".json";
    if (!wx::Storage::AtomicWrite(path, ToJson() + "\n", &error)) {
        wx::Debug::LogError("Maze: cannot write " + path + ": " + error);
        return false;
    }
    wx::Debug::Log("Maze: saved " + path);
    return true;
}

void Maze::Print() const {
    wx::Debug::Log("Maze content(json): " + ToJson());
}

}  // namespace Maze
