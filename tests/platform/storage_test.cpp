/*
 * Checks atomic file writes, preferences, random ranges, locale mapping and the opening of web
 * addresses. The fixture gives each test an empty folder of its own and points the persistent data
 * path there, so the tests can count the files left behind exactly. The write tests save a known
 * file, make the next write fail, then look at the old contents and the file count. The last two
 * tests work without files.
 */
#include "platform/storage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "tests/support/test_runtime.h"

using namespace wx;
namespace fs = std::filesystem;

namespace {

class StorageTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The process id keeps test programs running side by side out of each other's folder.
        // Removing the folder first clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("wheelix-storage-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Storage::SetPersistentDataPath(dir.string());
        // Preferences are held in memory, so they are read again once the path has changed; values
        // set by an earlier test would otherwise carry over.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // A test may have taken away write permission, and without it the entries in the folder
        // could not be deleted.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
        RuntimeTest::TearDown();
    }
    size_t FilesIn(const fs::path& d) {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(d), fs::directory_iterator()));
    }
    fs::path dir;
};

TEST_F(StorageTest, AFailureAtAnyStepLeavesTheOldFileWholeAndNoLeftovers) {
    std::string path = (dir / "save.bin").string();
    ASSERT_TRUE(Storage::AtomicWrite(path, "old contents"));
    for (auto fault : {Storage::Fault::MidWrite, Storage::Fault::BeforeRename}) {
        // A fault lasts for one write: the save after the loop succeeds although nothing clears
        // the fault.
        Storage::InjectFault(fault);
        std::string err;
        EXPECT_FALSE(Storage::AtomicWrite(path, std::string(10000, 'x'), &err));
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(*Storage::ReadFile(path), "old contents");
        EXPECT_EQ(FilesIn(dir), 1u) << "the temporary file is removed";
    }
    ASSERT_TRUE(Storage::AtomicWrite(path, "new"));
    EXPECT_EQ(*Storage::ReadFile(path), "new");
}

TEST_F(StorageTest, AnUnwritableFolderFailsWithAReasonAndKeepsTheFile) {
    std::string path = (dir / "save.bin").string();
    ASSERT_TRUE(Storage::AtomicWrite(path, "kept"));
    std::string err;
    // Permission bits do not stop root, so this half would fail when run as root.
    if (geteuid() != 0) {
        fs::permissions(dir,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        EXPECT_FALSE(Storage::AtomicWrite(path, "lost?", &err));
        EXPECT_NE(err.find("temporary"), std::string::npos);
        EXPECT_EQ(*Storage::ReadFile(path), "kept");
    }
    // Root writes anywhere; a folder that is really a file fails for everyone.
    EXPECT_FALSE(Storage::AtomicWrite(path + "/inside", "x", &err));
    EXPECT_NE(err.find("temporary"), std::string::npos);
    EXPECT_EQ(*Storage::ReadFile(path), "kept");
}

TEST_F(StorageTest, PreferencesPersistAndAnUnreadableFileIsKeptAside) {
    PlayerPrefs::SetInt("MenuIntroPlayed", 1);
    PlayerPrefs::SetString("previous_maze", "{}");
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("MenuIntroPlayed"));
    EXPECT_EQ(PlayerPrefs::GetString("previous_maze"), "{}");
    PlayerPrefs::DeleteKey("MenuIntroPlayed");
    EXPECT_FALSE(PlayerPrefs::HasKey("MenuIntroPlayed"));

    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the reload.
    std::ofstream(PlayerPrefs::FilePath()) << "{not json";
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("previous_maze"));
    EXPECT_EQ(FilesIn(dir), 1u) << "the unreadable file moved aside, not deleted";
    PlayerPrefs::SetInt("FlowTutorial", 1);
    // The set writes a new preferences file beside the one moved aside, hence two.
    EXPECT_EQ(FilesIn(dir), 2u);
}

TEST_F(StorageTest, RandomRangesExcludeTheIntegerTopAndIncludeBothFloatEnds) {
    Random::InitState(42);
    bool sawLow = false, sawTopInt = false;
    // Each starts at the opposite end, so the first draw replaces both: 0.4 makes lo and hi 0.4.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawTopInt |= v == 2;
        float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_TRUE(sawLow && sawTopInt);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a) << "a seed fixes the sequence";
}

TEST_F(StorageTest, LanguageComesFromTheLocaleAndOnlyWebAddressesOpen) {
    // The first entry names std::pair to fix the element type of the list. Region and encoding are
    // dropped, "C" counts as English, and a list such as "eu:es" gives its first language.
    for (auto [locale, code] : {std::pair{"ca_ES.UTF-8", "ca"},
                                {"ko_KR.UTF-8", "ko"},
                                {"C", "en"},
                                {"pt_BR", "pt"},
                                {"eu:es", "eu"}}) {
        Application::SetSystemLocale(locale);
        EXPECT_EQ(Application::systemLanguage(), code) << locale;
    }
    std::vector<std::string> opened;
    Application::SetUrlOpenerForTests([&](const std::string& u) { opened.push_back(u); });
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    // The https scheme alone is not enough: an address followed by a space and more text is
    // refused.
    EXPECT_FALSE(Application::OpenURL("https://x.org/ --help"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

}  // namespace
