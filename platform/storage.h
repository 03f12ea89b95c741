#pragma once
// The persistent data and cache folders, and file writes that never leave a half-written file.
#include <optional>
#include <string>
#include <string_view>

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
    static std::optional<std::string> ReadFile(const std::string& path);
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
