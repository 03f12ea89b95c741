#include "platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/log.h"
#include "platform/world.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser/browser_page.h"
#endif

extern char** environ;

namespace wx {

Event<> Application::quitting;

namespace {
std::optional<std::string> gLocale;
std::function<void(const std::string&)> gOpener;
}  // namespace

void Application::Quit() {
    quit_ = true;
}

void Application::DeliverQuit() {
    if (quitting_) return;
    quitting_ = true;
    quitting.Invoke();
    World::BroadcastQuit();
}

std::string Application::systemLocale() {
    if (gLocale) return *gLocale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

void Application::SetSystemLocale(const std::string& locale) {
    gLocale = locale;
}

std::string Application::systemLanguage() {
    std::string loc = systemLocale();
    // LANGUAGE may list several ("ca:es"); the first one counts.
    loc = loc.substr(0, loc.find(':'));
    std::string code;
    for (char c : loc) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

void Application::SetUrlOpenerForTests(std::function<void(const std::string&)> fn) {
    gOpener = std::move(fn);
}

bool Application::OpenURL(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool ok = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) ok = false;  // no spaces or controls
    if (!ok) {
        Debug::LogWarning("OpenURL refused (only http and https addresses): " + url);
        return false;
    }
    if (gOpener) {
        gOpener(url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    return BrowserPage::OpenInNewTab(url);
#endif
    const char* opener = std::getenv("WHEELIX_URL_OPENER");
    std::string prog = (opener && *opener) ? opener : "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("OpenURL: cannot start " + prog);
        return false;
    }
    // The opener returns at once; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Application::version() {
    return "0.1.0";
}

void Application::ResetForTests() {
    quit_ = false;
    quitting_ = false;
    gLocale.reset();
    gOpener = nullptr;
}

}  // namespace wx
