/*
 * Keeps named values in one JSON object in memory and mirrors it to disk. Getters and setters
 * reach the object through Values(), which reads the file on first use. A setter changes the
 * object and then saves the whole file through Changed(), so memory and disk stay in step unless a
 * write fails.
 */
#include "platform/prefs.h"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/storage.h"

namespace wx {

namespace {

struct PrefsState {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& P() {
    static PrefsState s;
    return s;
}

nlohmann::json& Values() {
    PrefsState& s = P();
    if (s.loaded) return s.values;
    // Set before the read, so a missing or unreadable file is tried once and not again on each
    // call; Reload() clears it.
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::string path = PlayerPrefs::FilePath();
    auto text = Storage::ReadFile(path);
    if (!text) return s.values;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    // Valid JSON that is no object, such as [1,2], is turned away too, since the keyed lookups
    // need an object.
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Keep the unreadable file for a look later; start with no preferences.
        auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        // The time stamp keeps an earlier file put aside from being replaced.
        std::string aside = path + ".unreadable-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Debug::LogWarning("Preferences file unreadable, kept as " + aside);
        return s.values;
    }
    s.values = std::move(parsed);
    return s.values;
}

// A failed save is only logged; the new value still holds in memory for this run.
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

// Converts between number types: a stored 2.7 reads as 2. A string under the key gives the
// fallback.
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
    // Erasing an absent key removes 0 entries, so the file is not rewritten.
    if (Values().erase(key) > 0) Changed();
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Changed();
}

bool PlayerPrefs::Save() {
    std::string err;
    if (!Storage::EnsureDirectory(Storage::persistentDataPath(), &err)) return false;
    return Storage::AtomicWrite(FilePath(), Values().dump(2) + "\n", &err);
}

void PlayerPrefs::Reload() {
    P() = PrefsState{};
}

}  // namespace wx
