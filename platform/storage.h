#pragma once
// The persistent data and cache folders, and file writes that never leave a half-written file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wx {

class Storage {
public:
    // $XDG_DATA_HOME/wheelix (default ~/.local/share/wheelix), unless set.
    static std::string persistentDataPath();
    // $XDG_CACHE_HOME/wheelix (default ~/.cache/wheelix), unless set.
    static std::string temporaryCachePath();
    static void SetPersistentDataPath(std::string dir);
    static void SetTemporaryCachePath(std::string dir);

    // Writes to a temporary file beside `path`, flushes it to disk, then renames it over
    // `path`: a crash or a full disk at any point leaves either the old file or the new one.
    // On failure the old file is untouched, the temporary file is removed, and `error` says why.
    static bool AtomicWrite(const std::string& path, std::string_view bytes,
                            std::string* error = nullptr);
    // What a bounded read found.
    enum class Read {
        Ok,
        Missing,  // nothing under that name
        Refused,  // not a regular file (a FIFO, a device, a folder) or past the ceiling
        Failed,   // there, but the system would not give its bytes (permissions, I/O)
    };
    // A whole regular file of at most `maxBytes`. It is opened without blocking, so a FIFO in
    // its place cannot hang the program, and read no further than the ceiling, so a link to
    // /dev/zero or a huge file cannot take the memory. Anything refused or failed is logged
    // (with `path`) and left as it is; `status`, when given, says which case it was.
    static std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes,
                                               Read* status = nullptr);
    // The ceiling of callers that know no better one: far above any file the program writes.
    static constexpr size_t kDefaultMaxRead = 16u << 20;
    static std::optional<std::string> ReadFile(const std::string& path) {
        return ReadFile(path, kDefaultMaxRead);
    }
    // Moves `path` to the first free `path`.unreadable-N, never replacing anything; with `copy`
    // the file also stays where it was. `aside` receives the new name, `error` why it failed.
    static bool KeepAside(const std::string& path, bool copy, std::string* aside,
                          std::string* error = nullptr);
    // Removes the temporary files that AtomicWrite leaves when the process is killed before
    // its rename: those in `folder` for a target whose name ends with `suffix`. One program
    // runs per data folder, so none of them is being written. Returns the names removed.
    static std::vector<std::string> RemoveUnfinishedWrites(const std::string& folder,
                                                           const std::string& suffix);
    static bool EnsureDirectory(const std::string& dir, std::string* error = nullptr);
    static bool Exists(const std::string& path);

    // Tests: make the next AtomicWrite fail at a chosen step (after writing this many bytes,
    // or just before the rename when -1).
    enum class Fault { None, MidWrite, BeforeRename };
    static void InjectFault(Fault f) { fault_ = f; }

private:
    static inline Fault fault_ = Fault::None;
};

}  // namespace wx
