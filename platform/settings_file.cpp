/*
 * Holds a JSON document of sections and keys in memory and records edits apart from it, so that a
 * save can lay them over whatever the disk holds by then. Load and Save both read through
 * ReadDocument, try to move an unusable file out of the way with KeepAside, and put the pending
 * edits on top with ApplyChanges. Set and SetSection change doc_ at once, so reads see a new value
 * before it is saved. The typed getters build on Get and change nothing.
 */
#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/log.h"
#include "platform/storage.h"

namespace wx {

namespace fs = std::filesystem;

namespace {

std::string KeyName(std::string_view section, std::string_view key) {
    return std::string(section) + "." + std::string(key);
}

}  // namespace

std::string SettingsFile::DefaultPath() {
    return (fs::path(Storage::persistentDataPath()) / "Saves" / "settings.json").string();
}

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

// `why` is written without a null check, so it must point to a string.
std::optional<nlohmann::json> SettingsFile::ReadDocument(std::string* why) const {
    // O_NONBLOCK: a FIFO left in the file's place must not stop the program at start-up.
    int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return nlohmann::json::object();
        *why = "cannot be opened";
        return std::nullopt;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *why = "is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(st.st_size) > kMaxBytes) {
        close(fd);
        *why = "is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::string text;
    char buf[8192];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // The file may grow while it is read; the ceiling holds all the same.
        if (text.size() > kMaxBytes) break;
    }
    close(fd);
    if (text.size() > kMaxBytes) {
        *why = "is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    // With exceptions turned off, bad text comes back as a discarded value. An empty file counts
    // as damaged too, and so does valid JSON such as [1] that is no object.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        *why = "is not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

void SettingsFile::KeepAside(const std::string& why) const {
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    std::string aside = path_ + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec)
        Debug::LogWarning("Settings file " + path_ + " " + why + "; defaults used");
    else
        Debug::LogWarning("Settings file " + path_ + " " + why + "; kept as " + aside +
                          ", defaults used");
}

// Whole sections go first, so that key edits made after a replacement land on the new value. In
// the merge patch a null deletes: {"window":{"x":null,"w":800}} over {"window":{"x":5,"y":6}}
// gives {"window":{"y":6,"w":800}}.
void SettingsFile::ApplyChanges(nlohmann::json& doc) const {
    for (auto& [section, value] : replaced_.items()) doc[section] = value;
    doc.merge_patch(changes_);
}

void SettingsFile::Load() {
    std::string why;
    auto read = ReadDocument(&why);
    if (!read) {
        KeepAside(why);
        read = nlohmann::json::object();
    }
    doc_ = std::move(*read);
    // Changes not saved yet still hold over what was read.
    ApplyChanges(doc_);
}

bool SettingsFile::Save(std::string* error) {
    std::string why;
    auto fresh = ReadDocument(&why);
    if (!fresh) {
        KeepAside(why);
        // The disk's copy is unusable, so the document in memory becomes the base and the keys
        // loaded earlier are written back.
        fresh = doc_;
    }
    ApplyChanges(*fresh);
    std::string dirError;
    fs::path dir = fs::path(path_).parent_path();
    if (!dir.empty() && !Storage::EnsureDirectory(dir.string(), &dirError)) {
        if (error) *error = dirError;
        return false;
    }
    if (!Storage::AtomicWrite(path_, fresh->dump(2) + "\n", error)) return false;
    // Pending edits are dropped only after the write has succeeded; the early returns above leave
    // them for another try. doc_ also picks up what other owners saved since Load.
    doc_ = std::move(*fresh);
    changes_ = nlohmann::json::object();
    replaced_ = nlohmann::json::object();
    return true;
}

nlohmann::json SettingsFile::Section(std::string_view section) const {
    auto it = doc_.find(section);
    if (it == doc_.end() || !it->is_object()) return nlohmann::json::object();
    return *it;
}

// Key edits made earlier in this section are forgotten, or ApplyChanges would patch them over the
// new value.
void SettingsFile::SetSection(std::string_view section, nlohmann::json value) {
    std::string s(section);
    doc_[s] = value;
    changes_.erase(s);
    replaced_[s] = std::move(value);
}

// A section that is not an object reads as absent. A stored null counts as present, so the typed
// getters reject and log it.
std::optional<nlohmann::json> SettingsFile::Get(std::string_view section,
                                                std::string_view key) const {
    auto s = doc_.find(section);
    if (s == doc_.end() || !s->is_object()) return std::nullopt;
    auto k = s->find(key);
    if (k == s->end()) return std::nullopt;
    return *k;
}

void SettingsFile::Set(std::string_view section, std::string_view key, nlohmann::json value) {
    std::string s(section), k(key);
    if (!doc_[s].is_object()) doc_[s] = nlohmann::json::object();
    if (value.is_null())
        doc_[s].erase(k);
    else
        doc_[s][k] = value;
    // A section replaced since the last save is kept in full in replaced_, so the edit goes into
    // that copy and a removed key is simply erased.
    if (replaced_.contains(s) && replaced_[s].is_object()) {
        if (value.is_null())
            replaced_[s].erase(k);
        else
            replaced_[s][k] = std::move(value);
        return;
    }
    if (!changes_[s].is_object()) changes_[s] = nlohmann::json::object();
    // A null stays in the patch as a deletion mark; without it the disk's copy would bring the key
    // back at the next save.
    changes_[s][k] = std::move(value);
}

void SettingsFile::ReportRejected(std::string_view section, std::string_view key) const {
    Debug::LogWarning("Settings file: " + KeyName(section, key) +
                      " is out of range; its default is used");
}

int SettingsFile::GetInt(std::string_view section, std::string_view key, int fallback, int min,
                         int max) const {
    auto v = Get(section, key);
    if (!v) return fallback;
    // The range is tested on the wide type before narrowing: 3000000000 falls back instead of
    // wrapping. Whole floats pass as well, so 800.0 gives 800 while 800.5 is rejected.
    if (v->is_number_integer()) {
        auto n = v->get<long long>();
        if (n >= min && n <= max) return static_cast<int>(n);
    } else if (v->is_number_float()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= min && d <= max)
            return static_cast<int>(d);
    }
    ReportRejected(section, key);
    return fallback;
}

double SettingsFile::GetNumber(std::string_view section, std::string_view key, double fallback,
                               double min, double max) const {
    auto v = Get(section, key);
    if (!v) return fallback;
    // Integers are accepted here too: a stored 1 reads as 1.0.
    if (v->is_number()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d >= min && d <= max) return d;
    }
    ReportRejected(section, key);
    return fallback;
}

bool SettingsFile::GetBool(std::string_view section, std::string_view key, bool fallback) const {
    auto v = Get(section, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    ReportRejected(section, key);
    return fallback;
}

std::string SettingsFile::GetString(std::string_view section, std::string_view key,
                                    const std::string& fallback) const {
    auto v = Get(section, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    ReportRejected(section, key);
    return fallback;
}

}  // namespace wx
