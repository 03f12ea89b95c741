/*
 * Checks how settings are loaded from a JSON file, read with defaults and limits, and saved again
 * without losing what others put there. Tests place a file in a fresh Saves folder, Load it
 * through a SettingsFile, and then compare three things: the values the getters return, the lines
 * logged, and the JSON found on disk after Save. Changes made with Set or SetSection stay in
 * memory until Save succeeds.
 */
#include "platform/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/storage.h"
#include "tests/support/test_runtime.h"

using namespace wx;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class SettingsFileTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        dir = dataDir_ / "Saves";
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        RuntimeTest::TearDown();
    }
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Needs a file that exists and holds JSON: the optional is dereferenced unchecked and parse
    // throws on anything else.
    json OnDisk() { return json::parse(*Storage::ReadFile(path)); }
    // Counts the names that begin with the prefix, as rfind from position 0 can match nowhere
    // else. Hidden files are counted too.
    int FilesNamed(const std::string& prefix) {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFileTest, LivesBesideTheProfileAndStartsEmptyWhenMissing) {
    Storage::SetPersistentDataPath(dataDir_.string());
    EXPECT_EQ(SettingsFile::DefaultPath(), (dataDir_ / "Saves" / "settings.json").string());
    LogCapture log;
    SettingsFile f(path);
    f.Load();
    EXPECT_TRUE(f.document().empty());
    EXPECT_TRUE(log.lines().empty()) << "a first run is not a fault";
    EXPECT_EQ(f.GetInt("sound", "music", 100, 0, 100), 100);
}

TEST_F(SettingsFileTest, KeysItDoesNotKnowSurviveARewrite) {
    Write(R"({"window": {"w": 1280, "h": 720, "fullscreen": true}, "future": [1, 2],
              "sound": {"music": 40, "echo": "on"}})");
    SettingsFile f(path);
    f.Load();
    f.Set("sound", "voice", 50);
    ASSERT_TRUE(f.Save());
    json disk = OnDisk();
    EXPECT_EQ(disk["window"], json({{"w", 1280}, {"h", 720}, {"fullscreen", true}}));
    EXPECT_EQ(disk["future"], json({1, 2}));
    EXPECT_EQ(disk["sound"], json({{"music", 40}, {"echo", "on"}, {"voice", 50}}));

    // A second object reads the file afresh, so the value must come from disk and not from memory.
    SettingsFile again(path);
    again.Load();
    EXPECT_EQ(again.GetInt("sound", "voice", 100, 0, 100), 50);
    EXPECT_EQ(FilesNamed(".settings"), 0) << "no temporary file is left";
}

TEST_F(SettingsFileTest, TwoOwnersOfDifferentSectionsKeepEachOthersChanges) {
    // Both load before the file exists, so neither has seen the other's section. Were Save to
    // write just its own loaded document, the parents' save would drop w and h, and the window's
    // second save would drop the limit. Each save must therefore put its own changes onto what the
    // disk holds at that moment.
    SettingsFile window(path), parents(path);
    window.Load();
    parents.Load();
    window.SetSection("window", {{"w", 800}, {"h", 600}});
    ASSERT_TRUE(window.Save());
    parents.Set("limit", "minutes", 15);
    ASSERT_TRUE(parents.Save());
    window.Set("window", "fullscreen", true);
    ASSERT_TRUE(window.Save());
    json disk = OnDisk();
    EXPECT_EQ(disk["window"], json({{"w", 800}, {"h", 600}, {"fullscreen", true}}));
    EXPECT_EQ(disk["limit"]["minutes"], 15);
    // A whole section replaced drops its old keys; a null removes one key.
    window.SetSection("window", {{"w", 1024}});
    parents.Set("limit", "minutes", nullptr);
    ASSERT_TRUE(window.Save());
    ASSERT_TRUE(parents.Save());
    disk = OnDisk();
    EXPECT_EQ(disk["window"], json({{"w", 1024}}));
    // Passes whether an empty section stays or goes: on a non-const json the lookup makes a
    // missing key null, and a null contains nothing.
    EXPECT_FALSE(disk["limit"].contains("minutes"));
}

TEST_F(SettingsFileTest, ADamagedFileIsKeptAsideAndDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::function<void()> make;
        bool keptAside;
    };
    // The huge text is valid JSON but 9 bytes over the ceiling, so size alone condemns it. An
    // empty file counts as damaged, unlike a missing one, which loads without a log line.
    const Case cases[] = {
        {"not JSON", [&] { Write("{\"sound\": {\"music\": 4"); }, true},
        {"not an object", [&] { Write("[1, 2, 3]"); }, true},
        {"empty", [&] { Write(""); }, true},
        {"huge", [&] { Write("{\"a\": \"" + std::string(SettingsFile::kMaxBytes, 'x') + "\"}"); },
         true},
        {"a folder", [&] { fs::create_directory(path); }, true},
        // A pipe with no writer would block an ordinary open for ever.
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file, folder or pipe of the last case together with the copy kept aside, so
        // that the count of copies below starts from none.
        for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        c.make();
        LogCapture log;
        SettingsFile f(path);
        f.Load();
        EXPECT_TRUE(f.document().empty());
        EXPECT_EQ(f.GetInt("sound", "music", 100, 0, 100), 100);
        // Stops here on any other count, because the next line indexes the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("defaults used"), std::string::npos);
        EXPECT_EQ(FilesNamed("settings.json.damaged-"), c.keptAside ? 1 : 0);
        // The next save writes a sound file in its place.
        f.Set("sound", "music", 30);
        ASSERT_TRUE(f.Save());
        EXPECT_EQ(OnDisk()["sound"]["music"], 30);
    }
}

TEST_F(SettingsFileTest, ValuesOutOfRangeOrOfTheWrongKindGiveTheirDefaultsWithALogLine) {
    Write(R"({"sound": {"music": 500, "voice": -1, "effects": "loud", "ok": 70, "half": 49.5},
              "limit": {"minutes": -3, "lock": 1, "name": 7, "fine": true}})");
    SettingsFile f(path);
    f.Load();
    // Captured after Load, so that only lines from the getters are counted.
    LogCapture log;
    EXPECT_EQ(f.GetInt("sound", "music", 100, 0, 100), 100);
    EXPECT_EQ(f.GetInt("sound", "voice", 100, 0, 100), 100);
    EXPECT_EQ(f.GetInt("sound", "effects", 100, 0, 100), 100);
    EXPECT_EQ(f.GetInt("sound", "half", 100, 0, 100), 100) << "not a whole number";
    EXPECT_EQ(f.GetInt("limit", "minutes", 0, 0, 60), 0);
    EXPECT_EQ(f.GetBool("limit", "lock", false), false);
    EXPECT_EQ(f.GetString("limit", "name", "x"), "x");
    // One line for each of the seven reads above. A wrong kind is not converted: 1 does not become
    // true, 49.5 is not rounded and 7 does not become text.
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_TRUE(log.Contains("Settings file: sound.music is out of range; its default is used"));
    log.Clear();
    EXPECT_EQ(f.GetInt("sound", "ok", 100, 0, 100), 70);
    // The same 49.5 that GetInt turned down is valid where fractions are allowed.
    EXPECT_DOUBLE_EQ(f.GetNumber("sound", "half", 0, 0, 100), 49.5);
    EXPECT_EQ(f.GetBool("limit", "fine", false), true);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndTheChangesForTheNextOne) {
    Write(R"({"sound": {"music": 90}})");
    SettingsFile f(path);
    f.Load();
    f.Set("sound", "music", 20);
    // Stops the save just before the new file would take the old one's place, which is why the
    // disk still shows 90.
    Storage::InjectFault(Storage::Fault::BeforeRename);
    std::string err;
    EXPECT_FALSE(f.Save(&err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(OnDisk()["sound"]["music"], 90);
    // No second Set is needed: the failed save kept the change pending, and the injected fault
    // worked just once.
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(OnDisk()["sound"]["music"], 20);
}

}  // namespace
