#pragma once
// The folders of the built-in tour, played when there is no display: one private temporary
// folder holds its profile, its cache and its screenshots, so that the profile of the child on
// this machine (and whether the spoken greeting was heard) stays as it was. The profile and the
// cache go when the tour ends; the screenshots stay to be looked at.
#include <string>

namespace app {

class DemoFolders {
public:
    DemoFolders() = default;
    ~DemoFolders() { RemovePlayed(); }
    DemoFolders(const DemoFolders&) = delete;
    DemoFolders& operator=(const DemoFolders&) = delete;

    // Makes the folder under $TMPDIR (or /tmp), readable by this user only.
    bool Make(std::string& error);
    const std::string& root() const { return root_; }
    std::string data() const { return root_ + "/data"; }
    std::string cache() const { return root_ + "/cache"; }
    std::string screenshots() const { return root_ + "/screenshots"; }
    // Removes what the tour played with, keeping the screenshots.
    void RemovePlayed() const;

private:
    std::string root_;
};

}  // namespace app
