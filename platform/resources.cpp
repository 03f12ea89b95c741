/*
 * Finds files by trying a list of root folders in order and reads them whole; SetRoots() must come
 * before relative lookups, which find nothing in an empty list.
 */
#include "platform/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wx {

namespace {
std::vector<std::string>& Roots() {
    static std::vector<std::string> r;
    return r;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    Roots() = std::move(roots);
}
const std::vector<std::string>& Resources::roots() {
    return Roots();
}

std::string Resources::Find(const std::string& relative) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An absolute path bypasses the roots and is only checked for existence.
    if (fs::path(relative).is_absolute())
        return fs::exists(relative, ec) ? relative : std::string();
    for (const auto& r : Roots()) {
        fs::path p = fs::path(r) / relative;
        // The first match wins, so a file in an earlier root hides its namesake in a later one.
        if (fs::exists(p, ec)) return p.string();
    }
    return {};
}

std::string Resources::ReadText(const std::string& relative, bool* ok) {
    std::string path = Find(relative);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        if (ok) *ok = false;
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file also returns empty text, so only ok tells it from a failure.
    if (ok) *ok = true;
    return ss.str();
}

}  // namespace wx
