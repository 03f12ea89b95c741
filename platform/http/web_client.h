#pragma once
// The one curl multi handle that carries every WebRequest. The frame loop polls it once per
// frame (Engine::Step); a poll only moves what the sockets have ready and never waits.
#include <cstddef>

namespace wx {

class WebRequest;

class WebClient {
public:
    // Moves every running transfer along and finishes those that ended.
    static void Poll();
    // Ends every running transfer as aborted (tests, shutting down).
    static void AbortAll();
    static size_t runningCount();

private:
    friend class WebRequest;
    static bool Add(WebRequest* r);
    static void Remove(WebRequest* r);
};

}  // namespace wx
