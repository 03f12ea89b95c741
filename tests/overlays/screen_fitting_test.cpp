// Screen fitting: the ratios, the camera presets' blend, and the sprite scalers on screens
// from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"
#include "util/background.h"
#include "util/camera_fixer.h"
#include "util/cover_horizontal.h"
#include "util/fit_width.h"
#include "util/grid_layout_resize.h"
#include "util/keys_positioner.h"
#include "util/ratios.h"

namespace {

using Fitting = wxtest::RuntimeTest;

// The reference screen is 1334 x 750: ratioX is the width over 1334 and ratioY the height over
// 750, so both are 1 there, while Ratio() is the plain aspect, 1334 / 750 = 1.7787.
TEST_F(Fitting, RatiosOfTheReferenceAndOtherScreens) {
    wx::Screen::SetSize(1334, 750);
    Ratios::Initialize();
    EXPECT_FLOAT_EQ(Ratios::ratioX, 1);
    EXPECT_FLOAT_EQ(Ratios::ratioY, 1);
    EXPECT_NEAR(Ratios::Ratio(), 1.7787f, 1e-4f);
    EXPECT_FLOAT_EQ(Ratios::BiggestRatio(), 1);

    // Narrower than the reference: ratioX = 1000 / 1334 = 0.7496 while ratioY stays 1, so the
    // biggest ratio comes from the height. At 2668 wide ratioX is 2 and the width takes over.
    wx::Screen::SetSize(1000, 750);
    Ratios::Initialize();
    EXPECT_NEAR(Ratios::ratioX, 0.7496f, 1e-4f);
    EXPECT_FLOAT_EQ(Ratios::BiggestRatio(), Ratios::ratioY);
    wx::Screen::SetSize(2668, 750);
    Ratios::Initialize();
    EXPECT_FLOAT_EQ(Ratios::BiggestRatio(), 2);

    EXPECT_EQ(Ratios::p1334_750.ToString(), "[MScreen] Height = 750, Width = 1334");
    EXPECT_EQ(Ratios::iOS::iPhone8, Ratios::p1334_750);
    EXPECT_EQ(Ratios::Android::Nexus5, Ratios::MScreen(1920, 1080));
    // Width and height are compared in order, so a portrait screen is not equal to the landscape
    // one with the same two numbers.
    EXPECT_FALSE(Ratios::MScreen(1080, 1920) == Ratios::p1920_1080);

    wx::Screen::SetSize(1334, 1500);
    Ratios::Initialize();
    wx::GameObject* go = wx::GameObject::Create("Panel");
    auto* rt = go->AddComponent<wx::RectTransform>();
    // The starting scale shows that the ratios replace the old scale instead of multiplying it:
    // 1334 x 1500 gives (1, 2), where a product would give (0.5, 2).
    go->transform().localScale = {0.5f, 1};
    Ratios::SetRectTransformScale(rt);
    EXPECT_EQ(go->transform().localScale, wx::Vec2(1, 2));
    // The ratios are static values that outlive this test body, so they are brought back to 1 and
    // 1 before it ends.
    wx::Screen::SetSize(1334, 750);
    Ratios::Initialize();
}

// Presets in order of growing aspect: name, aspect, camera position, orthographic size. The tests
// below refer to them by index, 0 for 4:3 up to 2 for 16:9, so reordering them would change the
// expected indices.
std::vector<CameraValues> Presets() {
    return {{"4:3", 1.33f, {0, 0.5f, -10}, 5.0f},
            {"3:2", 1.5f, {0, 0.25f, -10}, 4.4f},
            {"16:9", 1.78f, {0, 0, -10}, 3.75f}};
}

// Choose picks the nearest and second nearest aspect, and t is how far the screen lies from the
// first toward the second. For 1.6 the distances are 0.27, 0.1 and 0.18, so presets 1 and 2 are
// blended with t = 0.1 / 0.28 = 0.357. For 2.16 the same formula gives 0.38 / -0.28, below zero,
// and t is held at 0 so that the camera stays on the 16:9 preset instead of extrapolating past it.
TEST_F(Fitting, CameraBlendsTheTwoNearestPresetsAndHoldsOutsideThem) {
    struct Row {
        float aspect;
        int closest, second;
        float t;
    };
    const Row rows[] = {
        {1.6f, 1, 2, (1.6f - 1.5f) / (1.78f - 1.5f)},  // between: blended
        {1.78f, 2, 1, 0},                              // on a preset
        {2.16f, 2, 1, 0},                              // wider than all: t < 0 held
        {1.0f, 0, 1, 0},                               // narrower than all
        {1.4f, 0, 1, (1.4f - 1.33f) / (1.5f - 1.33f)},
        {1.415f, 0, 1, 0.5f},  // halfway: the first of equal distances is the nearest
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.aspect);
        const auto presets = Presets();
        auto fit = CameraFixer::Choose(presets, r.aspect);
        EXPECT_EQ(fit.closest, r.closest);
        EXPECT_EQ(fit.secondClosest, r.second);
        EXPECT_NEAR(fit.t, r.t, 1e-4f);
        const CameraValues& b = presets[r.closest];
        const CameraValues& d = presets[r.second];
        // Size and height must be blended by the same t. At 1.6 the size is 4.4 - 0.65 * 0.357 =
        // 4.168.
        EXPECT_NEAR(fit.size, b.size + (d.size - b.size) * r.t, 1e-4f);
        EXPECT_NEAR(fit.position.y, b.position.y + (d.position.y - b.position.y) * r.t, 1e-4f);
    }
    // A literal value, independent of the formula used to fill the table.
    EXPECT_NEAR(CameraFixer::Choose(Presets(), 1.6f).t, 0.357f, 1e-3f);

    // Two presets for the same shape, or only one: the nearest is used as it is.
    auto same = CameraFixer::Choose({{"a", 1.5f, {}, 4}, {"b", 1.5f, {}, 6}}, 1.7f);
    // Equal aspects leave no distance to divide by when t is worked out. The tie goes to the first
    // entry, and the size has to stay exactly 4 rather than mix with 6 or turn into NaN.
    EXPECT_EQ(same.closest, 0);
    EXPECT_EQ(same.secondClosest, 1);
    EXPECT_FLOAT_EQ(same.size, 4);
    auto single = CameraFixer::Choose({{"a", 1.5f, {1, 2, 3}, 4}}, 2.0f);
    EXPECT_EQ(single.closest, 0);
    // With one preset there is no neighbour, so the second index repeats the first.
    EXPECT_EQ(single.secondClosest, 0);
    EXPECT_FLOAT_EQ(single.size, 4);
    EXPECT_FLOAT_EQ(single.position.x, 1);
}

// The choice tested above, applied through the component: creating it is enough to move the camera
// and write the log, with no frame stepped in between.
TEST_F(Fitting, CameraFixerSetsTheCameraWhenCreatedAndSaysWhatItChose) {
    wx::Screen::SetSize(1600, 1000);
    // Capturing starts before the objects are built, because the messages are written while the
    // fixer is being created.
    wx::LogCapture log;
    wx::GameObject* go;
    {
        // The presets are assigned after AddComponent has returned, so the fixer has to wait for
        // the end of this scope before it reads them. The inner braces close the scope ahead of
        // the checks.
        wx::BuildScope scope;
        go = wx::GameObject::Create("Main Camera");
        go->AddComponent<wx::Camera>();
        go->AddComponent<CameraFixer>()->cameraValues = Presets();
    }
    auto* cam = go->GetComponent<wx::Camera>();
    // 1600 / 1000 is 1.6, between 3:2 and 16:9, with t = 0.35714: the size becomes about 4.168 and
    // the height 0.25 * 0.64286, about 0.161.
    EXPECT_NEAR(cam->orthographicSize, 4.4f + (3.75f - 4.4f) * 0.35714f, 1e-3f);
    EXPECT_NEAR(go->transform().localPosition.y, 0.25f * (1 - 0.35714f), 1e-3f);
    EXPECT_TRUE(log.Contains("Aspect ratio: 1.6"));
    EXPECT_TRUE(log.Contains("ClosestIndex: 1"));
    EXPECT_TRUE(log.Contains("SecondClosestIndex: 2"));
    int warnings = 0;
    // rfind with position 0 matches at the start of the text alone, so this counts warnings that
    // begin with either prefix and ignores lines that mention them further on.
    for (const auto& l : log.lines())
        if (l.level == wx::LogLevel::Warning &&
            (l.text.rfind("CameraSize: ", 0) == 0 || l.text.rfind("CameraPosition: (", 0) == 0))
            ++warnings;
    EXPECT_EQ(warnings, 2);
}

// Puts one scaler type at a time on a sprite in front of an orthographic camera, so that the three
// scalers can be measured in the same way.
class Scalers : public wxtest::RuntimeTest {
protected:
    // The scale `Scaler` gives on a `w` x `h` screen: made there, or made on the reference
    // screen and then resized live.
    template <class Scaler>
    wx::Vec2 Fitted(int w, int h, bool live) {
        // Both ways start from the same uneven scale, {2, 1}, so a difference in the result can
        // come from the resize alone.
        wx::GameObject* go = live ? Make<Scaler>(1334, 750, 5, {8, 6}, {2, 1})
                                  : Make<Scaler>(w, h, 5, {8, 6}, {2, 1});
        // In the live case this frame lets the scaler fit the reference screen first, so the later
        // resize has an earlier fit to replace.
        Step();
        if (live) {
            wx::Screen::SetSize(w, h);
            Step();
        }
        // The scale is copied out before the reset, and go is not used after it. The reset also
        // keeps the camera of one call from being present in the next.
        wx::Vec2 s = go->transform().localScale;
        wx::Engine::ResetForTests();
        return s;
    }

    // A camera of size `s` on a `w` x `h` screen and an object showing a sprite of `sprite`
    // world units, with `scaler` added.
    template <class Scaler>
    wx::GameObject* Make(int w, int h, float s, wx::Vec2 sprite, wx::Vec2 scale = {1, 1}) {
        // The size is set before anything is built, because a scaler may fit itself as soon as it
        // is created.
        wx::Screen::SetSize(w, h);
        // The scope lasts until Make returns, by which time the camera size, the sprite size and
        // the scaler are all in place.
        wx::BuildScope scope;
        wx::GameObject* cam = wx::GameObject::Create("Main Camera");
        // The orthographic size is half the height of the view: 5 shows 10 world units from bottom
        // to top, and the width follows from the screen's aspect.
        cam->AddComponent<wx::Camera>()->orthographicSize = s;
        wx::GameObject* go = wx::GameObject::Create("Backdrop");
        go->transform().localScale = scale;
        go->AddComponent<wx::SpriteRenderer>()->size = sprite;
        go->AddComponent<Scaler>();
        return go;
    }
};

TEST_F(Scalers, BackgroundCoversTheViewKeepingItsShape) {
    // The larger of the two needed scales wins: 10 / 8 = 1.25 for the height and 17.8 / 8 = 2.225
    // for the width. Taking the smaller one would leave bars at the sides.
    EXPECT_NEAR(Background::CoverScale(10, 17.8f, {8, 8}), 2.225f, 1e-5f);
    struct Row {
        int w, h;
        wx::Vec2 sprite;
    };
    // The rows cover each deciding side. A 16 x 9 sprite at 1000 x 750 needs 10 / 9 = 1.11 for the
    // height against 0.83 for the width, so height decides; at 1750 x 750 the width needs 1.46 and
    // decides. The 13.34 x 7.5 sprite has the screen's own shape, so both sides fit at 1.33.
    const Row rows[] = {{1780, 1000, {8, 8}},
                        {1000, 750, {16, 9}},
                        {1750, 750, {16, 9}},
                        {1334, 750, {13.34f, 7.5f}},
                        {1000, 750, {4, 12}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        // The uneven starting scale {3, 0.5} must not survive: the result has to be the same on
        // both axes.
        wx::GameObject* go = Make<Background>(r.w, r.h, 5, r.sprite, {3, 0.5f});
        Step();
        wx::Vec2 s = go->transform().localScale;
        EXPECT_FLOAT_EQ(s.x, s.y);
        float viewW = 10.0f * r.w / r.h;
        float coveredW = r.sprite.x * s.x, coveredH = r.sprite.y * s.y;
        EXPECT_GE(coveredW, viewW - 1e-4f);
        EXPECT_GE(coveredH, 10 - 1e-4f);
        // Exactly one side fits; the other overflows (or both fit).
        EXPECT_TRUE(std::fabs(coveredW - viewW) < 1e-3f || std::fabs(coveredH - 10) < 1e-3f);
        wx::Engine::ResetForTests();
    }
    wx::GameObject* go = Make<Background>(1780, 1000, 5, {8, 8});
    Step();
    EXPECT_NEAR(go->transform().localScale.x, 2.225f, 1e-5f);
}

// Initialize is not called again after the second SetSize, so the ratios have to be renewed by the
// resize itself.
TEST_F(Fitting, RatiosFollowAWindowResizedLive) {
    wx::Screen::SetSize(1334, 750);
    Ratios::Initialize();
    wx::Screen::SetSize(667, 1500);
    EXPECT_FLOAT_EQ(Ratios::ratioX, 0.5f);
    EXPECT_FLOAT_EQ(Ratios::ratioY, 2);
}

TEST_F(Fitting, CameraFixerFollowsAWindowResizedLive) {
    wx::Screen::SetSize(1600, 1000);
    wx::GameObject* go;
    {
        wx::BuildScope scope;
        go = wx::GameObject::Create("Main Camera");
        go->AddComponent<wx::Camera>();
        go->AddComponent<CameraFixer>()->cameraValues = Presets();
    }
    // No frame is stepped after SetSize, so the camera must already be refitted when it returns.
    // 800 x 600 is 1.333, just past the 4:3 preset, which gives a size of about 4.988; 2560 x 1080
    // is 2.37, wider than the presets, and holds 3.75.
    for (auto [w, h] : {std::pair{800, 600}, std::pair{2560, 1080}}) {
        wx::Screen::SetSize(w, h);
        auto fit = CameraFixer::Choose(Presets(), static_cast<float>(w) / h);
        EXPECT_FLOAT_EQ(go->GetComponent<wx::Camera>()->orthographicSize, fit.size) << w;
        EXPECT_FLOAT_EQ(go->transform().localPosition.y, fit.position.y) << w;
    }
}

TEST_F(Scalers, AWindowResizedLiveFitsAsIfMadeAtThatSize) {
    // One shape is narrower and the other wider than the reference screen, so the live resize is
    // tried in both directions.
    for (auto [w, h] : {std::pair{800, 600}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        wx::Vec2 a = Fitted<Background>(w, h, true), b = Fitted<Background>(w, h, false);
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        a = Fitted<CoverHorizontal>(w, h, true), b = Fitted<CoverHorizontal>(w, h, false);
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        a = Fitted<FitWidth>(w, h, true), b = Fitted<FitWidth>(w, h, false);
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }
}

TEST_F(Scalers, CoverHorizontalAndFitWidthMatchTheViewsWidth) {
    // The view is 7.5 high and 17.5 wide, so a sprite 10 wide needs an x scale of 1.75. The y
    // scale goes from 4 to 1: CoverHorizontal does not keep the old proportions, unlike FitWidth
    // below.
    wx::GameObject* cover = Make<CoverHorizontal>(1750, 750, 3.75f, {10, 2}, {4, 4});
    Step();
    EXPECT_NEAR(cover->transform().localScale.x, 7.5f * 1750 / 750 / 10, 1e-4f);
    EXPECT_FLOAT_EQ(cover->transform().localScale.y, 1);
    wx::Engine::ResetForTests();
    // Created: it acts at once and keeps the proportions of the scale it had.
    wx::GameObject* fit = Make<FitWidth>(1000, 750, 3.75f, {5, 1}, {2, 3});
    // The view is 10 wide and the sprite 5, so x becomes 2. The old scale was 2 to 3, so y becomes
    // 2 * 1.5 = 3.
    float s = 7.5f * 1000 / 750 / 5;
    EXPECT_NEAR(fit->transform().localScale.x, s, 1e-4f);
    EXPECT_NEAR(fit->transform().localScale.y, s * 1.5f, 1e-4f);
}

TEST_F(Fitting, GridCellsFollowTheWidthAndTheContainerHoldsEveryChild) {
    wx::GameObject* canvas = wx::GameObject::Create("Canvas");
    canvas->AddComponent<wx::Canvas>();
    wx::GameObject* go;
    GridLayoutResize* resize;
    {
        wx::BuildScope scope;
        go = wx::GameObject::Create("Grid", canvas);
        go->AddComponent<wx::RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {600, 100});
        auto* grid = go->AddComponent<wx::GridLayoutGroup>();
        grid->spacing = {10, 20};
        for (int i = 0; i < 7; ++i)
            wx::GameObject::Create("Cell", go)->AddComponent<wx::RectTransform>();
        resize = go->AddComponent<GridLayoutResize>();
        resize->cols = 3;
        resize->rows = 2;
        // With resizeWidthChildren set, this size serves as a shape, 2 to 1. The width comes from
        // the container, 600 / 3 - 10 = 190, and the height follows as 95.
        resize->cellSize = {100, 50};
        resize->resizeWidthChildren = true;
        resize->vertical = true;
    }
    Step();
    auto* grid = go->GetComponent<wx::GridLayoutGroup>();
    EXPECT_FLOAT_EQ(grid->cellSize.x, 190);
    EXPECT_FLOAT_EQ(grid->cellSize.y, 95);
    EXPECT_TRUE(resize->finished);
    // The container's size is checked one frame after the cells, once they have their new size.
    // Its height is 115 * 7 / 3 = 268.3: not rounded up to three rows (345), and not held to the
    // two rows set above (230).
    Step();
    // Partial rows count: 7 children in 3 columns.
    EXPECT_NEAR(go->GetComponent<wx::RectTransform>()->size().y, (95 + 20) * 7 / 3.0f, 1e-3f);
    EXPECT_NEAR(go->GetComponent<wx::RectTransform>()->size().x, 600, 1e-3f);
}

TEST_F(Fitting, GridCellsFollowAWindowResizedLive) {
    wx::Screen::SetSize(1334, 750);
    wx::GameObject* canvas = wx::GameObject::Create("Canvas");
    auto* c = canvas->AddComponent<wx::Canvas>();
    wx::GameObject* go;
    {
        wx::BuildScope scope;
        go = wx::GameObject::Create("Grid", canvas);
        // Stretching ties the grid's width to the canvas, which is how a change of the screen
        // reaches the cells.
        go->AddComponent<wx::RectTransform>()->Stretch();
        go->AddComponent<wx::GridLayoutGroup>()->spacing = {10, 20};
        auto* resize = go->AddComponent<GridLayoutResize>();
        resize->cols = 3;
        resize->cellSize = {100, 50};
    }
    Step();
    wx::Screen::SetSize(800, 600);
    auto* grid = go->GetComponent<wx::GridLayoutGroup>();
    // The expected width is taken from the canvas rather than from the screen's 800 pixels, so it
    // holds whatever scale the canvas uses. Again no frame is stepped after the resize.
    EXPECT_NEAR(grid->cellSize.x, c->rect().width / 3 - 10, 1e-3f);
    EXPECT_NEAR(grid->cellSize.y, grid->cellSize.x / 2, 1e-3f);
}

TEST_F(Fitting, KeysAreLinedUpFromTheFirstEveryFrame) {
    auto* pos = wx::GameObject::Create("Keys")->AddComponent<KeysPositioner>();
    pos->spacing = 1.5f;
    for (int i = 0; i < 4; ++i) {
        wx::GameObject* k = wx::GameObject::Create("Key");
        // The keys start at x = 2, 12, 22 and 32 with different heights. The first one sets the
        // origin, so they end at 2, 3.5, 5 and 6.5 with their heights unchanged.
        k->transform().localPosition = {10.0f * i + 2, static_cast<float>(i)};
        pos->keys.push_back(k);
    }
    Step();
    // A key displaced after the first layout has to return to x = 5, which shows that the spacing
    // is applied again on later frames.
    pos->keys[2]->transform().localPosition.x = 99;
    Step();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(pos->keys[i]->transform().localPosition.x, 2 + 1.5f * i);
        EXPECT_FLOAT_EQ(pos->keys[i]->transform().localPosition.y, static_cast<float>(i));
    }
}

}  // namespace
