// Each child's progress is its own: the first child's file stays where and as it always was,
// the others live in folders of their own, and what a hand-made or damaged folder holds is
// never read as a child's nor lost.
#include "core/children.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/fresh_start.h"
#include "core/manager_money.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/parents_settings.h"
#include "core/play_time.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/storage.h"
#include "tests/support/test_runtime.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so two saves can be compared exactly. A file that cannot be
// opened gives an empty string, so an expectation on the result should compare it with known
// content.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs each test against the data folder in dataDir_. The classes under test keep their state in
// statics, so it is reset both before and after a test; otherwise one test's children would show
// up in the next.
class ChildrenTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Reset();
        // A new child takes its language from the device, so the locale is fixed here; the "en"
        // expected of the second child below depends on it.
        wx::Application::SetSystemLocale("en_GB.UTF-8");
    }
    void TearDown() override {
        Reset();
        RuntimeTest::TearDown();
    }
    // As a new start of the program would find the data folder.
    static void Reset() {
        ManagerUser::ResetForTests();
        Children::ResetForTests();
        ParentsSettings::ResetForTests();
        PlayTime::ResetForTests();
        // The sound flag has no reset of its own here, so Mute is called only while the flag is
        // set, to bring the sound back.
        if (ManagerSound::MUTED) ManagerSound::Mute();
    }
    // Forgets what is in memory but leaves files and preferences alone, so whatever a test sees
    // afterwards came from disk. With 0 no child is asked for and the one chosen last is opened.
    // Start must come before DataLoad, because the active child decides which file is read.
    static void Restart(int child = 0) {
        Reset();
        Children::Start(child);
        ManagerUser::DataLoad();
    }
    fs::path Saves() const { return dataDir_ / "data" / "Saves"; }
    static std::vector<int> Numbers() {
        std::vector<int> out;
        for (const Children::Child& c : Children::List()) out.push_back(c.number);
        return out;
    }
    // Replaces the whole settings.json with just this section. It must run before Children::Load
    // or Restart to have any effect. The stream is a temporary, so the file is closed and complete
    // by the end of the statement.
    void WriteIndex(const nlohmann::json& section) {
        fs::create_directories(Saves());
        std::ofstream(Saves() / "settings.json") << nlohmann::json{{"children", section}}.dump();
    }
    // Matches part of a line, so the rest of the message may change without breaking a test.
    static bool Logged(const wx::LogCapture& log, const std::string& part) {
        const auto texts = log.texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
};

TEST_F(ChildrenTest, EachChildKeepsItsOwnProgressAndTheFirstChildsFileStaysAsItWas) {
    Restart();
    // A reference to the one shared profile: after Choose or Restart it shows the data of the
    // child then active, not that of the child it was taken for.
    User& u = ManagerUser::UserInfo;
    u.Language = "fr";
    u.Money = 12;
    u.gamesCompleted = {"Memory"};
    u.Scores = {{"Memory", 1, 2}};
    ASSERT_TRUE(ManagerUser::DataSave());
    const fs::path first = Saves() / "UserInfoWheelix.binary";
    const std::string before = Bytes(first);
    // The running money count is held apart from the profile's Money field. Both are set to 12, so
    // the switch has something to clear to 0 for the second child and to bring back for the first.
    ManagerMoney::Money = 12;
    PlayTime::Add(120);

    // Add returns the new child's number but does not make it active; that takes Choose.
    const int second = Children::Add("Leo", 3, 2);
    ASSERT_EQ(second, 2);
    ASSERT_TRUE(Children::Choose(second));
    EXPECT_EQ(ManagerUser::SavePath(), (Saves() / "Child2" / "UserInfoWheelix.binary").string());
    EXPECT_TRUE(u.gamesCompleted.empty());
    EXPECT_EQ(ManagerMoney::Money, 0);
    EXPECT_EQ(u.Language, "en");  // a new child's language is the device's
    EXPECT_EQ(PlayTime::Played(), 0);
    // Set on the profile only. The live flag in ManagerSound is expected to follow at the next
    // choice: off for child 1, on again for child 2.
    u.Muted = true;
    ManagerUser::ScoreLevel(1, "Maze");
    u.gamesCompleted = {"Maze"};
    ASSERT_TRUE(ManagerUser::DataSave());

    ASSERT_TRUE(Children::Choose(1));
    EXPECT_EQ(u.gamesCompleted, std::vector<std::string>{"Memory"});
    EXPECT_EQ(u.Language, "fr");
    EXPECT_EQ(ManagerMoney::Money, 12);
    EXPECT_FALSE(ManagerSound::MUTED);
    EXPECT_EQ(PlayTime::Played(), 120);
    // The file must match byte for byte after a switch away and back, so saving another child's
    // progress may not leak into it.
    EXPECT_EQ(Bytes(first), before);

    // The child chosen last comes first after a restart, and both are still there.
    ASSERT_TRUE(Children::Choose(2));
    EXPECT_TRUE(ManagerSound::MUTED);
    Restart();
    EXPECT_EQ(Children::Active(), 2);
    // The choices ran 2, 1, 2. Each child appears once, at the place of its latest choice, which
    // gives 2, 1.
    EXPECT_EQ(Children::ChoiceOrder(), (std::vector<int>{2, 1}));
    EXPECT_EQ(u.gamesCompleted, std::vector<std::string>{"Maze"});
    ASSERT_NE(Children::Find(2), nullptr);
    EXPECT_EQ(Children::Find(2)->name, "Leo");
    EXPECT_EQ(Children::Find(2)->figure, 3);
    EXPECT_EQ(Children::Find(2)->colour, 2);
    EXPECT_EQ(Bytes(first), before);
}

TEST_F(ChildrenTest, OneTimeFlagsAreEachChildsAndTheFirstChildKeepsTheNamesOfOld) {
    Restart();
    // Child 1 is active, so PrefKey must return the bare name, as the next line checks. For
    // another child the same call gives a different key.
    wx::PlayerPrefs::SetInt(Children::PrefKey("FinalGameCompleted"), 1);
    EXPECT_TRUE(wx::PlayerPrefs::HasKey("FinalGameCompleted"));
    ASSERT_TRUE(Children::Choose(Children::Add("", 0, 0)));
    EXPECT_FALSE(wx::PlayerPrefs::HasKey(Children::PrefKey("FinalGameCompleted")));
    wx::PlayerPrefs::SetInt(Children::PrefKey("FlowTutorial"), 1);
    ASSERT_TRUE(Children::Choose(1));
    EXPECT_TRUE(wx::PlayerPrefs::HasKey(Children::PrefKey("FinalGameCompleted")));
    EXPECT_FALSE(wx::PlayerPrefs::HasKey(Children::PrefKey("FlowTutorial")));
}

TEST_F(ChildrenTest, AFreshStartOfOneChildLeavesTheOthersAsTheyAre) {
    Restart();
    ManagerUser::UserInfo.gamesCompleted = {"Memory"};
    ASSERT_TRUE(ManagerUser::DataSave());
    wx::PlayerPrefs::SetInt(Children::PrefKey("FinalGameCompleted"), 1);
    const std::string first = Bytes(Saves() / "UserInfoWheelix.binary");
    ASSERT_TRUE(Children::Choose(Children::Add("", 0, 0)));
    ManagerUser::UserInfo.gamesCompleted = {"Piano"};
    ASSERT_TRUE(ManagerUser::DataSave());
    wx::PlayerPrefs::SetInt(Children::PrefKey("FinalGameCompleted"), 1);

    // The run acts on the active child, here the second, and a result that is not empty means it
    // went through.
    ASSERT_FALSE(FreshStart::Run().empty());
    EXPECT_TRUE(ManagerUser::UserInfo.gamesCompleted.empty());
    EXPECT_FALSE(wx::PlayerPrefs::HasKey(Children::PrefKey("FinalGameCompleted")));
    // The bare name is the first child's key. PrefKey would ask for the second child's here, which
    // has just been cleared.
    EXPECT_TRUE(wx::PlayerPrefs::HasKey("FinalGameCompleted"));
    EXPECT_EQ(Bytes(Saves() / "UserInfoWheelix.binary"), first);
}

TEST_F(ChildrenTest, TheCommandLineChildIsMadeWhenMissingAndSixIsTheMost) {
    // The data folder is empty, so child 4 is made on demand, without 2 and 3. Child 1 is listed
    // although nothing was saved for it.
    Restart(4);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 4}));
    EXPECT_TRUE(fs::exists(Saves() / "Child4" / "UserInfoWheelix.binary"));
    EXPECT_FALSE(fs::exists(Saves() / "UserInfoWheelix.binary"));
    // Four additions fill the free numbers 2, 3, 5 and 6. With six children there, the next Add
    // returns 0 instead of a number.
    for (int i = 0; i < 4; ++i) EXPECT_GT(Children::Add("", 0, 0), 0);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Children::Add("Seven", 0, 0), 0);
}

TEST_F(ChildrenTest, AnIndexThatMakesNoSenseKeepsOnlyWhatDoes) {
    struct Case {
        const char* what;
        nlohmann::json section;
        std::vector<int> numbers;
        int last;
    };
    const nlohmann::json ok = {{"number", 2}};
    // In the long case 0 and 7 lie outside 1 to 6, "3" is text, figure 9 and colour -1 are out of
    // range and 5 is no object. Such an entry is dropped whole, not repaired, which leaves child 2
    // beside child 1. A "last" that names no listed child falls back to 1.
    const Case cases[] = {
        {"no section", nlohmann::json::object(), {1}, 1},
        {"a list that is not one", {{"list", "Child2"}, {"last", 2}}, {1}, 1},
        {"numbers out of range or of the wrong kind",
         {{"list",
           {{{"number", 0}},
            {{"number", 7}},
            {{"number", "3"}},
            {{"number", 3}, {"figure", 9}},
            {{"number", 4}, {"colour", -1}},
            5,
            ok}},
          {"last", 7}},
         {1, 2},
         1},
        {"a child twice", {{"list", {ok, ok}}, {"last", 2}}, {1, 2}, 2},
        {"a path for a number", {{"list", {{{"number", "../../etc"}}}}}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        WriteIndex(c.section);
        Children::Load();
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(Children::Last(), c.last);
    }
}

TEST_F(ChildrenTest, NamesAreCleanedBeforeTheyAreShown) {
    const std::string longName(80, 'a');
    EXPECT_EQ(Children::CleanName("  Mia\n\t "), "Mia");
    EXPECT_EQ(Children::CleanName("Zo\xc3\xab"), "Zo\xc3\xab");
    // The bytes ff and fe never occur in UTF-8 and are dropped. The literal is split because an
    // "e" right after \xfe would be read as another hex digit.
    EXPECT_EQ(Children::CleanName("Zo\xff\xfe"
                                  "e"),
              "Zoe");
    EXPECT_EQ(Children::CleanName(longName).size(), Children::kMaxNameBytes);
    // Cut before a two-byte letter that would not fit whole.
    const std::string cut = Children::CleanName(std::string(47, 'a') + "\xc3\xa9");
    // 47 letters and a two-byte one make 49 bytes. Keeping half of the last letter would leave
    // invalid UTF-8.
    EXPECT_EQ(cut, std::string(47, 'a'));
}

TEST_F(ChildrenTest, FoldersNobodyMadeAreLeftAsTheyAreAndNeverPlayed) {
    const fs::path outside = dataDir_ / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(Saves() / "Holiday");
    // The name has the right form and a file lies inside, but the index does not list it, so it
    // may not become child 3.
    fs::create_directories(Saves() / "Child3");
    std::ofstream(Saves() / "Child3" / "UserInfoWheelix.binary") << "by hand";
    // This one is listed in the index and even named as the last child, yet a link could lead
    // writes out of the data folder, so it is refused.
    fs::create_directory_symlink(outside, Saves() / "Child2");
    WriteIndex({{"list", {{{"number", 2}, {"name", "Linked"}}}}, {"last", 2}});

    // The capture must exist before Restart, since the messages come while the program starts.
    wx::LogCapture log;
    Restart();
    EXPECT_TRUE(Logged(log, "the folder Saves/Holiday is no child's"));
    EXPECT_TRUE(Logged(log, "the folder Saves/Child3 is no child's"));
    EXPECT_TRUE(Logged(log, "Saves/Child2 it is a link"));
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_EQ(Children::Active(), 1);
    EXPECT_FALSE(Children::Choose(3));
    // Start makes a missing child, as with 4 above, but not where a link already takes its
    // folder's place.
    EXPECT_FALSE(Children::Start(2));
    EXPECT_EQ(ManagerUser::SavePath(), (Saves() / "UserInfoWheelix.binary").string());
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(Bytes(Saves() / "Child3" / "UserInfoWheelix.binary"), "by hand");
}

TEST_F(ChildrenTest, ADamagedChildsProfileIsKeptAsideAndAFreshOneStarts) {
    // The last child is 1, so Restart opens that one and the damaged file is first met by Choose.
    WriteIndex({{"list", {{{"number", 2}}}}, {"last", 1}});
    fs::create_directories(Saves() / "Child2");
    std::ofstream(Saves() / "Child2" / "UserInfoWheelix.binary") << "not a profile";
    Restart();
    ASSERT_TRUE(Children::Choose(2));
    EXPECT_TRUE(ManagerUser::UserInfo.gamesCompleted.empty());
    EXPECT_EQ(Bytes(Saves() / "Child2" / "UserInfoWheelix.binary.unreadable-1"), "not a profile");
    // The broken bytes were moved to the new name, and a profile was written anew under the usual
    // one.
    EXPECT_TRUE(fs::exists(Saves() / "Child2" / "UserInfoWheelix.binary"));
}

TEST_F(ChildrenTest, ARemovedChildsProgressIsKeptAsideAndANewChildStartsFresh) {
    Restart(2);
    ManagerUser::UserInfo.gamesCompleted = {"Piano"};
    ASSERT_TRUE(ManagerUser::DataSave());
    const std::string saved = Bytes(Saves() / "Child2" / "UserInfoWheelix.binary");

    EXPECT_FALSE(Children::Remove(1));
    // Child 2 is active at this point, so removing it must also hand play back to child 1, who can
    // never be removed.
    ASSERT_TRUE(Children::Remove(2));
    EXPECT_EQ(Children::Active(), 1);
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_FALSE(fs::exists(Saves() / "Child2"));
    // The ending after "removed-" is not fixed here, so the folder is found by its prefix, and
    // exactly one must exist.
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(Saves()))
        if (e.path().filename().string().starts_with("Child2.removed-")) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside[0] / "UserInfoWheelix.binary"), saved);

    // Number 2 is free again and is given out anew. Had the old folder stayed in place, the new
    // child would have inherited its progress.
    ASSERT_EQ(Children::Add("Again", 1, 1), 2);
    ASSERT_TRUE(Children::Choose(2));
    EXPECT_TRUE(ManagerUser::UserInfo.gamesCompleted.empty());
}

}  // namespace
