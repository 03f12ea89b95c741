// One program per data folder: a second start asks the first to come forward only when the
// lock file says the holder answers that signal (to any other program it would be the end), and
// says it is open in the child's language, read from the saved profile without touching it.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "core/manager_user.h"
#include "core/nrbf/user_format.h"
#include "platform/application.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wheelix-single-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        wx::Storage::SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        wx::Application::ResetForTests();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SingleInstanceTest, OnlyAHolderThatSaysItAnswersIsSignalled) {
    // A program that would die of the signal: an older Wheelix, or another process whose number
    // an old lock file still names.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::pause();
        ::_exit(0);
    }
    for (const std::string& says :
         {std::to_string(other) + "\n", std::to_string(other) + " maybe\n",
          std::string("not a number\n"), std::string("")}) {
        std::ofstream(dir_ / ".wheelix.lock") << says;
        EXPECT_FALSE(app::SingleInstance::AskToRaise(dir_.string())) << says;
    }
    int status = 0;
    EXPECT_EQ(::waitpid(other, &status, WNOHANG), 0) << "the other program was not touched";
    ::kill(other, SIGKILL);
    ::waitpid(other, &status, 0);

    // The holder of the lock says it answers, and does.
    std::string why;
    ASSERT_EQ(app::SingleInstance::Acquire(dir_.string(), why), app::SingleInstance::Outcome::First)
        << why;
    EXPECT_FALSE(app::SingleInstance::TakeRaiseRequest());
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        std::string w;
        const bool locked = app::SingleInstance::Acquire(dir_.string(), w) ==
                            app::SingleInstance::Outcome::AlreadyRunning;
        ::_exit(locked && app::SingleInstance::AskToRaise(dir_.string()) ? 0 : 1);
    }
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second start could ask";
    for (int i = 0; i < 200 && !app::SingleInstance::TakeRaiseRequest(); ++i) ::usleep(1000);
    // Taken once: the next frame has nothing to do.
    EXPECT_FALSE(app::SingleInstance::TakeRaiseRequest());
}

TEST_F(SingleInstanceTest, ItSaysItIsOpenInTheChildsLanguage) {
    wx::Application::SetSystemLocale("it_IT.UTF-8");
    EXPECT_EQ(app::SingleInstance::ChildLanguage(), "it") << "no profile yet: the device's";
    User u;
    u.Language = "ko";
    auto bytes = nrbf::SerializeUser(u);
    fs::create_directories(fs::path(ManagerUser::SavePath()).parent_path());
    std::ofstream(ManagerUser::SavePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const auto before = fs::last_write_time(ManagerUser::SavePath());
    EXPECT_EQ(app::SingleInstance::ChildLanguage(), "ko");
    EXPECT_EQ(fs::last_write_time(ManagerUser::SavePath()), before);
    EXPECT_EQ(app::SingleInstance::AlreadyOpenText("ko"), "Wheelix가 이미 열려 있어요.");
    EXPECT_EQ(app::SingleInstance::AlreadyOpenText("la"), "Wheelix ya está abierto.");
    EXPECT_EQ(app::SingleInstance::AlreadyOpenText("xx"), "Wheelix is already open.");
}

}  // namespace
