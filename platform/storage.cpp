/*
 * Resolves the two per-user folders once, keeps them for later calls, and wraps file access so
 * that failures come back as return values. A folder set by a caller replaces the resolved one;
 * setting an empty path makes the next query resolve it from the environment again. Replacing a
 * file runs in a fixed order: write a sibling temporary file, flush it, rename it, then flush the
 * folder.
 */
#include "platform/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace wx {

namespace fs = std::filesystem;

namespace {
std::string gData, gCache;

// An empty or relative variable is ignored: XDG_DATA_HOME=data falls through to HOME, and with
// HOME unset as well the data folder is /tmp/.local/share/wheelix.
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

std::optional<std::string> Storage::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets a fail bit on ss, not on the input, so it still returns an empty string
    // rather than nullopt.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Storage::AtomicWrite(const std::string& path, std::string_view bytes, std::string* error) {
    Fault fault = fault_;
    // Consumed before any work, so an injected fault touches one call only.
    fault_ = Fault::None;
    fs::path target(path);
    // The temporary file must share the target's folder, because rename cannot cross file systems.
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        if (error) *error = Errno("cannot create a temporary file");
        return false;
    }
    // The reason is built by the caller, before close and unlink can overwrite errno.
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
        // A short write is normal; the loop goes on from the bytes already done.
        done += static_cast<size_t>(n);
    }
    if (fault == Fault::MidWrite) {
        errno = ENOSPC;
        return fail(Errno("write failed"));
    }
    // Keep the usual permissions of a user file rather than mkstemp's 0600 only when the old
    // file had wider ones.
    struct stat st;
    if (stat(path.c_str(), &st) == 0) fchmod(fd, st.st_mode & 0777);
    if (fsync(fd) != 0) return fail(Errno("fsync failed"));
    if (close(fd) != 0) {
        // A descriptor is not closed twice, even when close reports an error.
        fd = -1;
        return fail(Errno("close failed"));
    }
    fd = -1;
    if (fault == Fault::BeforeRename) return fail("interrupted before rename");
    if (rename(tmpl.c_str(), path.c_str()) != 0) return fail(Errno("rename failed"));
    // The rename itself must reach the disk too.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

}  // namespace wx
