/*
 * Awaits tweens inside routines that components run, and checks the values they leave on their
 * targets. A routine goes on to its next line only when the awaited tween has ended, so plain
 * flags set between the awaits show how far it got. Tests fill in a component's target after
 * adding it and before the first step, because Start reads it then. The easing curves are also
 * checked on their own, without a routine.
 */
#include "platform/anim/tween.h"

#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Runs a scripted sequence of tweens on its own object.
class Choreography : public Component {
public:
    GameObject* target = nullptr;
    bool done = false;
    void Start() override { StartRoutine(Run()); }
    // The four tweens run one after another and take 0.5 + 0.25 + 0.25 + 0.5 = 1.5 s, about 90
    // frames; the limit of 200 steps in the test leaves ample room.
    Routine Run() {
        co_await MoveTo(target, {4, 2}, 0.5f, Ease::OutBack);
        co_await ScaleTo(target, {2, 2}, 0.25f);
        co_await RotateTo(target, 270, 0.25f, Ease::Linear);
        co_await FadeTo(target, 0, 0.5f);
        done = true;
    }
};

class TweenTest : public wxtest::RuntimeTest {};

TEST_F(TweenTest, ASequenceLandsExactlyOnEachTarget) {
    GameObject* ball = GameObject::Create("ball");
    auto* sr = ball->AddComponent<SpriteRenderer>();
    auto* c = GameObject::Create("director")->AddComponent<Choreography>();
    c->target = ball;
    Steps(16);  // Start, then 15 frames of 1/60 s: not yet half a second
    EXPECT_NE(ball->transform().localPosition, (Vec2{4, 2}));
    // Now 30 frames have passed since Start, which is the full 0.5 s. The compare is exact, so the
    // tween has to end on the target itself and not on a rounded value near it.
    Steps(15);
    EXPECT_EQ(ball->transform().localPosition, (Vec2{4, 2}));
    StepUntil([&] { return c->done; }, 200);
    ASSERT_TRUE(c->done);
    EXPECT_EQ(ball->transform().localScale, (Vec2{2, 2}));
    // The angle is kept as given: 270 is not turned into -90.
    EXPECT_EQ(ball->transform().localRotation, 270);
    EXPECT_EQ(sr->color.a, 0);
}

TEST_F(TweenTest, EasingsKeepTheirEndsAndLinearRotationIsEven) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic, Ease::InOutSine, Ease::OutBack}) {
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6) << static_cast<int>(e);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1) << "it overshoots before it settles";

    GameObject* wheel = GameObject::Create("wheel");
    struct Spinner : Component {
        GameObject* w;
        void Start() override { StartRoutine(RotateTo(w, 90, 1, Ease::Linear)); }
    };
    GameObject::Create("s")->AddComponent<Spinner>()->w = wheel;
    Steps(31);  // Start, then half a second
    EXPECT_NEAR(wheel->transform().localRotation, 45, 0.01f);
}

TEST_F(TweenTest, AFadePrefersTheGroupEndsWithItsObjectAndZeroTimeIsImmediate) {
    GameObject* panel = GameObject::Create("panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    struct Fader : Component {
        GameObject* p;
        bool finished = false;
        Routine Go() {
            // A zero duration does not suspend the routine, so StartRoutine runs straight through
            // to the MoveTo below and the flag is set before any step.
            co_await FadeTo(p, 0.25f, 0);  // no wait at all
            finishedInstantly = true;
            co_await MoveTo(p, {10, 0}, 2, Ease::Linear, TweenClock::Real);
            finished = true;
        }
        bool finishedInstantly = false;
    };
    auto* f = GameObject::Create("fader")->AddComponent<Fader>();
    f->p = panel;
    f->StartRoutine(f->Go());
    EXPECT_TRUE(f->finishedInstantly);
    // The panel has a CanvasGroup, and the fade is written to its alpha.
    EXPECT_EQ(group->alpha, 0.25f);
    Time::setTimeScale(0);
    // 30 frames are 0.5 s of a 2 s linear move over 10 units, so x reaches 2.5 although scaled
    // time stands still.
    Steps(30);  // real time still runs
    EXPECT_NEAR(panel->transform().localPosition.x, 2.5f, 0.01f);
    Time::setTimeScale(1);
    // The routine runs on the fader object, not on the panel, so it outlives the panel and can
    // report that the await returned.
    Destroy(panel);
    Steps(5);
    EXPECT_TRUE(f->finished) << "a tween whose object is gone ends instead of hanging";
}

}  // namespace
