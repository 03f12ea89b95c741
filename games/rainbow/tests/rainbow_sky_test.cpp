// The sky as a child sees it, in pixels: grey from the very first frame, turning blue a step
// with each hit, the sun fading in on its square without an edge around it, the rainbow once
// the sky is won, and a cloud that puffs away where it drifted.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/manager_user.h"
#include "games/rainbow/cloud.h"
#include "games/rainbow/controller.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/support/test_runtime.h"

namespace games {
void RegisterRainbow();
}

namespace {

class RainbowSkyTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Random::InitState(5);
        wx::Resources::SetRoots(
            {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR});
        wx::PlayerPrefs::DeleteAll();
        games::RegisterRainbow();
        wx::SceneManager::LoadSceneNow("Rainbow");
        c = wx::FindObject("Rainbow")->GetComponent<Rainbow::Controller>();
    }
    void TearDown() override {
        wx::PlayerPrefs::DeleteAll();
        RenderTest::TearDown();
        ManagerUser::ResetForTests();
    }
    // Clouds drift over any pixel in time: these stay out of sight, above the view.
    void CloudsAway() {
        for (Rainbow::Cloud* cl : Rainbow::Cloud::all) cl->transform().SetPosition({30, 30});
    }
    // A world point's pixel on the screen (origin top left).
    uint32_t PixelOf(wx::Vec2 world) {
        wx::Vec2 s = wx::Camera::main()->WorldToScreenPoint(world);
        return PixelAt(static_cast<int>(s.x), wx::Screen::height() - 1 - static_cast<int>(s.y));
    }
    static std::string Hex(uint32_t px) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%06x", px);
        return buf;
    }
    Rainbow::Controller* c = nullptr;
};

constexpr uint32_t kGrey = 0xcfd2d8, kBlue = 0xdff3ff;
const wx::Vec2 kSun{3.6f, 2.9f};       // the sun's middle
const wx::Vec2 kRainbowTop{0, -0.6f};  // the rainbow's outer band, over the launcher

// The first frame is drawn before the controller's first step: it must already be the grey
// sky of a new play, not the won one.
TEST_F(RainbowSkyTest, TheFirstFrameIsGreyWithNoSunAndNoRainbowAndTheWonSkyHasBoth) {
    CloudsAway();
    Render();
    EXPECT_EQ(Hex(PixelOf(kSun)), Hex(kGrey));
    EXPECT_EQ(Hex(PixelOf(kRainbowTop)), Hex(kGrey));
    for (int i = 0; i < c->hitsToWin; ++i) c->Hit();
    ASSERT_TRUE(StepUntil([&] { return c->gameFinished; }, 240));
    Render();
    EXPECT_EQ(Hex(PixelOf(kSun)), "ffcf33") << "the sun's yellow";
    EXPECT_EQ(Hex(PixelOf(kRainbowTop)), "f06543") << "the rainbow's red band";
    EXPECT_EQ(Hex(PixelOf({-5, 1})), Hex(kBlue));
}

// Away from the sun the sky is the camera's clear colour, mixed from the two skies; on the
// sun's square the skies are drawn as layers. The two must meet without an edge at every step
// of the fade, and start grey and end blue.
TEST_F(RainbowSkyTest, TheSkyMeetsTheSunsSquareWithoutAnEdgeAtEveryStep) {
    Steps(2);
    CloudsAway();
    // Just inside and just outside the square's bottom corners, where its own sky is plain.
    const float half = 1.4f, in = 0.04f, out = 0.04f;
    const wx::Vec2 corners[][2] = {
        {{kSun.x - half + in, kSun.y - half + in}, {kSun.x - half - out, kSun.y - half + in}},
        {{kSun.x + half - in, kSun.y - half + in}, {kSun.x + half + out, kSun.y - half + in}},
        {{kSun.x - half + in, kSun.y - half + in}, {kSun.x - half + in, kSun.y - half - out}},
    };
    uint32_t first = 0, last = 0;
    for (int hits = 0; hits <= c->hitsToWin; ++hits) {
        if (hits > 0) c->Hit();
        // Through the sky fade, frame by frame, and once it has settled.
        const int every = hits % 3 == 1 ? 1 : 24;
        for (int frame = every; frame <= 24; frame += every) {
            Steps(every);
            Render();
            for (const auto& pair : corners)
                EXPECT_EQ(Hex(PixelOf(pair[0])), Hex(PixelOf(pair[1])))
                    << "after " << hits << " hits, frame " << frame << " of the fade";
        }
        const uint32_t sky = PixelOf({-5, 1});
        if (hits == 0) first = sky;
        last = sky;
    }
    EXPECT_EQ(Hex(first), Hex(kGrey));
    EXPECT_EQ(Hex(last), Hex(kBlue));
}

// The drifting cloud's picture is cut close to its outline while the burst's frames keep a
// wider one: the burst must start on the very outline the child aimed at.
TEST_F(RainbowSkyTest, ABurstCloudPuffsAwayOnTheOutlineItDriftedWith) {
    Rainbow::Cloud* cloud = Rainbow::Cloud::all.front();
    for (Rainbow::Cloud* cl : Rainbow::Cloud::all) {
        cl->minSpeed = cl->maxSpeed = 0;
        cl->randomMovementMax = 0;
    }
    Step();
    CloudsAway();
    const wx::Vec2 at{-2, 1};
    cloud->transform().SetPosition(at);
    cloud->child->transform().localPosition = {0, 0};
    // The outline's pixels met scanning down and up the cloud's middle, and across it.
    auto edges = [&] {
        Render();
        wx::Vec2 s = wx::Camera::main()->WorldToScreenPoint(at);
        const int cx = static_cast<int>(s.x), cy = wx::Screen::height() - 1 - static_cast<int>(s.y);
        auto dark = [&](int x, int y) { return ((PixelAt(x, y) >> 16) & 0xFF) < 0x80; };
        int top = cy - 150, bottom = cy + 150, left = cx - 250, right = cx + 250;
        while (top < cy && !dark(cx, top)) ++top;
        while (bottom > cy && !dark(cx, bottom)) --bottom;
        const int row = cy - 20;  // above the eyes
        while (left < cx && !dark(left, row)) ++left;
        while (right > cx && !dark(right, row)) --right;
        return std::array<int, 4>{top, bottom, left, right};
    };
    const std::array<int, 4> grey = edges();
    EXPECT_GT(grey[1] - grey[0], 60) << "no cloud found where it was put";
    cloud->Clear();
    Step();
    const std::array<int, 4> white = edges();
    EXPECT_EQ(Hex(PixelOf(at)), "ffffff") << "the burst's first frame is the cloud in white";
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(white[i], grey[i], 1) << "edge " << i << " (top, bottom, left, right)";
}

}  // namespace
