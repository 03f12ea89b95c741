// A fresh start keeps the old profile as a dated copy first, then the program is as on its first
// run; the copy reads back equal with the project's independent reader of the format.
#include "core/fresh_start.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/manager_money.h"
#include "core/manager_user.h"
#include "core/nrbf/reader.h"
#include "core/nrbf/user_format.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/storage.h"
#include "tests/nrbf/graph_json.h"
#include "tests/support/test_runtime.h"

namespace {

namespace fs = std::filesystem;

class FreshStartTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Application::SetSystemLocale("ru_RU.UTF-8");
        ManagerUser::DataLoad();
        User& u = ManagerUser::UserInfo;
        u.Language = "ko";
        u.Money = 42;
        u.gamesCompleted = {"Maze", "Memory", "Tracing"};
        u.Scores = {{"Maze", 1, 3}, {"Memory", 1, 1}, {"Tracing", 1, 7}};
        u.FirstTime = false;
        ASSERT_TRUE(ManagerUser::DataSave());
        ManagerMoney::Money = 42;
        wx::PlayerPrefs::SetInt("MenuIntroPlayed", 1);
        wx::PlayerPrefs::SetInt("FinalGameCompleted", 1);
    }
    void TearDown() override {
        ManagerUser::ResetForTests();
        wx::Storage::InjectFault(wx::Storage::Fault::None);
        RuntimeTest::TearDown();
    }
    static std::vector<uint8_t> Bytes(const std::string& path) { return nrbf_test::ReadFile(path); }
    static std::vector<std::string> Copies() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(ManagerUser::SaveFolder()))
            if (e.path().filename().string().find(".before-fresh-start-") != std::string::npos)
                out.push_back(e.path().string());
        return out;
    }
};

TEST_F(FreshStartTest, TheOldProfileIsKeptAsADatedCopyAndTheNewOneIsAFirstRun) {
    const std::vector<uint8_t> before = Bytes(ManagerUser::SavePath());
    auto oldGraph = nrbf::Read(before);
    ASSERT_TRUE(oldGraph.ok()) << oldGraph.error();

    const std::string copy = FreshStart::Run();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(Copies(), std::vector<std::string>{copy});
    EXPECT_NE(copy.find(FreshStart::Stamp().substr(0, 10)), std::string::npos) << "dated";

    // Byte for byte, and the same graph to a reader that knows nothing of the profile's shape.
    const std::vector<uint8_t> kept = Bytes(copy);
    EXPECT_EQ(kept, before);
    auto keptGraph = nrbf::Read(kept);
    ASSERT_TRUE(keptGraph.ok()) << keptGraph.error();
    EXPECT_EQ(nrbf_test::ToJson(keptGraph.value()), nrbf_test::ToJson(oldGraph.value()));
    auto keptUser = nrbf::ParseUser(kept);
    ASSERT_TRUE(keptUser.ok());
    EXPECT_EQ(keptUser.value().gamesCompleted,
              (std::vector<std::string>{"Maze", "Memory", "Tracing"}));

    // As on the first run: a new profile on disk, the language from the device, no coins, the
    // first-run flags gone.
    User fresh;
    fresh.Language = "ru";
    EXPECT_EQ(ManagerUser::UserInfo.gamesCompleted, std::vector<std::string>{});
    EXPECT_TRUE(ManagerUser::UserInfo.Scores.empty());
    EXPECT_EQ(ManagerUser::UserInfo.Language, "ru");
    EXPECT_EQ(ManagerMoney::Money, 0);
    EXPECT_FALSE(wx::PlayerPrefs::HasKey("MenuIntroPlayed"));
    EXPECT_FALSE(wx::PlayerPrefs::HasKey("FinalGameCompleted"));
    auto onDisk = nrbf::ParseUser(Bytes(ManagerUser::SavePath()));
    ASSERT_TRUE(onDisk.ok());
    EXPECT_TRUE(onDisk.value().gamesCompleted.empty());

    // A second fresh start the same second keeps a second copy, never over the first.
    const std::string second = FreshStart::Run();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, copy);
    EXPECT_EQ(Bytes(copy), before);
}

TEST_F(FreshStartTest, NothingIsErasedWhenTheCopyCannotBeMade) {
    const std::vector<uint8_t> before = Bytes(ManagerUser::SavePath());
    wx::Storage::InjectFault(wx::Storage::Fault::MidWrite);
    EXPECT_TRUE(FreshStart::Run().empty());
    EXPECT_EQ(Bytes(ManagerUser::SavePath()), before);
    EXPECT_EQ(ManagerUser::UserInfo.gamesCompleted.size(), 3u);
    EXPECT_TRUE(wx::PlayerPrefs::HasKey("MenuIntroPlayed"));
    EXPECT_TRUE(Copies().empty());
}

}  // namespace
