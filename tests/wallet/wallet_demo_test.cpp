// The demo screen builds, runs and draws its bars as they should look. With WALLET_SHOTS set to
// a folder it also leaves screenshots there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/wallet.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/test_runtime.h"

namespace scenes {
// Declared by hand, so the name and namespace must match the definition or the test won't link.
void RegisterWalletDemo();
}

namespace {

class WalletDemoTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        wx::Resources::SetRoots({std::string(WHEELIX_SOURCE_DIR) + "/assets"});
        // The instance is static and outlives a test, so it is cleared before the scene builds its
        // own wallet, and again in TearDown.
        Wallet::instance = nullptr;
        scenes::RegisterWalletDemo();
    }
    void TearDown() override {
        Wallet::instance = nullptr;
        RenderTest::TearDown();
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("WALLET_SHOTS");
        // An unset variable and an empty one both mean no screenshots.
        if (dir && *dir) graphics->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    uint32_t PixelAtWorld(wx::Vec2 world) {
        wx::Vec2 s = wx::Camera::main()->WorldToScreenPoint(world);
        // Screen points count y up from the bottom, pixel rows count down from the top. With a
        // picture 750 high, y = 100 is read from row 650.
        return PixelAt(static_cast<int>(s.x), 750 - static_cast<int>(s.y));
    }
};

TEST_F(WalletDemoTest, TheScreenRunsWithoutComplaintAndTheBarsShowTheirAmounts) {
    wx::LogCapture log;
    wx::SceneManager::LoadSceneNow("WalletDemo");
    Steps(2);
    // Both checks stop the test on failure, as the code after them needs the wallet.
    ASSERT_TRUE(Wallet::instance);
    ASSERT_NE(Wallet::instance->starsPS(), nullptr);
    for (const auto& line : log.lines()) EXPECT_LT(line.level, wx::LogLevel::Warning) << line.text;

    bool coinFlew = false;
    for (int i = 0; i < 3 * 60; ++i) {
        Step();
        // Looked up again on every frame, because a coin destroys itself after its flight and a
        // kept pointer would dangle.
        if (wx::GameObject* coin = wx::FindObject("Coin"))
            coinFlew |= coin->transform().localPosition.y > -1;
        if (i == 36 || i == 72 || i == 100 || i == 150) {
            Render();
            Shot("wallet_demo_" + std::to_string(i));
        }
    }
    EXPECT_TRUE(coinFlew);
    Render();
    // Bar 0 is a quarter full: red at its left, the cream track at its right.
    wx::GameObject* bar0 = wx::FindObject("WorldBar0");
    ASSERT_NE(bar0, nullptr);
    wx::Vec2 c = bar0->transform().position();
    EXPECT_EQ(PixelAtWorld({c.x - 1.6f, c.y}), 0xf06543u);
    // A quarter fill ends left of the centre, so a point to the right of it must show the track.
    EXPECT_EQ(PixelAtWorld({c.x + 1.2f, c.y}), 0xfff8ecu);
    wx::GameObject* bar2 = wx::FindObject("WorldBar2");
    wx::Vec2 c2 = bar2->transform().position();
    EXPECT_EQ(PixelAtWorld({c2.x + 1.6f, c2.y}), 0x5cc060u) << "a full bar is green to its end";
    for (const auto& line : log.lines()) EXPECT_LT(line.level, wx::LogLevel::Warning) << line.text;
}

}  // namespace
