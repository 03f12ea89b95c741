#pragma once
// A runtime per test with a loopback server beside it, and frames stepped until a download ends.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/http/web_request.h"
#include "tests/http/loopback_http_server.h"
#include "tests/support/test_runtime.h"

namespace wxtest {

class WebTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // A proxy set in the environment must not carry the loopback requests away.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        ASSERT_TRUE(server.listening());
    }
    // Frames until `pred` holds; the clock limit only keeps a broken test from hanging.
    bool StepUntilReal(const std::function<bool()>& pred, double wallSeconds = 20) {
        auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(wallSeconds));
        while (!pred() && std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    bool StepUntilDone(const wx::WebRequestPtr& r) {
        return StepUntilReal([&] { return r->done(); });
    }
    LoopbackHttpServer server;
};

}  // namespace wxtest
