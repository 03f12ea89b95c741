#include "platform/browser/browser_storage.h"

#include <emscripten.h>

#include <string>

#include "platform/log.h"

namespace {

long g_flushes = 0, g_failures = 0;

// clang-format off
EM_JS(void, PageFlush, (), {
    if (Module.wheelixFlush) Module.wheelixFlush();
});
// clang-format on

}  // namespace

// Called by the page when a flush ended.
extern "C" EMSCRIPTEN_KEEPALIVE void wheelix_storage_flushed(int ok, const char* why) {
    if (ok) {
        ++g_flushes;
        wx::Debug::LogDebug("Storage: saved to the browser's storage");
    } else {
        ++g_failures;
        wx::Debug::LogError(std::string("Storage: the browser's storage refused the save (") +
                            (why ? why : "no reason given") +
                            "); the profile is kept in memory and saved again next time");
    }
}

namespace wx {

void BrowserStorage::Flush() {
    PageFlush();
}

long BrowserStorage::flushes() {
    return g_flushes;
}

long BrowserStorage::failures() {
    return g_failures;
}

}  // namespace wx
