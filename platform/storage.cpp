/*
 * Works out the per-user data and cache folders, and reads, sets aside and replaces whole files in
 * a way that keeps the old contents when a step fails. The folder paths are computed on first use
 * and held in file-wide strings that the setters override. AtomicWrite fills a hidden temporary
 * file beside the target and renames it over the target; RemoveUnfinishedWrites recognises such
 * names when an interrupted run has left them behind. Failures are reported through return values
 * and optional out-parameters, and ReadFile also logs them unless the file is just missing.
 */
#include "platform/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/log.h"

namespace wx {

namespace fs = std::filesystem;

namespace {
std::string gData, gCache;

// A relative value in the variable is ignored, as the XDG rules ask. With XDG_DATA_HOME=/data the
// folder lies directly under /data; with it unset and HOME=/home/u it lies under
// /home/u/.local/share.
std::string XdgDir(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v && *v && fs::path(v).is_absolute()) return (fs::path(v) / "wheelix").string();
    const char* home = std::getenv("HOME");
    std::string h = (home && *home) ? home : "/tmp";
    return (fs::path(h) / fallback / "wheelix").string();
}

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}
}  // namespace

std::string Storage::persistentDataPath() {
    if (gData.empty()) gData = XdgDir("XDG_DATA_HOME", ".local/share");
    return gData;
}

std::string Storage::temporaryCachePath() {
    if (gCache.empty()) gCache = XdgDir("XDG_CACHE_HOME", ".cache");
    return gCache;
}

void Storage::SetPersistentDataPath(std::string dir) {
    gData = std::move(dir);
}
void Storage::SetTemporaryCachePath(std::string dir) {
    gCache = std::move(dir);
}

bool Storage::EnsureDirectory(const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The non-throwing test: a parent the user may not enter must be reported, not thrown.
    std::error_code isDir;
    if (ec && !fs::is_directory(dir, isDir)) {
        if (error) *error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    return true;
}

bool Storage::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Storage::ReadFile(const std::string& path, size_t maxBytes,
                                             Read* status) {
    auto outcome = [&](Read r, const std::string& why) -> std::optional<std::string> {
        if (status) *status = r;
        if (!why.empty()) Debug::LogWarning("Storage: " + path + " is not read: " + why);
        return std::nullopt;
    };
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is itself a file, so the target cannot exist.
        // The empty reason keeps this case out of the log.
        if (errno == ENOENT || errno == ENOTDIR) return outcome(Read::Missing, "");
        return outcome(Read::Failed, std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) return outcome(Read::Failed, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return outcome(Read::Refused, "it is not a regular file");
    const auto tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) return outcome(Read::Refused, tooLarge);
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    // A file still growing is read up to one byte past the ceiling, never further.
    while (true) {
        // The size from fstat is only a first guess, so a full buffer grows and the read goes on
        // until it returns 0. With maxBytes 10000 and a 3000-byte start the buffer goes to 6000,
        // then 10001; filling that last byte proves the file too large. Growing also keeps the
        // length passed to read above zero, so 0 can only mean the end.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) return outcome(Read::Refused, tooLarge);
            bytes.resize(std::min(maxBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
        }
        ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return outcome(Read::Failed, std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    if (status) *status = Read::Ok;
    return bytes;
}

bool Storage::KeepAside(const std::string& path, bool copy, std::string* aside,
                        std::string* error) {
    // A hard link under a free name never replaces anything already there (rename would);
    // where links are not possible (a folder, some file systems) the free name is checked
    // first instead.
    std::string why;
    for (int n = 1; n <= 10000; ++n) {
        const std::string name = path + ".unreadable-" + std::to_string(n);
        if (::link(path.c_str(), name.c_str()) == 0) {
            // Even if the old name stays, saving renames a new file over it and the kept
            // name still holds the old contents.
            if (!copy) ::unlink(path.c_str());
            if (aside) *aside = name;
            return true;
        }
        if (errno == EEXIST) continue;
        why = std::strerror(errno);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (fs::exists(fs::symlink_status(name, ec))) continue;
        if (copy)
            fs::copy_file(path, name, ec);
        else
            fs::rename(path, name, ec);
        // This failure does not come from a taken name, so further numbers are not tried.
        if (ec) {
            why = ec.message();
            break;
        }
        if (aside) *aside = name;
        return true;
    }
    if (error) *error = why.empty() ? "no free name" : why;
    return false;
}

// With suffix ".json", ".settings.json.aB3xY9" matches: 21 characters, the last dot at 14, the
// suffix from 9 to 13. The file of a write still in progress matches as well, so no AtomicWrite
// may be running in the folder.
std::vector<std::string> Storage::RemoveUnfinishedWrites(const std::string& folder,
                                                         const std::string& suffix) {
    // AtomicWrite's names: "." + target + "." + six letters or digits from mkstemp.
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t target = name.size() - std::min<size_t>(name.size(), 7);
        // The length test comes first because the index and the subtraction after it rely on it: a
        // leading dot, the suffix, a dot and six characters.
        if (name.size() < suffix.size() + 8 || name[0] != '.' || name[target] != '.' ||
            name.compare(target - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const bool letters = std::all_of(name.begin() + static_cast<long>(target) + 1, name.end(),
                                         [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code type;
        if (!letters || !it->is_regular_file(type)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) removed.push_back(name);
    }
    return removed;
}

bool Storage::AtomicWrite(const std::string& path, std::string_view bytes, std::string* error) {
    // The fault is taken and cleared before any return, so it affects one call only.
    Fault fault = fault_;
    fault_ = Fault::None;
    // A FIFO, a device or a folder under the name is someone else's: it is left as it is.
    struct stat old;
    if (stat(path.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
        if (error) *error = path + " is not a regular file; it is left as it is";
        return false;
    }
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        if (error) *error = Errno("cannot create a temporary file");
        return false;
    }
    // Callers build the message with Errno before this runs, so close and unlink cannot change the
    // errno it reports. An fd of -1 marks a descriptor already closed, which must not be closed
    // twice.
    auto fail = [&](const std::string& why) {
        if (fd >= 0) close(fd);
        unlink(tmpl.c_str());
        if (error) *error = why;
        return false;
    };
    size_t limit = fault == Fault::MidWrite ? bytes.size() / 2 : bytes.size();
    size_t done = 0;
    while (done < limit) {
        ssize_t n = write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Errno("write failed"));
        }
        done += static_cast<size_t>(n);
    }
    if (fault == Fault::MidWrite) {
        errno = ENOSPC;
        return fail(Errno("write failed"));
    }
    // Keep the usual permissions of a user file rather than mkstemp's 0600 only when the old
    // file had wider ones.
    if (stat(path.c_str(), &old) == 0) fchmod(fd, old.st_mode & 0777);
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (fsync(fd) != 0) return fail(Errno("fsync failed"));
    if (close(fd) != 0) {
        fd = -1;
        return fail(Errno("close failed"));
    }
    fd = -1;
    if (fault == Fault::BeforeRename) return fail("interrupted before rename");
    if (rename(tmpl.c_str(), path.c_str()) != 0) return fail(Errno("rename failed"));
    // The rename itself must reach the disk too.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a failure to open or sync the folder does not change
    // the result.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

}  // namespace wx
