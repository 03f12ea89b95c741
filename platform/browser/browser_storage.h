#pragma once
// The profile in the browser's storage. The page mounts IndexedDB over the data folder before
// the program starts (page/prelude.js) and flushes it after every file written there; this is
// where the flush reports back, in the program's log. A failed flush leaves the profile in
// memory as it was, and the next save tries again.
namespace wx {

class BrowserStorage {
public:
    // Flushes now (the page is being hidden or closed).
    static void Flush();
    static long flushes();
    static long failures();
};

}  // namespace wx
