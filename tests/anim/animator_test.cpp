/*
 * Runs an Animator through picture and keyframe states in steps of known length and checks the
 * picture, the state and the time reached. States are added first; the first step then starts the
 * default state at time zero, so later steps count from there. Pictures arrive at a SpriteRenderer
 * or an Image on the same object and are read back by name.
 */
#include "platform/anim/animator.h"

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"
#include "tests/support/blank_frames.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

using wxtest::BlankFrames;

class AnimatorTest : public wxtest::RuntimeTest {
protected:
    GameObject* go = nullptr;
    SpriteRenderer* sr = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        RuntimeTest::SetUp();
        go = GameObject::Create("hand");
        sr = go->AddComponent<SpriteRenderer>();
        animator = go->AddComponent<Animator>();
    }
    // A dash stands for no picture, so a frame that shows nothing fails the comparison instead of
    // reading a null sprite.
    std::string Shown() const { return sr->sprite ? sr->sprite->name : "-"; }
};

TEST_F(AnimatorTest, TwelveFramesPerSecondChangeEveryFifthFrameAt60AndLoop) {
    animator->AddFrameState("Idle", BlankFrames("idle", 3), 12, true);
    std::vector<std::string> seen;
    // A picture lasts 1/12 s, or 5 frames of 1/60 s, and three make a loop of 15. The 31st step is
    // 30 frames in: (30 / 5) % 3 = 0, the first picture again.
    for (int i = 0; i < 31; ++i) {
        Step();
        seen.push_back(Shown());
    }
    // Frame 1 shows the first picture (Start plays the default state); each lasts 5 frames.
    std::vector<std::string> expected;
    for (int i = 0; i < 31; ++i) expected.push_back("idle" + std::to_string((i / 5) % 3));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(animator->normalizedTime(), 30 / 15.0, 1e-3) << "loops keep counting";
}

TEST_F(AnimatorTest, OneShotStatesHoldTheirLastFrameOrGoOnToTheirNextState) {
    animator->AddFrameState("Idle", BlankFrames("idle", 2), 10, true);
    animator->AddFrameState("Click", BlankFrames("click", 3), 10, false).next = "Idle";
    animator->AddFrameState("Hold", BlankFrames("hold", 2), 10, false);
    Step(0.1);
    animator->Play("Click");
    EXPECT_EQ(Shown(), "click0") << "Play shows the state's first picture at once";
    Steps(2, 0.1);
    EXPECT_EQ(Shown(), "click2");
    Step(0.15);  // 0.35 s into a 0.3 s state: into Idle, 0.05 s in
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(Shown(), "idle0");
    Step(0.05);
    EXPECT_EQ(Shown(), "idle1");

    animator->Play("Hold");
    Steps(10, 0.1);
    EXPECT_EQ(Shown(), "hold1");
    // The time runs on past the end of the 0.2 s state while its last picture stays.
    EXPECT_TRUE(animator->stateEnded());
    EXPECT_GT(animator->normalizedTime(), 1);
    animator->Play("Hold");  // ended: asking again starts it over
    EXPECT_EQ(Shown(), "hold0");
    Step(0.1);
    animator->Play("Hold");  // running: asking again changes nothing
    // Now 0.15 s in; had Play restarted the state, 0.05 s would show hold0.
    Step(0.05);
    EXPECT_EQ(Shown(), "hold1");
    animator->Play("Hold", 0, 0);  // an explicit time always restarts
    EXPECT_EQ(Shown(), "hold0");
    // The last argument is a share of the state: half of Idle's 0.2 s is 0.1 s, where idle1
    // begins.
    animator->Play("Idle", -1, 0.5f);  // from the middle
    EXPECT_EQ(Shown(), "idle1");

    LogCapture log;
    animator->Play("Nope");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AnimatorTest, FramesGoToAUIImageAndUnscaledTimeRunsDuringAPause) {
    GameObject* ui = GameObject::Create("button");
    auto* img = ui->AddComponent<Image>();
    auto* a = ui->AddComponent<Animator>();
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->speed = 2;
    a->AddFrameState("Pulse", BlankFrames("pulse", 4), 10, true);
    Time::setTimeScale(0);
    Step(0.1);
    EXPECT_EQ(img->sprite->name, "pulse0");
    Step(0.1);  // real time at double speed: two frames on
    EXPECT_EQ(img->sprite->name, "pulse2");
    Time::setTimeScale(1);
}

TEST_F(AnimatorTest, KeyframeStatesFireTheirEvents) {
    auto clip = std::make_shared<AnimationClip>("Grab");
    clip->SetCurve("", AnimProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 0.5f, 1.5f));
    int grabbed = 0;
    clip->AddEvent(0.25f, "Grabbed", [&] { ++grabbed; });
    clip->wrapMode = WrapMode::Loop;
    animator->AddState("Grab", clip);
    // The first step shows time 0, so 60 of the 61 move the 0.5 s clip on.
    Steps(61);  // a second of play: two passes
    EXPECT_EQ(grabbed, 2);
    // The clip has wrapped back to scale 1; one frame changes it by about 0.017, which the
    // tolerance covers.
    EXPECT_NEAR(go->transform().localScale.x, 1.0f, 0.02f);
}

}  // namespace
