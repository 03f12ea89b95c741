// A save that is damaged, strange or not a file at all: the program starts, bounds what it
// read, and never writes over the only copy of a profile it did not read exactly.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/game_keys.h"
#include "core/main.h"
#include "core/nrbf/user_format.h"
#include "platform/log.h"
#include "tests/profile/profile_fixture.h"

namespace profiletest {
namespace {

class DamagedSaveTest : public ProfileTest {
protected:
    static User Played() {
        User u;
        u.Language = "fr";
        u.Money = 42;
        u.gamesCompleted = {"Memory", "Maze"};
        u.Scores = {Score("Memory", 3, 5), Score("Maze", 1, 2)};
        return u;
    }
    static std::string Replace(std::string bytes, const std::string& from, const std::string& to) {
        size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) bytes.replace(at, from.size(), to);
        return bytes;
    }
    std::string Aside(int n = 1) const { return SaveFile() + ".unreadable-" + std::to_string(n); }
};

// One damaged byte in a member name used to read as "absent" and the next save wrote the loss.
TEST_F(DamagedSaveTest, WhatIsReadDifferentlyIsKeptAsideBeforeTheNextSave) {
    struct Row {
        const char* what;
        std::string from, to;
    };
    const Row rows[] = {
        {"a damaged list name", "gamesCompleted", "galesCompleted"},
        {"a damaged language name", "Language", "Laoguage"},
        {"a damaged score member", "level", "lewel"},
        {"a string that is not UTF-8", "fr", "\xff\xfe"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove_all(Saves());
        fs::create_directories(Saves());
        const std::string damaged = Replace(Serialize(Played()), r.from, r.to);
        Write(SaveFile(), damaged);
        wx::LogCapture log;
        Restart();
        EXPECT_TRUE(ManagerUser::READY);
        EXPECT_EQ(Read(Aside()), damaged) << "the original is kept whole";
        bool warned = false;
        for (const auto& line : log.texts())
            warned = warned || line.find(Aside()) != std::string::npos;
        EXPECT_TRUE(warned);
        ASSERT_TRUE(ManagerUser::DataSave());
        EXPECT_EQ(Read(Aside()), damaged) << "a save after it leaves the copy alone";
        // What is written now reads back exactly, strings UTF-8 included.
        const std::string saved = Read(SaveFile());
        std::vector<std::string> notes;
        EXPECT_TRUE(nrbf::ParseUser(
            std::span(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()), &notes));
        EXPECT_TRUE(notes.empty()) << notes.front();
        // The next start reads its own file exactly: no second copy.
        Restart();
        EXPECT_FALSE(fs::exists(Aside(2)));
    }
}

// A Boolean byte of 0xFF reads as true and is written back as 0x01: the child's game starts
// muted and, without a copy, the original is gone.
TEST_F(DamagedSaveTest, AFileASaveWouldWriteDifferentlyIsCopiedFirst) {
    User muted = Played();
    muted.Muted = true;
    const std::string quiet = Serialize(Played()), loud = Serialize(muted);
    ASSERT_EQ(quiet.size(), loud.size());
    size_t at = 0;
    while (quiet[at] == loud[at]) ++at;
    std::string flipped = quiet;
    flipped[at] = '\xff';
    Write(SaveFile(), flipped);
    wx::LogCapture log;
    Restart();
    EXPECT_EQ(Read(Aside()), flipped) << "the original is kept whole";
    EXPECT_TRUE(log.Contains("ManagerUser: the save file " + SaveFile() +
                             " did not hold exactly what a save writes (a save writes it "
                             "differently from byte " +
                             std::to_string(at) +
                             " on); what could be read is kept, and the original is copied to " +
                             Aside()));
    // Its own file, read back, is rewritten byte for byte: no copy.
    fs::remove(Aside());
    Write(SaveFile(), loud);
    Restart();
    EXPECT_FALSE(fs::exists(Aside()));
}

// Every cut, every byte inverted and a thousand random bit flips of a real profile: the program
// never starts from values other than the file's and then writes over the file without a copy.
TEST_F(DamagedSaveTest, NoDamageOfARealProfileCostsItSilently) {
    const std::string good = Serialize(Played());
    std::vector<std::string> cases;
    for (size_t n = 0; n < good.size(); ++n) cases.push_back(good.substr(0, n));
    for (size_t i = 0; i < good.size(); ++i) {
        std::string d = good;
        d[i] = static_cast<char>(~d[i]);
        cases.push_back(d);
    }
    std::mt19937 rng(17);
    for (int k = 0; k < 1000; ++k) {
        std::string d = good;
        d[rng() % d.size()] ^= static_cast<char>(1 << (rng() % 8));
        cases.push_back(d);
    }
    int silent = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        fs::remove_all(Saves());
        fs::create_directories(Saves());
        Write(SaveFile(), cases[c]);
        Restart();
        ManagerUser::DataSave();
        if (fs::exists(Aside())) {
            EXPECT_EQ(Read(Aside()), cases[c]) << "case " << c;
            continue;
        }
        // No copy: then the file must have been read exactly as it stands, and the save just
        // made wrote back the very same bytes.
        std::vector<std::string> notes;
        auto exact = nrbf::ParseUser(
            std::span(reinterpret_cast<const uint8_t*>(cases[c].data()), cases[c].size()), &notes);
        const bool ok = exact && notes.empty() && exact.value() == ManagerUser::UserInfo &&
                        Read(SaveFile()) == cases[c];
        if (!ok) ++silent;
        EXPECT_TRUE(ok) << "case " << c << " lost without a copy";
        if (silent > 5) break;
    }
}

TEST_F(DamagedSaveTest, ValuesFromTheFileAreBoundedBeforeUse) {
    User u = Played();
    u.Language = std::string(100000, 'x');
    u.Scores = {Score("Memory", 3, INT32_MAX)};
    u.gamesCompleted = std::vector<std::string>(17, "Memory");
    u.gamesCompleted.push_back("NotAGame");
    Write(SaveFile(), Serialize(u));
    Restart();
    const auto& langs = Main::Languages;
    EXPECT_NE(std::find(langs.begin(), langs.end(), ManagerUser::UserInfo.Language), langs.end());
    EXPECT_EQ(ManagerUser::CompletedGameCount(), 1)
        << "repeated and unknown names count once or not";
    Score* s = ManagerUser::ScoreLevel(1, "Memory");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->counter, INT32_MAX) << "a count at its ceiling stays there";
    EXPECT_TRUE(fs::exists(Aside())) << "the odd file is kept";
}

TEST_F(DamagedSaveTest, OnlyARegularFileOfASaveSizeIsRead) {
    struct Row {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Row rows[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a huge file", [](const std::string& p) { Write(p, std::string(3 << 20, '\0')); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove_all(Saves());
        fs::create_directories(Saves());
        r.make(SaveFile());
        Restart();  // must neither block nor read without end
        EXPECT_TRUE(ManagerUser::READY);
        EXPECT_TRUE(fs::exists(fs::symlink_status(Aside()))) << "kept aside, not replaced";
        EXPECT_TRUE(Parse(Read(SaveFile())).has_value()) << "a new profile is saved";
    }
}

TEST_F(DamagedSaveTest, UnfinishedSavesOfAKilledRunAreRemovedAtStart) {
    Write(SaveFile(), Serialize(Played()));
    const std::string stale = (fs::path(Saves()) / ".UserInfoWheelix.binary.Ab12Cd").string();
    const std::string other = (fs::path(Saves()) / "keep-me.txt").string();
    Write(stale, "half a save");
    Write(other, "not ours");
    Restart();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(ManagerUser::UserInfo.Language, "fr");
}

}  // namespace
}  // namespace profiletest
