#pragma once
// Where the program's files are: art and texts in the source tree's assets, rendered
// narrations in the build's resource folder. Lookups try the roots in order.
#include <string>
#include <vector>

namespace wx {

class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();
    // The first existing path `root/relative`, or empty.
    static std::string Find(const std::string& relative);
    // Whole file, or empty with *ok = false.
    static std::string ReadText(const std::string& relative, bool* ok = nullptr);
};

}  // namespace wx
