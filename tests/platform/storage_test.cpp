/*
 * Exercises the file layer and what rests on it: atomic writes, bounded reads, the removal of
 * unfinished writes, and preferences that survive a bad file. Each test gets its own temporary
 * folder as the persistent data path, and faults are made either by injection or with real pipes,
 * links, folders and permissions. PlayerPrefs keeps its values in memory, so tests call Reload to
 * make the next access go to disk. The last tests cover seeded random ranges, the language taken
 * from a locale, and which addresses may be opened.
 */
#include "platform/storage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/application.h"
#include "platform/log.h"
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
        // The process id keeps test processes that run at the same time apart. An id can come
        // round again, hence the removal of an older folder first.
        dir = fs::temp_directory_path() / ("wheelix-storage-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Storage::SetPersistentDataPath(dir.string());
        // Must follow the change of path, or preferences held from an earlier test would be used
        // here.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // A test may have taken away the write permission, without which the folder's contents
        // could not be removed.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
        RuntimeTest::TearDown();
    }
    // Counts every entry, folders and hidden files included, so a leftover temporary file shows
    // up.
    size_t FilesIn(const fs::path& d) {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(d), fs::directory_iterator()));
    }
    fs::path dir;
};

TEST_F(StorageTest, AFailureAtAnyStepLeavesTheOldFileWholeAndNoLeftovers) {
    std::string path = (dir / "save.bin").string();
    ASSERT_TRUE(Storage::AtomicWrite(path, "old contents"));
    // The first fault leaves a partly written temporary file, the second a complete one not yet
    // renamed. Each fault is spent by one write, so the write after the loop succeeds without a
    // reset.
    for (auto fault : {Storage::Fault::MidWrite, Storage::Fault::BeforeRename}) {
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
    // Root is not held back by permission bits, so this half would fail when run as root.
    if (geteuid() != 0) {
        fs::permissions(dir,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        EXPECT_FALSE(Storage::AtomicWrite(path, "lost?", &err));
        // The reason names the temporary file because it is created in the target's folder, and
        // that is the step that fails.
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
    // No Save was called: the values are found again after the reload because setting a key
    // already writes the file.
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("MenuIntroPlayed"));
    EXPECT_EQ(PlayerPrefs::GetString("previous_maze"), "{}");
    PlayerPrefs::DeleteKey("MenuIntroPlayed");
    EXPECT_FALSE(PlayerPrefs::HasKey("MenuIntroPlayed"));

    std::ofstream(PlayerPrefs::FilePath()) << "{not json";
    PlayerPrefs::Reload();
    // This first access after the reload is what reads the bad file and moves it aside, so it must
    // come before the count.
    EXPECT_FALSE(PlayerPrefs::HasKey("previous_maze"));
    EXPECT_EQ(FilesIn(dir), 1u) << "the unreadable file moved aside, not deleted";
    // Writes a new preferences file beside the one kept aside, which makes two.
    PlayerPrefs::SetInt("FlowTutorial", 1);
    EXPECT_EQ(FilesIn(dir), 2u);
}

bool AnyLineHas(const LogCapture& log, const std::string& part) {
    for (const std::string& t : log.texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// A FIFO used to hang the read at open, a link to /dev/zero grew without end and a huge file
// was read whole: each is refused, logged and left as it is.
TEST_F(StorageTest, OnlyARegularFileWithinItsCeilingIsRead) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = (dir / "zero").string();
    fs::create_symlink("/dev/zero", zero);
    const std::string big = (dir / "big").string();
    std::ofstream(big) << std::string(4097, 'b');
    fs::create_directory(dir / "folder");
    const std::string fits = (dir / "fits").string();
    std::ofstream(fits) << std::string(4096, 'f');
    const std::string link = (dir / "link").string();
    fs::create_symlink(fits, link);
    struct Row {
        std::string path;
        Storage::Read status;
    };
    // The ceiling passed below is 4096 bytes and is inclusive: 4096 are read, 4097 are refused. A
    // link is judged by what it points to, so the one to a regular file is read and the one to a
    // device is not. A missing file has a status of its own.
    const Row rows[] = {
        {fifo, Storage::Read::Refused},
        {zero, Storage::Read::Refused},
        {big, Storage::Read::Refused},
        {(dir / "folder").string(), Storage::Read::Refused},
        {(dir / "none").string(), Storage::Read::Missing},
        {fits, Storage::Read::Ok},
        {link, Storage::Read::Ok},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        LogCapture log;
        // Starts as a status no row expects, so a read that never sets it is caught.
        Storage::Read status = Storage::Read::Failed;
        auto bytes = Storage::ReadFile(r.path, 4096, &status);
        EXPECT_EQ(status, r.status);
        EXPECT_EQ(bytes.has_value(), r.status == Storage::Read::Ok);
        if (bytes) {
            EXPECT_EQ(*bytes, std::string(4096, 'f'));
        }
        // The log line belongs to refusals alone; a missing file must not produce it.
        EXPECT_EQ(AnyLineHas(log, r.path + " is not read"), r.status == Storage::Read::Refused);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(fs::file_size(big), 4097u) << "nothing refused is changed";
    // Nor is it replaced by a write: a FIFO or a device under the name is not ours.
    std::string err;
    EXPECT_FALSE(Storage::AtomicWrite(fifo, "x", &err));
    EXPECT_NE(err.find("not a regular file"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(zero));
}

// A killed save leaves its temporary file; the next start removes exactly those of its target.
TEST_F(StorageTest, UnfinishedWritesOfATargetAreRemovedAndNothingElse) {
    // An unfinished write is named with a dot, the target's name, another dot and six characters.
    // Five characters, a longer ending such as unreadable-1, or no leading dot mean that the file
    // stays.
    for (const char* name : {".prefs.json.Ab12Cd", ".level.json.x9Y8z7", ".prefs.json.Ab12C",
                             "prefs.json", ".prefs.json.unreadable-1", ".other.txt.Ab12Cd"})
        std::ofstream(dir / name) << "x";
    // The name fits the pattern, as its ending has six letters, so only its being a folder
    // protects it.
    fs::create_directory(dir / ".prefs.json.folder");
    auto removed = Storage::RemoveUnfinishedWrites(dir.string(), "prefs.json");
    EXPECT_EQ(removed, std::vector<std::string>{".prefs.json.Ab12Cd"});
    // The target is matched by how its name ends, so .json covers level.json as well but not
    // other.txt.
    removed = Storage::RemoveUnfinishedWrites(dir.string(), ".json");
    EXPECT_EQ(removed, std::vector<std::string>{".level.json.x9Y8z7"});
    // Six files and a folder were made and two files removed.
    EXPECT_EQ(FilesIn(dir), 5u);
    // The preferences clean theirs when they are first read, as the profile does at start.
    std::ofstream(dir / ".prefs.json.Zz9Yy8") << "{";
    // Reload itself reads nothing: the capture starts after it and still receives the line, which
    // is logged when HasKey reads the file.
    PlayerPrefs::Reload();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("FlowTutorial"));
    EXPECT_FALSE(fs::exists(dir / ".prefs.json.Zz9Yy8"));
    EXPECT_TRUE(log.Contains("Preferences: removed an unfinished save .prefs.json.Zz9Yy8"));
}

// Preferences that cannot be read used to be replaced by the next change, their other keys
// lost without a copy or a word.
TEST_F(StorageTest, PreferencesThatCannotBeReadAreKeptAsideAndLogged) {
    const std::string path = PlayerPrefs::FilePath();
    const std::string kept = "{\"MenuIntroPlayed\": 1, \"previous_maze\": \"mine\"}";
    struct Row {
        const char* what;
        std::function<void()> make;
        // Marks a file that root could read in spite of its mode; the row is skipped for root, as
        // nothing would be moved aside.
        bool rootReads;
    };
    // The large file is valid JSON followed by 307,200 spaces, so it can be refused only for its
    // size.
    const Row rows[] = {
        {"mode 000",
         [&] {
             std::ofstream(path) << kept;
             fs::permissions(path, fs::perms::none);
         },
         true},
        {"a FIFO", [&] { mkfifo(path.c_str(), 0600); }, false},
        {"too large", [&] { std::ofstream(path) << kept << std::string(300 << 10, ' '); }, false},
        {"a folder", [&] { fs::create_directory(path); }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.rootReads && geteuid() == 0) continue;
        fs::remove_all(dir);
        fs::create_directories(dir);
        r.make();
        PlayerPrefs::Reload();
        LogCapture log;
        // The change triggers the read, which fails; the bad file has to be moved away before the
        // new one is written under its name.
        PlayerPrefs::SetInt("FlowTutorial", 1);
        EXPECT_TRUE(AnyLineHas(log, "kept as " + path + ".unreadable-1"));
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".unreadable-1")));
        EXPECT_TRUE(PlayerPrefs::HasKey("FlowTutorial"));
        // The old key is not carried over: it lives on only in the copy.
        EXPECT_FALSE(PlayerPrefs::HasKey("MenuIntroPlayed"));
        fs::permissions(path + ".unreadable-1", fs::perms::owner_all, fs::perm_options::add);
    }
    // A file that cannot be moved aside is not written over either.
    fs::remove_all(dir);
    fs::create_directories(dir);
    mkfifo(path.c_str(), 0600);
    fs::create_directory(path + ".unreadable-1");
    // With the folder above, every number from 1 to 10000 is taken. Number 10001 is free, so the
    // test also expects the search to give up by then, and Save then fails without touching the
    // pipe.
    for (int n = 2; n <= 10000; ++n) std::ofstream(path + ".unreadable-" + std::to_string(n));
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(StorageTest, RandomRangesExcludeTheIntegerTopAndIncludeBothFloatEnds) {
    Random::InitState(42);
    bool sawLow = false, sawTopInt = false;
    // The bounds start the wrong way round so that the first draws replace them: a first draw of
    // 0.5 sets both to 0.5.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        // The top is excluded, so 2 is the largest value that Range(0, 3) can give.
        sawTopInt |= v == 2;
        float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_TRUE(sawLow && sawTopInt);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a) << "a seed fixes the sequence";
}

TEST_F(StorageTest, LanguageComesFromTheLocaleAndOnlyWebAddressesOpen) {
    // The language is the part before the underscore, as in ca from ca_ES.UTF-8. Of a list such as
    // eu:es the first entry counts, and C, which names no language, gives en.
    for (auto [locale, code] : {std::pair{"ca_ES.UTF-8", "ca"},
                                {"ko_KR.UTF-8", "ko"},
                                {"C", "en"},
                                {"pt_BR", "pt"},
                                {"eu:es", "eu"}}) {
        Application::SetSystemLocale(locale);
        EXPECT_EQ(Application::systemLanguage(), code) << locale;
    }
    std::vector<std::string> opened;
    // Records the addresses instead of opening them, so the test starts no browser.
    Application::SetUrlOpenerForTests([&](const std::string& u) { opened.push_back(u); });
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    // The scheme is allowed here but the address holds a space, so checking the scheme alone would
    // not be enough.
    EXPECT_FALSE(Application::OpenURL("https://x.org/ --help"));
    // Refused addresses must not reach the opener at all, besides returning false.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

}  // namespace
