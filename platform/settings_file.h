#pragma once
// A small device-wide JSON settings document ("settings.json" beside the profile), shared by
// whoever keeps settings in it. Each owner reads and writes its own section; keys nobody here
// knows are kept on every rewrite, so a newer program's settings survive an older one.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wx {

class SettingsFile {
public:
    // A settings file is a few kilobytes; anything far larger is not ours.
    static constexpr std::size_t kMaxBytes = 256 * 1024;

    // "<data folder>/Saves/settings.json".
    static std::string DefaultPath();

    explicit SettingsFile(std::string path = DefaultPath());

    // Reads the file. A missing file gives an empty document. A damaged one (not a JSON object,
    // not a regular file, larger than kMaxBytes) is renamed aside with a log line and the
    // document starts empty. Never blocks on a pipe or device put in the file's place.
    void Load();
    // Writes atomically (temporary name, then rename). The file on disk is read again first and
    // only the keys set through this object are applied over it, so two owners of different
    // sections never undo each other's changes. False (and `error`) when it cannot be written;
    // the changes are then kept for the next Save.
    bool Save(std::string* error = nullptr);

    const std::string& path() const { return path_; }
    // The whole document as read, with this object's changes applied.
    const nlohmann::json& document() const { return doc_; }

    // One section ({} when absent or not an object).
    nlohmann::json Section(std::string_view section) const;
    // Replaces a whole section.
    void SetSection(std::string_view section, nlohmann::json value);

    std::optional<nlohmann::json> Get(std::string_view section, std::string_view key) const;
    // A null value removes the key.
    void Set(std::string_view section, std::string_view key, nlohmann::json value);

    // Typed reads with the value's valid range. A value that is present but of the wrong kind
    // or out of range gives `fallback` and one log line naming the key.
    int GetInt(std::string_view section, std::string_view key, int fallback, int min,
               int max) const;
    double GetNumber(std::string_view section, std::string_view key, double fallback, double min,
                     double max) const;
    bool GetBool(std::string_view section, std::string_view key, bool fallback) const;
    std::string GetString(std::string_view section, std::string_view key,
                          const std::string& fallback) const;

    // Logs that a stored value was rejected and its default used (for checks the typed reads
    // cannot express, such as a value from a fixed list).
    void ReportRejected(std::string_view section, std::string_view key) const;

private:
    // The file's document, or nullopt with `why` set when it is damaged; {} when missing.
    std::optional<nlohmann::json> ReadDocument(std::string* why) const;
    void KeepAside(const std::string& why) const;
    void ApplyChanges(nlohmann::json& doc) const;

    std::string path_;
    nlohmann::json doc_ = nlohmann::json::object();
    // What was set through this object since the last save, as a merge patch.
    nlohmann::json changes_ = nlohmann::json::object();
    // Sections replaced whole since the last save.
    nlohmann::json replaced_ = nlohmann::json::object();
};

}  // namespace wx
