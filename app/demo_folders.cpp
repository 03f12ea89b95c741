/*
 * Makes a uniquely named temporary folder for one run and later deletes its data and cache parts,
 * leaving the screenshots; removal does nothing until Make has created the root.
 */
#include "app/demo_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

bool DemoFolders::Make(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/wheelix-demo-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // A fresh name of our own: a fixed one under a shared folder could be anyone's.
    if (!::mkdtemp(name.data())) {
        error = "cannot make a folder for the demo in " + pattern.substr(0, pattern.rfind('/')) +
                ": " + std::strerror(errno);
        return false;
    }
    // mkdtemp wrote the final name over the X's in the buffer, so it is read from there, not from
    // pattern.
    root_ = name.data();
    std::error_code ec;
    std::filesystem::create_directories(screenshots(), ec);
    if (ec) {
        error = "cannot make the folder " + screenshots() + ": " + ec.message();
        return false;
    }
    return true;
}

void DemoFolders::RemovePlayed() const {
    // An empty root_ would make the paths /data and /cache.
    if (root_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(data(), ec);
    std::filesystem::remove_all(cache(), ec);
}

}  // namespace app
