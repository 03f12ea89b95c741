#include "platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/world.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser/browser_page.h"
#endif

extern char** environ;

namespace wx {

Event<> Application::quitting;

namespace {
// Optional, so an override with an empty string still hides the environment; systemLanguage then
// answers "en".
std::optional<std::string> gLocale;
std::function<void(const std::string&)> gOpener;
}  // namespace

void Application::Quit() {
    quit_ = true;
}

void Application::DeliverQuit() {
    if (quitting_) return;
    // Set before the handlers run, so a handler that calls DeliverQuit again returns at once.
    quitting_ = true;
    quitting.Invoke();
    World::BroadcastQuit();
}

std::string Application::systemLocale() {
    if (gLocale) return *gLocale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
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
    // Only the leading letters count: "pt_BR.UTF-8" gives "pt", and "C.UTF-8" gives "c", which
    // becomes "en".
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

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    std::string head = s.substr(0, std::char_traits<char>::length(prefix));
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == prefix;
}

// A file address is opened only for a page the program ships: an HTML file inside one of its
// resource folders. Anything else on the disk (a script, a desktop entry, a document of the
// user's) could make the opener run or show what the program has no business opening.
bool IsShippedPage(const std::string& url) {
    namespace fs = std::filesystem;
    const std::string path = url.substr(std::char_traits<char>::length("file://"));
    if (path.empty() || path[0] != '/' || path.find('%') != std::string::npos) return false;
    std::error_code ec;
    const fs::path page = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(page, ec) || page.extension() != ".html") return false;
    for (const std::string& root : Resources::roots()) {
        const fs::path r = fs::canonical(root, ec);
        if (ec) continue;
        auto [rootEnd, pageAt] = std::mismatch(r.begin(), r.end(), page.begin(), page.end());
        if (rootEnd == r.end()) return true;
    }
    return false;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    bool ok = StartsWith(url, "http://") || StartsWith(url, "https://") ||
              (StartsWith(url, "file://") && IsShippedPage(url));
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) ok = false;  // no spaces or controls
    if (!ok) {
        Debug::LogWarning(
            "OpenURL refused (only http and https addresses, or a page the program ships): " + url);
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
    // An opener may take seconds (a browser starting) or stay until the page is closed: the
    // frame goes on, and a thread of its own waits for it so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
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
