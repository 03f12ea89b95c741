// What a parent sets, as the settings file gives it back: checked values, applied volumes, and
// the day's play-time count that starts again on the next day.
#include "core/parents_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/level.h"
#include "core/manager_sound.h"
#include "core/play_time.h"
#include "platform/log.h"
#include "platform/settings_file.h"
#include "platform/storage.h"
#include "tests/support/test_runtime.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test writes a settings file, loads it through ParentsSettings::Load, then checks the static
// settings, sound levels and play-time count, or parses the file again to see what was saved.
// Those statics outlive a test, so they are reset both before and after it.
class ParentsSettingsTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ParentsSettings::ResetForTests();
        PlayTime::ResetForTests();
        // An ofstream creates no directories, so without this WriteFile would quietly write
        // nothing.
        fs::create_directories(fs::path(wx::SettingsFile::DefaultPath()).parent_path());
    }
    void TearDown() override {
        ParentsSettings::ResetForTests();
        PlayTime::ResetForTests();
        // Loading and SetVolume change these global levels; left at 0.25, say, they would carry
        // over into later tests.
        for (int t : {ManagerSound::TYPE_BACKGROUND, ManagerSound::TYPE_EFFECT,
                      ManagerSound::TYPE_NARRATION})
            ManagerSound::SetLevel(t, 1);
        RuntimeTest::TearDown();
    }
    static void WriteFile(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before a Load that follows.
        std::ofstream(wx::SettingsFile::DefaultPath(), std::ios::binary) << text;
    }
    static json OnDisk() {
        return json::parse(*wx::Storage::ReadFile(wx::SettingsFile::DefaultPath()));
    }
};

TEST_F(ParentsSettingsTest, BadValuesGiveTheirDefaultsWithALogLineAndGoodOnesAreApplied) {
    struct Case {
        const char* what;
        std::string file;
        int music, voice, limit;
        bool lock;
        int logLines;
    };
    // One log line is expected per rejected value: 500 and -3 give two, the three wrong kinds give
    // three. A file refused as a whole gives one, and a "parents" that is no object gives none.
    // The huge case pads with kMaxBytes spaces, so the text around them takes it over the limit
    // and its music of 10 must not be applied.
    const Case cases[] = {
        {"good",
         R"({"parents": {"music": 30, "voice": 50, "limit_minutes": 45, "child_lock": true}})", 30,
         50, 45, true, 0},
        {"volume 500, limit -3", R"({"parents": {"music": 500, "voice": 40, "limit_minutes": -3}})",
         100, 40, 0, false, 2},
        {"a limit not offered", R"({"parents": {"limit_minutes": 20}})", 100, 100, 0, false, 1},
        {"wrong kinds", R"({"parents": {"music": "loud", "child_lock": "yes", "voice": null}})",
         100, 100, 0, false, 3},
        {"a section that is not one", R"({"parents": 7})", 100, 100, 0, false, 0},
        {"huge",
         "{\"parents\": {\"music\": 10}, \"pad\": \"" +
             std::string(wx::SettingsFile::kMaxBytes, ' ') + "\"}",
         100, 100, 0, false, 1},
        {"not JSON", "{\"parents\": {\"music\": 1", 100, 100, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.file);
        // Made anew for each case and before Load, so it counts only that case's lines.
        wx::LogCapture log;
        // There is no reset between cases: Load itself must put back defaults, or the child lock
        // of the first case would still be on in the second.
        ParentsSettings::Load();
        EXPECT_EQ(ParentsSettings::music, c.music);
        EXPECT_EQ(ParentsSettings::voice, c.voice);
        EXPECT_EQ(ParentsSettings::limitMinutes, c.limit);
        EXPECT_EQ(ParentsSettings::childLock, c.lock);
        EXPECT_EQ(static_cast<int>(log.lines().size()), c.logLines);
        EXPECT_FLOAT_EQ(ManagerSound::LEVEL_BACKGROUND, c.music / 100.0f);
        EXPECT_FLOAT_EQ(ManagerSound::LEVEL_NARRATIONS, c.voice / 100.0f);
        for (auto& e :
             fs::directory_iterator(fs::path(wx::SettingsFile::DefaultPath()).parent_path()))
            fs::remove(e.path());
    }
}

TEST_F(ParentsSettingsTest, ChangesAreWrittenBesideWhatOthersKeepInTheFile) {
    WriteFile(R"({"window": {"fullscreen": true}, "parents": {"someday": 1}})");
    ParentsSettings::Load();
    ParentsSettings::SetVolume(ManagerSound::TYPE_EFFECT, 25);
    ParentsSettings::SetLimit(30);
    ParentsSettings::SetLimit(31);  // not offered: ignored
    ParentsSettings::SetChildLock(true);
    // No save is called here; the setters must have written the file themselves.
    json disk = OnDisk();
    EXPECT_EQ(disk["window"]["fullscreen"], true);
    EXPECT_EQ(disk["parents"]["someday"], 1);
    EXPECT_EQ(disk["parents"]["effects"], 25);
    EXPECT_EQ(disk["parents"]["limit_minutes"], 30);
    EXPECT_EQ(disk["parents"]["child_lock"], true);
    EXPECT_FLOAT_EQ(ManagerSound::LEVEL_EFFECTS, 0.25f);
}

TEST_F(ParentsSettingsTest, ThePlayTimeCountStartsAgainOnTheNextDayAndIgnoresNonsense) {
    std::string day = "2027-01-03";
    // The lambda holds `day` by reference, so assigning to it later moves the calendar on.
    PlayTime::Today = [&] { return day; };
    WriteFile(
        R"({"parents": {"limit_minutes": 15}, "play_time": {"date": "2027-01-03", "seconds": 899.5}})");
    ParentsSettings::Load();
    EXPECT_DOUBLE_EQ(PlayTime::Played(), 899.5);
    EXPECT_FALSE(PlayTime::Exhausted());
    // 899.5 + 0.5 is exactly 15 * 60 = 900, so reaching the limit already counts as exhausted.
    PlayTime::Add(0.5);
    EXPECT_TRUE(PlayTime::Exhausted());
    ASSERT_TRUE(PlayTime::Save());
    EXPECT_EQ(OnDisk()["play_time"]["seconds"], 900.0);
    day = "2027-01-04";
    EXPECT_EQ(PlayTime::Played(), 0) << "a new day";
    EXPECT_FALSE(PlayTime::Exhausted());

    for (const char* bad : {R"({"play_time": {"date": "2027-01-04", "seconds": -50}})",
                            R"({"play_time": {"date": "2027-01-04", "seconds": 1e12}})",
                            R"({"play_time": {"date": 20270104, "seconds": 60}})"}) {
        SCOPED_TRACE(bad);
        PlayTime::ResetForTests();
        PlayTime::Today = [&] { return day; };
        WriteFile(bad);
        ParentsSettings::Load();
        // The range accepts a bad count being dropped or bounded; 60 leaves room for the last case
        // to keep its seconds.
        EXPECT_GE(PlayTime::Played(), 0);
        EXPECT_LE(PlayTime::Played(), 60);
    }
}

// A game that stands in for any: it plays until ended.
class Playing : public Level {};

TEST_F(ParentsSettingsTest, OnlyTimeInAGameCountsAndTheLimitEndsTheGameAsAPlayEnds) {
    // A fixed date keeps a run that crosses midnight from restarting the count.
    PlayTime::Today = [] { return std::string("2027-01-03"); };
    ParentsSettings::Load();
    ParentsSettings::SetLimit(15);
    auto* clock = wx::GameObject::Create("Clock")->AddComponent<PlayTime>();
    clock->restDelay = 1000;  // no rest screen in this runtime
    Steps(120);
    EXPECT_EQ(PlayTime::Played(), 0) << "menus do not count";
    int ended = 0;
    // Starts true so that the later check can pass only if the callback saw a play without
    // victory.
    bool won = true;
    int id = Level::OnEnd.Add([&](Level* l) {
        ++ended;
        won = l->victory;
    });
    auto* level = wx::GameObject::Create("Game")->AddComponent<Playing>();
    Step();
    Steps(60);
    EXPECT_NEAR(PlayTime::Played(), 1.0, 0.05);
    // About 1 second is already counted, so adding 898.5 leaves about half a second, or 30 steps
    // at 60 a second: the first 20 stay under the limit and the next 20 cross it.
    PlayTime::Add(15 * 60 - 1.5);
    Steps(20);
    EXPECT_EQ(ended, 0);
    Steps(20);
    EXPECT_EQ(ended, 1) << "the limit ends the play once";
    EXPECT_FALSE(won);
    EXPECT_TRUE(level->gameFinished);
    Steps(60);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(OnDisk()["play_time"]["seconds"].get<double>(), 900, 0.05)
        << "the count is written when the play ends";
    // The callback refers to locals of this test, so it must not stay registered after they are
    // gone.
    Level::OnEnd.Remove(id);
}

}  // namespace
