// When the window's next frame is due: at the full rate after input and while a tween plays, at
// the ambient rate for motion once nobody touched it for a while and more slowly after minutes,
// at the moment a piece waits for, rarely once nothing is drawn, and at the full rate again on
// input; a window out of sight draws nothing.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using wx::FramePacer;
constexpr double kNever = FramePacer::kNever;

FramePacer::Due Moment(double at) {
    FramePacer::Due d;
    d.moment = at;
    return d;
}
FramePacer::Due MotionAt(double at) {
    FramePacer::Due d;
    d.motion = at;
    return d;
}
FramePacer::Due Both(double motion, double moment) {
    FramePacer::Due d;
    d.motion = motion;
    d.moment = moment;
    return d;
}
FramePacer::Due Playing() {
    FramePacer::Due d;
    d.play = true;
    return d;
}

// Plays frames as the window's loop does, each when the pacer says, with nothing drawn, until
// `until`; gives the start of the last one.
double PlayStill(FramePacer& pacer, double until) {
    double t = 0;
    while (t < until) {
        t = pacer.NextFrameAt();
        pacer.FrameDone(t, false, false);
    }
    return t;
}

TEST(FramePacer, SlowsDownWhenLeftAloneAndComesBackOnInput) {
    FramePacer::Rates rates;
    FramePacer pacer(rates);
    const double calm = rates.calmAfter;
    struct Step {
        double start;
        bool input, drew;
        double expectedGap;  // NextFrameAt() - start
        const char* why;
    };
    const Step steps[] = {
        {0.0, true, true, rates.play, "input: the answer comes at once"},
        {1.0, false, true, rates.play, "still within the calm-down time"},
        {calm + 0.5, false, true, rates.ambient, "nobody touched it: looked at the ambient rate"},
        {calm + 0.625, false, false, rates.ambient, "one still frame is not a still screen"},
        {calm + 0.75, false, false, rates.ambient, ""},
        {calm + 0.875, false, false, 0.375, "nothing drawn for a while: looked at less often"},
        {calm + 1.25, false, false, 0.75, "the longer it stays still, the rarer"},
        {calm + 20, false, false, rates.rest, "but never rarer than this"},
        {calm + 22, false, true, rates.ambient, "something moved again"},
        {calm + 22.5, true, false, rates.play, "input brings the full rate back"},
        {calm + 22.5 + rates.drowsyAfter - 1, false, true, rates.ambient,
         "alone for nearly the drowsy time"},
        {calm + 22.5 + rates.drowsyAfter + 1, false, true, rates.drowsy,
         "alone for minutes: drowsier"},
        {calm + 22.5 + rates.drowsyAfter + 2, true, true, rates.play, "input wakes it fully"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        pacer.FrameDone(s.start, s.input, s.drew);
        EXPECT_NEAR(pacer.NextFrameAt() - s.start, s.expectedGap, 1e-9);
        EXPECT_NEAR(pacer.EarliestAt() - s.start, rates.play, 1e-9);
    }
}

// What the pieces ask for, on a screen nobody touched for a while and where nothing else moves.
TEST(FramePacer, AStillScreenWakesForWhatItsPiecesAskAndOnlyThen) {
    FramePacer::Rates rates;
    struct Case {
        FramePacer::Due due;
        bool drew;  // the frame that asked
        double expectedGap;
        const char* why;
    };
    const Case cases[] = {
        {Moment(1.7), false, 1.7, "a routine's wait: woken at its end, not before"},
        {Moment(0.001), false, rates.play, "a moment too soon waits for the full rate"},
        {Moment(kNever), false, rates.rest, "nothing asked: only a rare look"},
        {Playing(), false, rates.play, "a tween plays at the full rate although nobody touched it"},
        {MotionAt(0), true, rates.ambient, "motion plays at the ambient rate"},
        {MotionAt(0), false, rates.still,
         "a routine stepping every frame that changes nothing is looked at as before"},
        {MotionAt(0.6), false, 0.6, "a slow motion wakes when it next moves a pixel"},
        {MotionAt(0.05), true, 0.05,
         "a frame animation's next picture comes on time, sooner than the ambient rate"},
        {MotionAt(9), false, rates.rest, "though the screen is still looked at now and then"},
        {Both(0, 0.05), true, rates.ambient,
         "a moment on a screen moving at the ambient rate shows with its next frame"},
        {Both(0.6, 0.2), false, 0.2, "but wakes a screen whose motion is slower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FramePacer pacer(rates);
        pacer.FrameDone(0, true, true);
        // Long enough without input or change for the looks to be at their rarest.
        PlayStill(pacer, rates.calmAfter + 10);
        const double t = pacer.NextFrameAt();
        FramePacer::Due due = c.due;
        due.moment += t;
        due.motion += t;
        pacer.FrameDone(t, false, c.drew, due);
        EXPECT_NEAR(pacer.NextFrameAt() - t, c.expectedGap, 1e-9);
    }
}

// Played as the window's loop plays it: every frame starts when the pacer says.
TEST(FramePacer, AScreenWhereNothingMovesWakesFarLessThanOnceASecond) {
    FramePacer::Rates rates;
    FramePacer pacer(rates);
    pacer.FrameDone(0, true, true);
    const double calmEnds = PlayStill(pacer, rates.calmAfter + 1);
    int frames = 0;
    for (double t = pacer.NextFrameAt(); t < calmEnds + 60; t = pacer.NextFrameAt(), ++frames)
        pacer.FrameDone(t, false, false);
    EXPECT_LE(frames, 35) << "a minute of a still screen";
    EXPECT_GE(frames, 60 / rates.rest) << "it still looks now and then (clocks, timers)";
}

// A change nobody told of may start while an announced motion plays; once that ends it is
// looked for soon, not after the still screen's long sleep.
TEST(FramePacer, WhenAMotionEndsTheScreenIsLookedAtSoon) {
    FramePacer::Rates rates;
    FramePacer pacer(rates);
    pacer.FrameDone(0, true, true);
    double t = PlayStill(pacer, rates.calmAfter + 10) + 0.3;
    for (int i = 0; i < 20; ++i, t += rates.play) pacer.FrameDone(t, false, true, Playing());
    EXPECT_NEAR(pacer.NextFrameAt() - (t - rates.play), rates.play, 1e-9);
    pacer.FrameDone(t, false, true);
    EXPECT_NEAR(pacer.NextFrameAt() - t, rates.ambient, 1e-9);
}

TEST(FramePacer, AWindowOutOfSightDrawsNothingAndIsDrawnWholeWhenItComesBack) {
    FramePacer::Rates rates;
    FramePacer pacer(rates);
    pacer.FrameDone(0, true, true);
    EXPECT_TRUE(pacer.drawing());
    EXPECT_FALSE(pacer.SetShown(true)) << "it never went away";
    EXPECT_FALSE(pacer.SetShown(false));
    EXPECT_FALSE(pacer.drawing());
    pacer.FrameDone(1, true, false, Playing());
    EXPECT_NEAR(pacer.NextFrameAt() - 1, rates.rest, 1e-9)
        << "neither input nor a tween brings frames that nobody sees";
    pacer.FrameDone(2, false, false, Moment(2.01));
    EXPECT_NEAR(pacer.NextFrameAt() - 2, rates.hidden, 1e-9)
        << "a routine's wait still ends out of sight, at the least gap";
    pacer.FrameDone(3, false, false, Moment(3.9));
    EXPECT_NEAR(pacer.NextFrameAt() - 3, 0.9, 1e-9);
    EXPECT_FALSE(pacer.SetShown(false));
    EXPECT_TRUE(pacer.SetShown(true)) << "back in view: drawn whole";
    EXPECT_TRUE(pacer.drawing());
    EXPECT_NEAR(pacer.NextFrameAt() - 3, rates.play, 1e-9) << "and looked at at once";
    pacer.FrameDone(4, true, true);  // played at the full rate, then hidden
    EXPECT_FALSE(pacer.SetShown(false));
    EXPECT_NEAR(pacer.ClockStep(rates.rest), rates.rest, 1e-9)
        << "the clocks keep up with the longer sleeps of a window that went out of sight";
}

// The frame after a sleep moves the game's clocks by the whole sleep, so that the routine it was
// woken for finds its wait over; a gap far longer than planned moves them only a little.
TEST(FramePacer, TheFrameAfterASleepMovesTheClocksByTheWholeSleep) {
    FramePacer::Rates rates;
    struct Case {
        FramePacer::Due due;
        double elapsed, expected;
        const char* why;
    };
    const Case cases[] = {
        {Moment(2.0), 2.0, 2.0, "slept two seconds for a routine"},
        {Moment(2.0), 0.05, 0.05, "woken early by input"},
        {Moment(2.0), 3600, 2.1, "the machine slept an hour"},
        {Playing(), 5, 0.3, "a debugger held a frame of a tween"},
        {Playing(), 0.2, 0.2, "a slow frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FramePacer pacer(rates);
        pacer.FrameDone(0, true, true);
        PlayStill(pacer, rates.calmAfter + 10);
        const double t = pacer.NextFrameAt();
        FramePacer::Due due = c.due;
        due.moment += t;
        pacer.FrameDone(t, false, false, due);
        EXPECT_NEAR(pacer.ClockStep(c.elapsed), c.expected, 1e-9);
    }
}

}  // namespace
