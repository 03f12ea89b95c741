/*
 * Keeps named values in a JSON object in memory and mirrors it to disk. The first access of any
 * kind loads the file through Values(), and later calls work on that copy. Setters change the
 * copy, then rewrite the whole file through Changed() and Save(); a failed write is only logged,
 * so the new value still holds for this run. All state sits in one PrefsState, which Reload()
 * replaces to start over.
 */
#include "platform/prefs.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/storage.h"

namespace wx {

namespace {

struct PrefsState {
    bool loaded = false;
    // The unreadable file could not be moved aside: saving would replace it.
    bool keepUnreadable = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& P() {
    static PrefsState s;
    return s;
}

// The preferences are a few flags and the maze editor's last level.
constexpr size_t kMaxPrefsBytes = 256u << 10;

// Loads at most once until Reload(). A missing file gives an empty object without a warning.
nlohmann::json& Values() {
    PrefsState& s = P();
    if (s.loaded) return s.values;
    // Set before reading, so a failed load is not tried again on each access.
    s.loaded = true;
    s.values = nlohmann::json::object();
    const std::string path = PlayerPrefs::FilePath();
    for (const std::string& name :
         Storage::RemoveUnfinishedWrites(Storage::persistentDataPath(), "prefs.json"))
        Debug::Log("Preferences: removed an unfinished save " + name);
    Storage::Read status = Storage::Read::Missing;
    auto text = Storage::ReadFile(path, kMaxPrefsBytes, &status);
    if (status == Storage::Read::Missing) return s.values;
    std::string why = "it cannot be read";
    if (text) {
        // With exceptions off, bad JSON comes back as a discarded value. Valid JSON that is not an
        // object, such as [1], is turned down too, since keys need an object.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            s.values = std::move(parsed);
            return s.values;
        }
        why = "it is not a JSON object";
    } else if (status == Storage::Read::Refused) {
        why = "it is not a regular file of a preferences size";
    }
    // Kept for a look later, never written over; this run starts with no preferences.
    std::string aside, error;
    if (Storage::KeepAside(path, false, &aside, &error)) {
        Debug::LogWarning("Preferences file " + path + " unreadable (" + why + "), kept as " +
                          aside);
    } else {
        s.keepUnreadable = true;
        Debug::LogError("Preferences file " + path + " unreadable (" + why +
                        ") and could not be moved aside (" + error +
                        "); preferences are not saved this run");
    }
    return s.values;
}

void Changed() {
    if (!PlayerPrefs::Save()) Debug::LogError("Preferences could not be saved");
}

}  // namespace

std::string PlayerPrefs::FilePath() {
    return (std::filesystem::path(Storage::persistentDataPath()) / "prefs.json").string();
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Values().contains(key);
}

// A value of another type gives the fallback, so a stored "5" or true is not read as a number. A
// stored 2.7 counts as a number and comes out as 2.
int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Changed();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
    Changed();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Changed();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    // Erasing an absent key writes nothing.
    if (Values().erase(key) > 0) Changed();
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Changed();
}

bool PlayerPrefs::Save() {
    // Loads first, because only loading settles keepUnreadable; the check below would otherwise
    // pass before the old file was looked at.
    Values();
    if (P().keepUnreadable) return false;
    std::string err;
    if (!Storage::EnsureDirectory(Storage::persistentDataPath(), &err)) return false;
    return Storage::AtomicWrite(FilePath(), Values().dump(2) + "\n", &err);
}

// Also clears keepUnreadable, so the next access tries again to read the file or move it aside.
void PlayerPrefs::Reload() {
    P() = PrefsState{};
}

}  // namespace wx
