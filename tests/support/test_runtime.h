#pragma once
// Test support: a clean runtime per test, frames stepped at a fixed rate, and an offscreen
// renderer for the tests that look at pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

namespace wxtest {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // One frame of `dt` seconds (input fed beforehand stays for this frame only).
    void Step(double dt = 1.0 / 60.0) {
        wx::Engine::Step(dt);
        wx::Input::BeginFrame();
    }
    void Steps(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // Frames until `pred` holds or `maxFrames` pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step(dt);
        }
        return pred();
    }
    // This test's own folder; the data and cache folders are inside it.
    std::filesystem::path dataDir_;
};

// An offscreen renderer of the reference size, for pixel tests.
class RenderTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        wx::GraphicsConfig cfg;
        cfg.headless = true;
        graphics = std::make_unique<wx::Graphics>();
        ASSERT_TRUE(graphics->Init(cfg));
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        graphics.reset();
    }
    void Render() { wx::Engine::Render(*graphics); }
    // The colour at a screen pixel (origin top left, as in a screenshot), as 0xRRGGBB.
    uint32_t PixelAt(int x, int y);
    std::unique_ptr<wx::Graphics> graphics;
};

}  // namespace wxtest
