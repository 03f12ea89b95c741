// The full-screen fades: the rise, the real-time hold and the fall frame by frame, the
// callbacks' order, which overlay each option drives and whether it stays shown afterwards.
#include "menus/fade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/manager_palette.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

namespace {

// At this step a rise of 0.5 s takes 4 frames and a hold of 0.25 s takes 2, which is where the
// frame numbers expected below come from.
constexpr double kDt = 0.125;  // exact in binary, so frame counts are exact too
const wx::Color kClearRed{1, 0, 0, 0};
const wx::Color kRed{1, 0, 0, 1};

// Compares each channel within 1e-5, because a colour reached through a fade can differ from the
// literal in its last float bits.
bool Near(wx::Color a, wx::Color b) {
    auto close = [](float x, float y) { return std::fabs(x - y) < 1e-5f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

class FadeTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The flag belongs to the type and outlives a single test, so it is put back before a new
        // Fade is created.
        Singleton<Fade>::Quitting(false);
        // The scope stays open to the end of SetUp, so both overlays exist and are assigned to the
        // Fade before it closes.
        wx::BuildScope scope;
        wx::GameObject* root = wx::GameObject::Create("Fade");
        root->AddComponent<wx::Canvas>();
        fade = root->AddComponent<Fade>();
        standard = Overlay("Standard", root, false);
        additive = Overlay("Additive", root, true);
        fade->imageStandard = standard;
        fade->imageAdditive = additive;
    }
    void TearDown() override {
        // One test halves the time scale. It is global, so it is restored here even when that test
        // fails early.
        wx::Time::setTimeScale(1);
        RuntimeTest::TearDown();
    }
    // Both kinds come back as a plain wx::Image, so the tests can read colour and enabled state
    // without caring which blending the overlay uses.
    static wx::Image* Overlay(const char* name, wx::GameObject* root, bool add) {
        wx::GameObject* go = wx::GameObject::Create(name, root);
        go->AddComponent<wx::RectTransform>()->Stretch();
        if (add) return go->AddComponent<AdditiveImage>();
        return go->AddComponent<wx::Image>();
    }
    // Callbacks that write down the frame they ran in.
    Fade::Callback Mark(const char* what) {
        // The frame number is read when the callback runs, not when Mark is called. The text
        // pointer is kept until then, so pass a string literal.
        return [this, what] { events.push_back(std::string(what) + "@" + std::to_string(frame)); };
    }
    // The counter goes up before the step, so a callback run during the first step records 1. A
    // record of 0 means it ran inside the FadeTo call itself.
    void Frame() {
        ++frame;
        Step(kDt);
    }

    Fade* fade = nullptr;
    wx::Image* standard = nullptr;
    wx::Image* additive = nullptr;
    std::vector<std::string> events;
    int frame = 0;
};

// No frame is stepped before these checks, so the overlays must already be hidden once the Fade is
// built.
TEST_F(FadeTest, OverlaysWaitHiddenUntilTheFirstFade) {
    EXPECT_FALSE(standard->enabled());
    EXPECT_FALSE(additive->enabled());
}

TEST_F(FadeTest, RisesHoldsInRealTimeAndFallsAsLongAsItRose) {
    fade->FadeTo(kClearRed, kRed, Fade::Standard, 0.5f, 0.25f, Mark("raise"), Mark("duration"),
                 Mark("end"));
    // The first frame of the fade shows the start colour unchanged.
    std::vector<float> alphas{standard->color.a};
    EXPECT_TRUE(standard->enabled());
    for (int i = 0; i < 10; ++i) {
        Frame();
        alphas.push_back(standard->color.a);
    }
    // Entry i is the alpha after frame i. It climbs 0.125 / 0.5 = 0.25 a frame up to frame 4,
    // holds through frames 5 and 6, and falls back by frame 10.
    const std::vector<float> expected{0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], expected[i]) << i;
    EXPECT_EQ(events, (std::vector<std::string>{"raise@4", "duration@6", "end@10"}));
    // It started from a transparent colour: nothing is left over the screen.
    EXPECT_FALSE(standard->enabled());
    EXPECT_FALSE(additive->enabled());
    EXPECT_EQ(fade->runningRoutines(), 0);
}

TEST_F(FadeTest, SlowedGameTimeStretchesTheWashesButNotTheHold) {
    // At half speed a frame is worth 0.0625 s of game time, so the 0.5 s rise takes 8 frames and
    // the fall another 8. The hold counts real time and still takes 2, giving 8, 10 and 18. Two
    // spare frames follow, in which a repeated callback would show.
    wx::Time::setTimeScale(0.5f);
    fade->FadeTo(kClearRed, kRed, Fade::Standard, 0.5f, 0.25f, Mark("raise"), Mark("duration"),
                 Mark("end"));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"raise@8", "duration@10", "end@18"}));
}

TEST_F(FadeTest, NoRiseKeepsTheStartColourAndStillHoldsOneFrame) {
    wx::Color start{0, 0, 1, 0.5f};
    // With no rise the raise callback runs before FadeTo returns. The zero hold still waits for
    // the next frame, and the zero fall then ends in that same frame, so the target red is not
    // seen at either check.
    fade->FadeTo(start, kRed, Fade::Standard, 0, 0, Mark("raise"), Mark("duration"), Mark("end"));
    EXPECT_EQ(standard->color, start);
    EXPECT_EQ(events, (std::vector<std::string>{"raise@0"}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"raise@0", "duration@1", "end@1"}));
    EXPECT_EQ(standard->color, start);
    // A visible start colour stays on the screen.
    EXPECT_TRUE(standard->enabled());
}

TEST_F(FadeTest, OptionsPickTheOverlayAndTheEndsDecideWhatStaysShown) {
    struct Row {
        const char* what;
        std::function<void(Fade&)> run;
        // The driven flags are checked straight after the call, while staysShown and last describe
        // the driven overlay once its routine has ended.
        bool standardDriven, additiveDriven;
        bool staysShown;
        wx::Color last;
    };
    const wx::Color half{1, 1, 0, 0.5f};
    // Its alpha is above zero, yet the rows ending on it expect the overlay to be hidden: an
    // almost transparent end counts as nothing to show.
    const wx::Color faint{1, 1, 0, 0.04f};
    const std::vector<Row> rows = {
        {"wrong-answer flash", [](Fade& f) { f.FadeTo(kClearRed, kRed, Fade::Standard, 0.05f, 0); },
         true, false, false, kClearRed},
        {"additive", [](Fade& f) { f.FadeTo(kClearRed, kRed, Fade::Additive, 0.25f, 0); }, false,
         true, false, kClearRed},
        {"both", [&](Fade& f) { f.FadeTo(half, kRed, Fade::Both, 0.25f, 0); }, true, true, true,
         half},
        {"to black", [](Fade& f) { f.FadeToBlack(Fade::Standard, 0.25f, 0); }, true, false, false,
         ManagerPalette::TransparentBlack},
        {"to white", [](Fade& f) { f.FadeToWhite(Fade::Additive, 0.25f, 0); }, false, true, false,
         ManagerPalette::TransparentWhite},
        {"half to visible", [&](Fade& f) { f.FadeHalf(kClearRed, half, 0.25f, 0.125f); }, true,
         false, true, half},
        {"half to faint", [&](Fade& f) { f.FadeHalf(kRed, faint, 0.25f, 0.125f); }, true, false,
         false, faint},
        {"back to faint", [&](Fade& f) { f.FadeBack(kRed, faint, 0.25f); }, true, false, false,
         faint},
        {"back to visible", [&](Fade& f) { f.FadeBack(kClearRed, kRed, 0.25f); }, true, false, true,
         kRed},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // This grey is none of the literal end colours in the table, so a row cannot pass on what
        // the row before it left behind.
        standard->color = additive->color = wx::Color{0.3f, 0.3f, 0.3f, 0.3f};
        standard->SetEnabled(false);
        additive->SetEnabled(false);
        r.run(*fade);
        EXPECT_EQ(standard->enabled(), r.standardDriven);
        EXPECT_EQ(additive->enabled(), r.additiveDriven);
        // Twelve frames are 1.5 s, well over the longest row. A routine still running would go on
        // driving the overlays during the next row, so the assertion ends the test there.
        for (int i = 0; i < 12; ++i) Frame();
        ASSERT_EQ(fade->runningRoutines(), 0);
        // When a row drives both overlays, the standard one is used for the final checks.
        wx::Image* driven = r.standardDriven ? standard : additive;
        EXPECT_EQ(driven->enabled(), r.staysShown);
        EXPECT_TRUE(Near(driven->color, r.last));
        if (!r.additiveDriven) {
            EXPECT_FALSE(additive->enabled());
        }
        if (!r.standardDriven) {
            EXPECT_FALSE(standard->enabled());
        }
    }
}

}  // namespace
