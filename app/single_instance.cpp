#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "core/manager_user.h"
#include "core/nrbf/user_format.h"
#include "platform/application.h"
#include "platform/storage.h"

namespace app {

namespace {

// What the lock file says of its holder: its process number and that it answers the signal.
// A holder that does not say so would be ended by it, not raised.
constexpr const char* kAnswers = "raise-on-SIGUSR1";

volatile std::sig_atomic_t gRaiseAsked = 0;

extern "C" void OnRaiseSignal(int) {
    gRaiseAsked = 1;
}

std::string LockPath(const std::string& folder) {
    return (std::filesystem::path(folder) / ".wheelix.lock").string();
}

}  // namespace

SingleInstance::Outcome SingleInstance::Acquire(const std::string& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string lock = LockPath(folder);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot open " + lock;
        return Outcome::Unlocked;  // a folder we cannot lock is still played; saving reports
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        why = "another Wheelix is already playing with the data folder " + folder;
        return Outcome::AlreadyRunning;
    }
    struct sigaction sa {};
    sa.sa_handler = OnRaiseSignal;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGUSR1, &sa, nullptr);
    const std::string says = std::to_string(::getpid()) + " " + kAnswers + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, says.data(), says.size(), 0) < 0)
        why = "cannot write " + lock;  // the lock holds all the same; a second start only says so
    return Outcome::First;             // fd stays open for the life of the process
}

bool SingleInstance::AskToRaise(const std::string& folder) {
    std::ifstream in(LockPath(folder));
    long pid = 0;
    std::string answers;
    if (!(in >> pid >> answers) || answers != kAnswers || pid <= 1 || pid == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

bool SingleInstance::TakeRaiseRequest() {
    if (!gRaiseAsked) return false;
    gRaiseAsked = 0;
    return true;
}

std::string SingleInstance::AlreadyOpenText(const std::string& language) {
    static const std::pair<const char*, const char*> kTexts[] = {
        {"es", "Wheelix ya está abierto."},    {"en", "Wheelix is already open."},
        {"de", "Wheelix ist schon offen."},    {"fr", "Wheelix est déjà ouvert."},
        {"pt", "O Wheelix já está aberto."},   {"la", "Wheelix ya está abierto."},
        {"ru", "Wheelix уже открыт."},         {"it", "Wheelix è già aperto."},
        {"ko", "Wheelix가 이미 열려 있어요."},
    };
    for (const auto& [code, text] : kTexts)
        if (language == code) return text;
    return kTexts[1].second;
}

std::string SingleInstance::ChildLanguage() {
    if (auto bytes = wx::Storage::ReadFile(ManagerUser::SavePath())) {
        auto user = nrbf::ParseUser(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        if (user) return user.value().Language;
    }
    return wx::Application::systemLanguage();
}

}  // namespace app
