// The profile in the browser's storage. The page mounts IndexedDB over the data folder before
// the program starts and flushes it after every file written there (page/prelude.js); this is
// where a flush reports back, in the program's log. A failed flush leaves the profile in
// memory as it was, and the next save flushes everything again.
#include <emscripten.h>

#include <string>

#include "platform/log.h"

extern "C" EMSCRIPTEN_KEEPALIVE void wheelix_storage_flushed(int ok, const char* why) {
    if (ok) {
        wx::Debug::LogDebug("Storage: saved to the browser's storage");
        return;
    }
    wx::Debug::LogError(std::string("Storage: the browser's storage refused the save (") +
                        (why && *why ? why : "no reason given") +
                        "); the profile is kept in memory and saved again next time");
}
