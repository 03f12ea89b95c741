#pragma once
// The program as a whole: quitting, the device language, opening addresses outside.
#include <functional>
#include <string>

#include "platform/event.h"

namespace wx {

class Application {
public:
    static void Quit();
    static bool quitRequested() { return quit_; }
    static bool isQuitting() { return quitting_; }
    // Raised once when the program begins to quit, before the objects hear OnApplicationQuit.
    static Event<> quitting;
    // The frame loop's side: deliver the quit to everyone (once).
    static void DeliverQuit();

    // The device language as a lower-case ISO 639 code ("es", "ca", "ko"), from LC_ALL,
    // LC_MESSAGES, LANG or LANGUAGE; "en" when none is set or it is "C"/"POSIX".
    static std::string systemLanguage();
    // The full locale name it came from ("ca_ES.UTF-8"), empty when none.
    static std::string systemLocale();
    // Overrides the environment (the --lang flag and tests).
    static void SetSystemLocale(const std::string& locale);

    // Opens an http or https address, or a file:// address of an HTML page inside the
    // program's resource folders, with the desktop's opener; anything else is refused. The
    // address is passed as one argument, never through a shell. Returns once the opener has
    // started: true when it did (what it then shows is the desktop's business).
    static bool OpenURL(const std::string& url);
    // Tests: record instead of opening.
    static void SetUrlOpenerForTests(std::function<void(const std::string&)> fn);

    static std::string version();

    static void ResetForTests();

private:
    static inline bool quit_ = false;
    static inline bool quitting_ = false;
};

}  // namespace wx
