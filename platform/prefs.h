#pragma once
// Player preferences: a few named values in one file ("prefs.json") in the data folder,
// written atomically on every change.
#include <string>

namespace wx {

class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now (every Set already does); false when the file cannot be written.
    static bool Save();
    // Forget what was read, so the next call reads the file again (tests, a new data folder).
    static void Reload();
    static std::string FilePath();
};

}  // namespace wx
