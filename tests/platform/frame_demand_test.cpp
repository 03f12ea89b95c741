// The runtime tells the window's loop when its next frame is needed: a routine's wait wakes it
// at its end, a tween plays at the full rate, a routine stepping every frame plays at the
// ambient rate while it changes the picture, and a screen with none of them sleeps.
#include "platform/frame_demand.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/tween.h"
#include "platform/frame_pacer.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "tests/skeleton/skeleton_fixture.h"
#include "tests/support/blank_frames.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Starts a routine, or does anything else, from inside a frame, as the program's objects do.
class Starter : public Component {
public:
    std::function<Routine()> make;
    std::function<void()> act;
    void Update() override {
        if (make) StartRoutine(make());
        if (act) act();
        make = nullptr;
        act = nullptr;
    }
};

// Whether the picture shown changed since the last time it was asked.
std::function<bool()> PictureChanges(SpriteRenderer* sr) {
    return [sr, last = SpritePtr()]() mutable {
        const bool changed = sr->sprite != last;
        last = sr->sprite;
        return changed;
    };
}

std::function<bool()> FigureMoves(SkeletonAnimation* sa) {
    return [sa] { return sa->animationState().moving(); };
}

// The desktop's loop on a simulated clock: every frame starts when the pacer says, nothing is
// drawn except what the test says, nobody touches the screen.
class PacedLoopTest : public wxtest::RuntimeTest {
protected:
    // These runs last minutes: drowsiness is not what they look at.
    static FramePacer::Rates NeverDrowsy() {
        FramePacer::Rates r;
        r.drowsyAfter = 1e9;
        return r;
    }
    FramePacer::Rates rates = NeverDrowsy();
    FramePacer pacer{rates};
    std::vector<double> starts;

    void Frame() {
        const double t = starts.empty() ? 0.0 : pacer.NextFrameAt();
        Step(t - Time::unscaledTime());
        const FrameDemand::Due asked = FrameDemand::Next();
        const double shift = t - Time::unscaledTime();
        FramePacer::Due due;
        due.play = asked.play;
        due.motion = asked.motion + shift;
        due.moment = asked.moment + shift;
        pacer.FrameDone(t, starts.empty(), shows ? shows() : drawing, due);
        starts.push_back(t);
    }
    void PlayUntil(double t) {
        while (Time::unscaledTime() < t) Frame();
    }
    // Frames in [from, to).
    long FramesBetween(double from, double to) const {
        return std::count_if(starts.begin(), starts.end(),
                             [&](double s) { return s >= from && s < to; });
    }
    double LongestGapBetween(double from, double to) const {
        double longest = 0;
        for (size_t i = 1; i < starts.size(); ++i)
            if (starts[i - 1] >= from && starts[i] <= to)
                longest = std::max(longest, starts[i] - starts[i - 1]);
        return longest;
    }
    double ShortestGapBetween(double from, double to) const {
        double shortest = 1e9;
        for (size_t i = 1; i < starts.size(); ++i)
            if (starts[i - 1] >= from && starts[i] <= to)
                shortest = std::min(shortest, starts[i] - starts[i - 1]);
        return shortest;
    }
    // Has `make` started on the next frame and gives when that frame ran.
    double StartOnNextFrame(std::function<Routine()> make) {
        starter->make = std::move(make);
        Frame();
        return Time::unscaledTime();
    }

    double DoOnNextFrame(std::function<void()> act) {
        starter->act = std::move(act);
        Frame();
        return Time::unscaledTime();
    }

    bool drawing = false;
    // Whether the frame just run changed the picture, when the test knows better than `drawing`.
    std::function<bool()> shows;
    Starter* starter = nullptr;

    void SetUp() override {
        RuntimeTest::SetUp();
        starter = GameObject::Create("starter")->AddComponent<Starter>();
        // Long enough without input for the screen to be still.
        PlayUntil(rates.calmAfter + 10);
    }
};

TEST_F(PacedLoopTest, AWaitingRoutineWakesTheLoopAtItsEndNotBeforeAndNotAtAFixedRate) {
    struct Case {
        const char* why;
        float timeScale;
        std::function<Routine(std::optional<double>&)> wait;
        std::optional<double> expected;  // real seconds from the start to the resume
    };
    const Case cases[] = {
        {"game seconds", 1,
         [](std::optional<double>& at) -> Routine {
             co_await Seconds{1.7f};
             at = Time::unscaledTime();
         },
         1.7},
        {"game seconds of a slowed game are longer", 0.5f,
         [](std::optional<double>& at) -> Routine {
             co_await Seconds{1.0f};
             at = Time::unscaledTime();
         },
         2.0},
        {"real seconds go on while the game is paused", 0,
         [](std::optional<double>& at) -> Routine {
             co_await RealSeconds{2.5f};
             at = Time::unscaledTime();
         },
         2.5},
        {"a moment on the real clock", 1,
         [](std::optional<double>& at) -> Routine {
             co_await UntilRealTime{Time::unscaledTime() + 0.9};
             at = Time::unscaledTime();
         },
         0.9},
        {"a paused game's wait never ends by waiting", 0,
         [](std::optional<double>& at) -> Routine {
             co_await Seconds{1.0f};
             at = Time::unscaledTime();
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Time::setTimeScale(c.timeScale);
        std::optional<double> resumed;
        const double started = StartOnNextFrame([&] { return c.wait(resumed); });
        PlayUntil(started + 10);
        if (c.expected) {
            ASSERT_TRUE(resumed.has_value());
            EXPECT_NEAR(*resumed - started, *c.expected, 1e-6);
            EXPECT_LE(FramesBetween(started + 1e-9, *resumed), 2)
                << "a still screen sleeps through the wait";
        } else {
            EXPECT_FALSE(resumed.has_value());
        }
        EXPECT_LE(FramesBetween(started + 1e-9, started + 10), 10) << "and after it";
        Time::setTimeScale(1);
    }
}

TEST_F(PacedLoopTest, ATweenPlaysAtTheFullRateAndOtherMotionAtTheAmbientRate) {
    GameObject* coin = GameObject::Create("coin");
    struct Case {
        const char* why;
        std::function<Routine()> make;
        bool drawn;  // whether the frames show a change
        double gap;
    };
    auto stepping = []() -> Routine {
        for (int i = 0; i < 100; ++i) co_await NextFrame{};
    };
    const Case cases[] = {
        {"a tween",
         [&] {
             return MoveTo(coin, {5, 0}, 0.5f, Ease::Linear);
         },
         false, rates.play},
        {"a routine stepping every frame, changing the picture", stepping, true, rates.ambient},
        // Only looking at something: as a still screen is looked at first.
        {"a routine stepping every frame, changing nothing", stepping, false, rates.still},
        {"a routine looking for a condition",
         []() -> Routine { co_await Until{[] { return false; }}; }, false, rates.still},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        drawing = c.drawn;
        const double started = StartOnNextFrame(c.make);
        PlayUntil(started + 0.45);
        EXPECT_NEAR(ShortestGapBetween(started, started + 0.45), c.gap, 1e-6);
        EXPECT_NEAR(LongestGapBetween(started, started + 0.45), c.gap, 1e-6);
        PlayUntil(started + 0.6);
        drawing = false;
        starter->StopAllRoutines();
        PlayUntil(Time::unscaledTime() + 10);
    }
    EXPECT_EQ(coin->transform().localPosition, Vec2(5, 0)) << "the tween landed";
    const double now = Time::unscaledTime();
    PlayUntil(now + 10);
    EXPECT_GE(ShortestGapBetween(now, now + 10), rates.rest - 1e-6) << "all still again";
}

// A sprite frame animation wakes the loop for each of its frames, on time and not between; a
// figure or a burst moves at the ambient rate; whatever has stopped moving lets the screen sleep.
TEST_F(PacedLoopTest, AnimationsAskForFramesOnlyWhileTheyMove) {
    const std::vector<SpritePtr> frames = wxtest::BlankFrames("f", 4);
    struct Case {
        const char* why;
        // Adds the piece; gives whether the frame just run changed what it shows.
        std::function<std::function<bool()>(GameObject*)> add;
        double gap;       // between frames while it moves
        double movesFor;  // seconds; loops go on
    };
    const Case cases[] = {
        {"a looping frame animation at 2 frames a second",
         [&](GameObject* go) {
             go->AddComponent<Animator>()->AddFrameState("Idle", frames, 2, true);
             return PictureChanges(go->AddComponent<SpriteRenderer>());
         },
         0.5, 1e9},
        {"a one-shot frame animation holds its last frame",
         [&](GameObject* go) {
             go->AddComponent<Animator>()->AddFrameState("Click", frames, 4, false);
             return PictureChanges(go->AddComponent<SpriteRenderer>());
         },
         0.25, 1.0},
        {"a looping figure",
         [](GameObject* go) {
             auto* sa = go->AddComponent<SkeletonAnimation>();
             sa->skeletonData = skeltest::TinyFigure();
             sa->startingAnimation = "spin";
             return FigureMoves(sa);
         },
         rates.ambient, 1e9},
        {"a figure that played its animation once holds its pose",
         [](GameObject* go) {
             auto* sa = go->AddComponent<SkeletonAnimation>();
             sa->skeletonData = skeltest::TinyFigure();
             sa->startingAnimation = "spin";
             sa->startingLoop = false;
             return FigureMoves(sa);
         },
         rates.ambient, 1.0},
        {"a clip of one picture and no length, looping",
         [&](GameObject* go) {
             auto clip = std::make_shared<AnimationClip>("Idle");
             clip->SetSpriteKeys("", {{0.0f, frames[0]}});
             clip->wrapMode = WrapMode::Loop;
             go->AddComponent<Animator>()->AddState("Idle", clip);
             return PictureChanges(go->AddComponent<SpriteRenderer>());
         },
         rates.ambient, 0},
        {"a stream that brings no particles",
         [](GameObject* go) {
             auto* ps = go->AddComponent<ParticleSystem>();
             ps->rateOverTime = 0;
             ps->Play();
             return std::function<bool()>([] { return false; });
         },
         rates.ambient, 0},
        {"a burst of stars",
         [](GameObject* go) {
             auto* ps = go->AddComponent<ParticleSystem>();
             ps->startLifetime = 1;
             ps->Emit(10);
             return std::function<bool()>([ps] { return ps->IsAlive(); });
         },
         rates.ambient, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject* go = nullptr;
        const double started = DoOnNextFrame([&] {
            go = GameObject::Create("piece");
            shows = c.add(go);
        });
        const double moving = std::min(c.movesFor, 3.0);
        PlayUntil(started + 4);
        // Nothing is seen to change here, so the screen is looked at rarely: the frames in
        // between come for the piece, at its own gaps.
        const long expected = std::lround(moving / c.gap);
        // (The first may wait as long as a still screen's first look.)
        EXPECT_GE(FramesBetween(started + 1e-9, started + moving), expected - 2);
        EXPECT_LE(FramesBetween(started + 1e-9, started + moving), expected + 2);
        if (c.movesFor < 3) {
            PlayUntil(started + 14);
            EXPECT_LE(FramesBetween(started + 4, started + 14), 7) << "still again: asleep";
        }
        Destroy(go);
        shows = nullptr;
        PlayUntil(Time::unscaledTime() + 10);
    }
}

// Each frame of a frame animation shows on the first frame of the loop at or after its time.
TEST_F(PacedLoopTest, AFrameAnimationShowsEachPictureOnTime) {
    const std::vector<SpritePtr> frames = wxtest::BlankFrames("g", 3);
    SpriteRenderer* sr = nullptr;
    DoOnNextFrame([&] {
        GameObject* go = GameObject::Create("piece");
        sr = go->AddComponent<SpriteRenderer>();
        go->AddComponent<Animator>()->AddFrameState("Idle", frames, 3, true);
        shows = PictureChanges(sr);
    });
    // The animation's clock starts with its first frame.
    while (!sr->sprite) Frame();
    const double first = Time::unscaledTime();
    std::string shown = sr->sprite->name;
    int changes = 0;
    while (Time::unscaledTime() < first + 3) {
        Frame();
        if (sr->sprite->name == shown) continue;
        shown = sr->sprite->name;
        ++changes;
        const double since = Time::unscaledTime() - first;
        EXPECT_NEAR(since * 3, std::round(since * 3), 0.01) << shown << " at " << since;
    }
    EXPECT_GE(changes, 8) << "three pictures a second for three seconds";
}

}  // namespace
