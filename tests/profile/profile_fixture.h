/*
 * Gives each profile test a new temporary folder, points the storage layer at it and deletes it
 * afterwards. Tests put raw bytes at the save path, let ManagerUser load or save, and compare the
 * disk with what Parse and Serialize make of it. The profile is shared state behind ManagerUser,
 * so it is reset before and after a test, and Restart resets it midway to force a load from disk.
 */
#pragma once
// A clean profile in a fresh data folder per test, on a device set to English.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/manager_user.h"
#include "core/nrbf/user_format.h"
#include "platform/application.h"
#include "platform/storage.h"
#include "tests/support/test_runtime.h"

namespace profiletest {

namespace fs = std::filesystem;

class ProfileTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Storage::InjectFault(wx::Storage::Fault::None);
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer. The assertion
        // ends SetUp on failure, before dir is set.
        std::string tmpl = (fs::temp_directory_path() / "wheelix-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        UseDataFolder(dir);
        wx::Application::SetSystemLocale("en_US.UTF-8");
    }
    void TearDown() override {
        ManagerUser::ResetForTests();
        // A test may leave a folder read-only, and nothing can be deleted from a folder without
        // write permission, so the owner's rights are added back first.
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        RuntimeTest::TearDown();
    }

    void UseDataFolder(const std::string& folder) { wx::Storage::SetPersistentDataPath(folder); }
    std::string Saves() const { return ManagerUser::SaveFolder(); }
    std::string SaveFile() const { return ManagerUser::SavePath(); }

    // The next run of the program: nothing in memory, the same files on disk.
    static User& Restart() {
        ManagerUser::ResetForTests();
        return ManagerUser::DataLoad();
    }

    // A file that cannot be read comes back as the text "<missing>", so a comparison fails with a
    // readable message.
    static std::string Read(const std::string& path) {
        return wx::Storage::ReadFile(path).value_or("<missing>");
    }
    static void Write(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // next read sees all the bytes.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Fixture(const std::string& name) {
        return Read(std::string(WHEELIX_FIXTURES) + "/nrbf/" + name);
    }
    static std::optional<User> Parse(const std::string& bytes) {
        auto r = nrbf::ParseUser(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        if (!r) return std::nullopt;
        return std::move(r).value();
    }
    static std::string Serialize(const User& user) {
        auto bytes = nrbf::SerializeUser(user);
        return std::string(bytes.begin(), bytes.end());
    }
    // File names in the save folder, sorted.
    std::vector<std::string> SaveFolderNames() const {
        std::vector<std::string> names;
        std::error_code ec;
        // The directory is listed in no particular order, hence the sort. A folder that cannot be
        // opened gives an empty list.
        for (auto& e : fs::directory_iterator(Saves(), ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
};

// How many times an event was raised while it lives.
struct Counter {
    // The handler holds this object's address, so a Counter must stay where it was built, and the
    // event must outlive it.
    explicit Counter(Events::Void& event) : event(event) {
        id = event.Add([this] { ++count; });
    }
    ~Counter() { event.Remove(id); }
    Events::Void& event;
    int id;
    int count = 0;
};

}  // namespace profiletest
