// Both progress bars: the animated fill's length and landing, clamping, and a new fill taking
// over from a running one.
#include "menus/progress_bar.h"

#include <gtest/gtest.h>

#include "menus/progress_bar_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "tests/wallet/wallet_fixture.h"

namespace wallettest {
namespace {

// Drives either bar through the same questions.
struct WorldBar {
    ProgressBar* bar;
    void Set(float f) { bar->SetAmount(f); }
    void Instant(float f) { bar->SetAmountInstant(f); }
    float Amount() const { return bar->amount(); }
    // The flag is the bar's own, true from the start of a fill until the step that lands on the
    // target.
    bool Running() const { return bar->routineRunning; }
};
// Has the same method names as WorldBar, which is what lets one test body compile for both.
struct UIBar {
    ProgressBarUI* bar;
    void Set(float f) { bar->SetAmount(f); }
    void Instant(float f) { bar->SetAmountInstant(f); }
    float Amount() const { return bar->amount(); }
    bool Running() const { return bar->routineRunning; }
};

// Runs each typed test once per bar kind. The bar is built here and brought to rest, so a test
// begins at 0 with no fill under way.
template <class Bar>
class ProgressBarTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        MakeCamera();
        // The choice is made at compile time because the two Create functions take different
        // arguments and return different types; the branch for the other bar would not compile.
        if constexpr (std::is_same_v<Bar, WorldBar>) {
            bar.bar = ProgressBar::Create("Bar", nullptr, {4, 0.5f}, wx::Color(0.3f, 0.7f, 0.3f));
        } else {
            wx::GameObject* canvas = wx::GameObject::Create("Canvas");
            canvas->AddComponent<wx::Canvas>();
            bar.bar = ProgressBarUI::Create("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {400, 50},
                                            wx::Color(0.3f, 0.7f, 0.3f));
        }
        // Both start empty (the UI bar through a fill to 0 of its own).
        Steps(30);
        // The 30 steps above outlast a fill of 26 frames, so even the UI bar's opening fill is
        // over.
        ASSERT_EQ(bar.Amount(), 0.0f);
        ASSERT_FALSE(bar.Running());
    }
    Bar bar;
};

using Bars = ::testing::Types<WorldBar, UIBar>;
TYPED_TEST_SUITE(ProgressBarTest, Bars);

TYPED_TEST(ProgressBarTest, AFillTakesTwentySixFramesAndLandsExactlyOnItsTarget) {
    const float target = 0.7f;
    this->bar.Set(target);
    float last = this->bar.Amount();
    // Frames 1 to 25 must lie strictly between the start and the target; frame 26, stepped after
    // the loop, is the one that lands.
    for (int frame = 1; frame <= 25; ++frame) {
        this->Step();
        SCOPED_TRACE(frame);
        EXPECT_TRUE(this->bar.Running());
        EXPECT_GT(this->bar.Amount(), last) << "it grows every frame";
        EXPECT_LT(this->bar.Amount(), target);
        last = this->bar.Amount();
    }
    this->Step();
    EXPECT_FALSE(this->bar.Running());
    // Compared exactly: the last frame has to give the target itself, not a sum of steps that
    // comes close to it.
    EXPECT_EQ(this->bar.Amount(), target);
}

TYPED_TEST(ProgressBarTest, AmountsAreHeldBetweenEmptyAndFull) {
    this->bar.Set(1.5f);
    this->Steps(30);
    EXPECT_EQ(this->bar.Amount(), 1.0f);
    this->bar.Set(-1);
    this->Steps(30);
    EXPECT_EQ(this->bar.Amount(), 0.0f);
    // The instant setter clamps as well, and its result is readable without a step.
    this->bar.Instant(3);
    EXPECT_EQ(this->bar.Amount(), 1.0f);
    this->bar.Instant(-0.5f);
    EXPECT_EQ(this->bar.Amount(), 0.0f);
}

TYPED_TEST(ProgressBarTest, ANewFillTakesOverFromWhereTheRunningOneIs) {
    this->bar.Set(1);
    // Half of the 26 frames. The window from 0.3 to 0.7 leaves room for a fill that isn't
    // perfectly even.
    this->Steps(13);
    float partial = this->bar.Amount();
    ASSERT_GT(partial, 0.3f);
    ASSERT_LT(partial, 0.7f);
    this->bar.Set(0.2f);
    // No step has run since the new target was set, so the amount must still be the one the first
    // fill had reached.
    EXPECT_FLOAT_EQ(this->bar.Amount(), partial) << "no jump back to where the first began";
    float last = partial;
    for (int i = 0; i < 26; ++i) {
        this->Step();
        EXPECT_LE(this->bar.Amount(), last + 1e-6f);
        last = this->bar.Amount();
    }
    EXPECT_EQ(this->bar.Amount(), 0.2f);
    EXPECT_FALSE(this->bar.Running());
}

TYPED_TEST(ProgressBarTest, AHiddenBarStillShowsTheRightAmountWhenShownAgain) {
    this->bar.Set(1);
    this->Steps(5);
    this->bar.bar->gameObject()->SetActive(false);
    // Set while the object is inactive. One step after it is shown again the amount is already 0.4
    // and nothing runs, so the value was taken over directly; a fill would still have 25 frames to
    // go.
    this->bar.Set(0.4f);
    this->bar.bar->gameObject()->SetActive(true);
    this->Step();
    EXPECT_FLOAT_EQ(this->bar.Amount(), 0.4f);
    EXPECT_FALSE(this->bar.Running());
}

// A bar the scene left part full: the world bar starts empty at once, the UI bar glides to
// empty from where it was.
TEST_F(WalletTest, AtTheStartTheWorldBarIsEmptyAtOnceAndTheUIBarGlidesToEmpty) {
    MakeCamera();
    ProgressBar* world = ProgressBar::Create("Bar", nullptr, {4, 0.5f}, wx::Color(1, 0, 0));
    // Set before the first step, so both bars go into their first frame at 0.8.
    world->SetAmountInstant(0.8f);
    wx::GameObject* canvas = wx::GameObject::Create("Canvas");
    canvas->AddComponent<wx::Canvas>();
    ProgressBarUI* ui =
        ProgressBarUI::Create("BarUI", canvas, {0.5f, 0.5f}, {0, 0}, {400, 50}, {1, 0, 0});
    ui->SetAmountInstant(0.8f);
    Step();
    EXPECT_EQ(world->amount(), 0.0f);
    float last = ui->amount();
    EXPECT_GT(last, 0.7f) << "the first frame of the glide";
    EXPECT_TRUE(ui->routineRunning);
    int frames = 1;
    // The limit of 40 ends the loop if the glide never finishes.
    while (ui->routineRunning && frames < 40) {
        Step();
        ++frames;
        EXPECT_LT(ui->amount(), last) << frames;
        // The step that ends the glide lands on 0, so the amount has to be above 0 only while it
        // still runs.
        if (ui->routineRunning) {
            EXPECT_GT(ui->amount(), 0.0f) << frames;
        }
        last = ui->amount();
    }
    EXPECT_EQ(ui->amount(), 0.0f);
    // The count starts at 1 for the step taken before the loop.
    EXPECT_NEAR(frames, 26, 1) << "over its fill time";
}

TEST_F(WalletTest, OnlyTheWorldBarLogsItsAmounts) {
    MakeCamera();
    ProgressBar* world = ProgressBar::Create("Bar", nullptr, {4, 0.5f}, wx::Color(1, 0, 0));
    wx::GameObject* canvas = wx::GameObject::Create("Canvas");
    canvas->AddComponent<wx::Canvas>();
    ProgressBarUI* ui =
        ProgressBarUI::Create("BarUI", canvas, {0.5f, 0.5f}, {0, 0}, {400, 50}, {1, 0, 0});
    Step();
    // Capturing starts after the first step, which keeps anything logged at start-up out of the
    // comparison.
    wx::LogCapture log;
    // The line shows the amount as requested, 1.5, and not the 1 it is clamped to.
    world->SetAmount(1.5f);
    world->SetAmount(0.25f);
    ui->SetAmount(0.5f);
    // The whole list is compared, so a line from the UI bar's call would make the test fail.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"ProgressBar SetAmount: 1.5",
                                                     "ProgressBar SetAmount: 0.25"}));
}

}  // namespace
}  // namespace wallettest
