// When the window's next frame is due: at the full rate after input, at the ambient rate once
// nobody touched it for a while and more slowly after minutes, rarely once nothing is drawn, and at
// the full rate again on input; a window out of sight draws nothing.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using wx::FramePacer;

TEST(FramePacer, SlowsDownWhenLeftAloneAndComesBackOnInput) {
    FramePacer::Rates rates;
    FramePacer pacer(rates);
    struct Step {
        double start;
        bool input, drew;
        double expectedGap;  // NextFrameAt() - start
        const char* why;
    };
    const Step steps[] = {
        {0.0, true, true, rates.play, "input: the answer comes at once"},
        {1.0, false, true, rates.play, "still within the calm-down time"},
        {rates.calmAfter + 0.5, false, true, rates.ambient, "nobody touched it: ambient motion"},
        {rates.calmAfter + 1.0, false, false, rates.ambient,
         "one still frame is not a still screen"},
        {rates.calmAfter + 1.1, false, false, rates.ambient, ""},
        {rates.calmAfter + 1.2, false, false, rates.still, "nothing drawn for a while"},
        {rates.calmAfter + 2.0, false, true, rates.ambient, "something moved again"},
        {rates.calmAfter + 3.0, true, false, rates.play, "input brings the full rate back"},
        {rates.calmAfter + 3.0 + rates.drowsyAfter - 1, false, true, rates.ambient,
         "alone for nearly the drowsy time"},
        {rates.calmAfter + 3.0 + rates.drowsyAfter + 1, false, true, rates.drowsy,
         "alone for minutes: drowsier"},
        {rates.calmAfter + 3.0 + rates.drowsyAfter + 2, true, true, rates.play,
         "input wakes it fully"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        pacer.FrameDone(s.start, s.input, s.drew);
        EXPECT_NEAR(pacer.NextFrameAt() - s.start, s.expectedGap, 1e-9);
        EXPECT_NEAR(pacer.EarliestAt() - s.start, rates.play, 1e-9);
    }
}

TEST(FramePacer, AWindowOutOfSightDrawsNothingAndIsDrawnWholeWhenItComesBack) {
    FramePacer::Rates rates;
    FramePacer pacer(rates);
    pacer.FrameDone(0, true, true);
    EXPECT_TRUE(pacer.drawing());
    EXPECT_FALSE(pacer.SetShown(true)) << "it never went away";
    EXPECT_FALSE(pacer.SetShown(false));
    EXPECT_FALSE(pacer.drawing());
    pacer.FrameDone(1, true, false);
    EXPECT_NEAR(pacer.NextFrameAt() - 1, rates.hidden, 1e-9) << "even right after input";
    EXPECT_FALSE(pacer.SetShown(false));
    EXPECT_TRUE(pacer.SetShown(true)) << "back in view: drawn whole";
    EXPECT_TRUE(pacer.drawing());
    EXPECT_NEAR(pacer.NextFrameAt() - 1, rates.play, 1e-9);
}

}  // namespace
