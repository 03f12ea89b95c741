// What happens to the save file when it is damaged, foreign or cannot be written.
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/profile/profile_fixture.h"

namespace profiletest {
namespace {

// Level and text must match in the same line, so the right words logged at the wrong level do not
// count.
bool AnyLine(const wx::LogCapture& log, wx::LogLevel level, const std::string& part) {
    for (const auto& l : log.lines())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

// Most fields differ from a new profile, and "pt" also differs from the system languages set here,
// so data leaking out of a rejected file would show.
User Sample() {
    User u;
    u.Language = "pt";
    u.Money = 12;
    u.Scores = {Score("Memory", 1, 2)};
    u.gamesCompleted = {"Memory"};
    return u;
}

TEST_F(ProfileTest, ADamagedOrForeignSaveFileIsKeptAsideAndANewProfileStarts) {
    const std::string valid = Serialize(Sample());
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(rng() & 0xff);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The bytes fail in different ways: nothing at all, a file stopped halfway, one that lacks
    // only its last byte, plain noise, and two fixtures that are read from disk.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut in half", valid.substr(0, valid.size() / 2)},
        {"cut before the end record", valid.substr(0, valid.size() - 1)},
        {"random bytes", noise},
        {"another class", Fixture("list-of-class-bool-int-listint.dat")},
        {"another program's save", Fixture("class-int-bool-classarray.dat")},
    };
    // A new profile takes its language from the system; for this locale the test expects "es", not
    // "ca".
    wx::Application::SetSystemLocale("ca_ES.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this check a lost fixture would pass unnoticed, since the text "<missing>" is
        // itself an unreadable save file.
        ASSERT_NE(c.bytes, "<missing>");
        ManagerUser::ResetForTests();
        // The pointer difference is the case's index, so the cases use folders "0" to "5". In a
        // shared folder the second case would find ".unreadable-1" taken and get another number.
        UseDataFolder(dir + "/" + std::to_string(&c - cases.data()));
        Write(SaveFile(), c.bytes);
        wx::LogCapture log;

        const User& user = ManagerUser::DataLoad();

        User fresh;
        fresh.Language = "es";
        EXPECT_EQ(user, fresh);
        EXPECT_TRUE(ManagerUser::READY);
        // The exact list also proves that writing the new profile left no temporary file.
        EXPECT_EQ(SaveFolderNames(),
                  (std::vector<std::string>{"UserInfoWheelix.binary",
                                            "UserInfoWheelix.binary.unreadable-1"}));
        EXPECT_EQ(Read(SaveFile() + ".unreadable-1"), c.bytes) << "kept byte for byte";
        // DataSave is not called here: the load itself has to put the new profile on disk.
        auto onDisk = Parse(Read(SaveFile()));
        ASSERT_TRUE(onDisk.has_value());
        EXPECT_EQ(*onDisk, fresh);
        EXPECT_TRUE(AnyLine(log, wx::LogLevel::Warning, "kept as " + SaveFile() + ".unreadable-1"));
        EXPECT_TRUE(log.Contains("Final language: es"));
        EXPECT_TRUE(log.Contains("LANGUAGE: es"));
    }
}

TEST_F(ProfileTest, AFileKeptAsideIsNeverOverwritten) {
    // Numbers 1 and 3 are taken beforehand, which leaves a gap. "first" goes to 2, "second" has to
    // skip 3 and goes to 4, and "third" goes to 5.
    Write(SaveFile() + ".unreadable-1", "an older one");
    Write(SaveFile() + ".unreadable-3", "and another");
    for (const char* garbage : {"first", "second", "third"}) {
        // The previous round left a valid new profile at this path; it is overwritten so that the
        // next load fails again.
        Write(SaveFile(), garbage);
        Restart();
    }
    EXPECT_EQ(Read(SaveFile() + ".unreadable-1"), "an older one");
    EXPECT_EQ(Read(SaveFile() + ".unreadable-2"), "first");
    EXPECT_EQ(Read(SaveFile() + ".unreadable-3"), "and another");
    EXPECT_EQ(Read(SaveFile() + ".unreadable-4"), "second");
    EXPECT_EQ(Read(SaveFile() + ".unreadable-5"), "third");
    // Five files kept aside and the current save.
    EXPECT_EQ(SaveFolderNames().size(), 6u);
}

TEST_F(ProfileTest, AFailedSaveIsLoggedAndLeavesTheOldFileAndTheProfileInMemory) {
    enum class How { DiskFullMidWrite, CrashBeforeRename, FolderIsAFile };
    for (How how : {How::DiskFullMidWrite, How::CrashBeforeRename, How::FolderIsAFile}) {
        SCOPED_TRACE(static_cast<int>(how));
        ManagerUser::ResetForTests();
        UseDataFolder(dir + "/" + std::to_string(static_cast<int>(how)));
        Write(SaveFile(), Serialize(Sample()));
        ManagerUser::DataLoad();
        // Read after the load, so the comparison below starts from what is on disk just before the
        // failing save.
        const std::string oldFile = Read(SaveFile());
        // Kept as text because Saves() points elsewhere once the data folder is switched.
        const std::string oldFolder = Saves();

        ManagerUser::UserInfo.Money = 99;
        ManagerUser::UserInfo.gamesCompleted.push_back("Maze");
        // Copied after the edits: a failed save must not roll the profile back to what the file
        // holds.
        const User inMemory = ManagerUser::UserInfo;
        switch (how) {
            case How::DiskFullMidWrite:
                wx::Storage::InjectFault(wx::Storage::Fault::MidWrite);
                break;
            case How::CrashBeforeRename:
                wx::Storage::InjectFault(wx::Storage::Fault::BeforeRename);
                break;
            case How::FolderIsAFile:
                // Write permissions mean nothing to root, so the data folder is made to sit
                // below a regular file instead.
                Write(dir + "/blocker", "x");
                // "blocker" is a regular file, so no folder can be created below it and the save
                // has nowhere to go.
                UseDataFolder(dir + "/blocker/data");
                break;
        }
        wx::LogCapture log;
        EXPECT_FALSE(ManagerUser::DataSave());
        EXPECT_TRUE(AnyLine(log, wx::LogLevel::Error, "the profile could not be saved"));
        EXPECT_EQ(ManagerUser::UserInfo, inMemory);
        // Uses the remembered folder, since in the last case SaveFile() now leads below the
        // blocker.
        EXPECT_EQ(Read(oldFolder + "/UserInfoWheelix.binary"), oldFile);
        UseDataFolder(dir + "/" + std::to_string(static_cast<int>(how)));
        EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{"UserInfoWheelix.binary"}))
            << "no temporary file is left behind";

        // No call clears the injected fault in between, so it must be used up by the one failed
        // save.
        EXPECT_TRUE(ManagerUser::DataSave()) << "the next save goes through";
        EXPECT_EQ(*Parse(Read(SaveFile())), inMemory);
    }
}

TEST_F(ProfileTest, AReadOnlySaveFolderFailsTheSaveAndKeepsTheFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Write(SaveFile(), Serialize(Sample()));
    ManagerUser::DataLoad();
    const std::string oldFile = Read(SaveFile());
    // Read and execute still let the file be opened, but nothing can be created or renamed in the
    // folder. The file itself stays writable, so a save that wrote straight into it would succeed
    // and fail this test.
    fs::permissions(Saves(), fs::perms::owner_read | fs::perms::owner_exec);
    ManagerUser::UserInfo.Money = 1;
    wx::LogCapture log;
    EXPECT_FALSE(ManagerUser::DataSave());
    EXPECT_TRUE(AnyLine(log, wx::LogLevel::Error, "the profile could not be saved"));
    EXPECT_EQ(Read(SaveFile()), oldFile);
    EXPECT_EQ(ManagerUser::UserInfo.Money, 1);
}

TEST_F(ProfileTest, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    if (geteuid() == 0) GTEST_SKIP() << "root can always move the file";
    Write(SaveFile(), "garbage");
    // The garbage can still be read, but moving it needs write permission on the folder, so the
    // load can neither use it nor put it aside.
    fs::permissions(Saves(), fs::perms::owner_read | fs::perms::owner_exec);
    wx::LogCapture log;
    ManagerUser::DataLoad();
    EXPECT_TRUE(ManagerUser::READY) << "the program still starts, with a new profile";
    EXPECT_TRUE(AnyLine(log, wx::LogLevel::Error, "nor moved aside"));
    // With the permission back, the disk no longer stands in the way. The refusal has to come from
    // what the failed load left in memory.
    fs::permissions(Saves(), fs::perms::owner_all);
    EXPECT_FALSE(ManagerUser::DataSave()) << "even once the folder is writable again";
    EXPECT_EQ(Read(SaveFile()), "garbage");
}

TEST_F(ProfileTest, TheGeneratedRussianProfileLoadsAsItsDescriptionSays) {
    const std::string bytes = Fixture("generated-user-ru-two-games.bin");
    ASSERT_NE(bytes, "<missing>");
    Write(SaveFile(), bytes);
    // The JSON describes the same profile independently of the binary reader; its lists sit under
    // "$items". A missing key throws and fails the test.
    const auto j = nlohmann::json::parse(
        Read(std::string(WHEELIX_FIXTURES) + "/nrbf/expected/generated-user-ru-two-games.json"));
    User expected;
    expected.Name = j.at("Name");
    expected.Language = j.at("Language");
    expected.Money = j.at("Money");
    for (const auto& s : j.at("Scores").at("$items"))
        expected.Scores.emplace_back(s.at("level"), s.at("score"), s.at("counter"));
    for (const auto& i : j.at("Items").at("$items")) expected.Items.push_back(i);
    expected.puzzlesAvailable = j.at("puzzlesAvailable");
    expected.FirstTime = j.at("FirstTime");
    expected.Muted = j.at("Muted");
    expected.Advertisment = j.at("Advertisment");
    for (const auto& g : j.at("gamesCompleted").at("$items")) expected.gamesCompleted.push_back(g);

    // Differs from the language in the file, so falling back to the system language would show up
    // as "de".
    wx::Application::SetSystemLocale("de_DE.UTF-8");
    wx::LogCapture log;
    EXPECT_EQ(ManagerUser::DataLoad(), expected);
    // One entry is also checked against fixed values, so the test does not rest on the JSON alone.
    EXPECT_EQ(ManagerUser::UserInfo.Scores[0], Score("Memory", 1, 3));
    EXPECT_TRUE(log.Contains("LANGUAGE: ru"));
    EXPECT_FALSE(log.Contains("Final language: de"));
    EXPECT_EQ(Read(SaveFile()), bytes) << "read, not rewritten";
    EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{"UserInfoWheelix.binary"}));

    // The next win lands in what was read.
    ManagerUser::ScoreLevel(1, "Maze");
    // This counter is the whole expected change. Everything else, gamesCompleted included, must
    // come back from disk as it was loaded.
    expected.Scores[1].counter = 2;
    EXPECT_EQ(*Parse(Read(SaveFile())), expected);
}

}  // namespace
}  // namespace profiletest
