/*
 * Steps an AnimationState by hand and compares the callbacks it raises with exact, ordered lists.
 * The clips come from TinyFigure: "a" lasts 1 s with events at 0, 0.5 and 1 s, "b" lasts 0.5 s
 * with one at 0.25 s, and "spin" lasts 1 s with one at 0.3 s. Unless a test asks for a mix time,
 * one clip replaces the other without a fade. Recorder.Take empties its list, so a comparison
 * covers only what happened since the last Take, and a bare Take drops lines that do not matter.
 */
#include <gtest/gtest.h>

#include "platform/anim/skeleton.h"
#include "platform/anim/skeleton_animation_state.h"
#include "platform/log.h"
#include "tests/skeleton/skeleton_fixture.h"

using namespace wx;
using skeltest::Recorder;
using skeltest::TinyFigure;
using Lines = std::vector<std::string>;

TEST(AnimationState, QueuedAnimationStartsWhenTheOneBeforeEndsAndItsEventsFireOnceInOrder) {
    AnimationState st(TinyFigure());
    Recorder rec(st);
    st.SetAnimation(0, "a", false);
    auto queued = st.AddAnimation(0, "b", false, 0);
    ASSERT_TRUE(queued);
    // Queueing raises nothing: "b" reports its start only when it becomes current.
    EXPECT_EQ(rec.Take(), (Lines{"Start a"}));
    for (int i = 0; i < 9; ++i) st.Update(0.1f);  // 0.9 s: still "a"
    EXPECT_EQ(st.GetCurrent(0)->animationName(), "a");
    // a0 sits at time 0 and fires in the first step; a2 sits at 1.0 s and is still ahead.
    EXPECT_EQ(rec.Take(), (Lines{"Event a a0", "Event a a1"}));
    st.Update(0.2f);  // crosses the end of "a": "b" starts and has played 0.1 s
    EXPECT_EQ(st.GetCurrent(0)->animationName(), "b");
    EXPECT_NEAR(st.GetCurrent(0)->trackTime, 0.1f, 1e-4f);
    // An event on the very end of the clip comes before Complete. Without a fade, End follows
    // Interrupt at once, ahead of the next Start.
    EXPECT_EQ(rec.Take(), (Lines{"Event a a2", "Complete a", "Interrupt a", "End a", "Start b"}));
    for (int i = 0; i < 10; ++i) st.Update(0.1f);
    EXPECT_EQ(rec.Take(), (Lines{"Event b b0", "Complete b"}));  // held at its end, nothing more
    EXPECT_EQ(st.GetCurrent(0)->animationName(), "b");
}

TEST(AnimationState, LoopingFiresCompleteEachLoopAndEventsEachPass) {
    AnimationState st(TinyFigure());
    Recorder rec(st);
    auto e = st.SetAnimation(0, "b", true);
    int completes = 0;
    // The entry has its own Complete beside the state's; both must report the same four loops.
    e->Complete.Add([&](TrackEntry*) { ++completes; });
    rec.Take();
    for (int i = 0; i < 41; ++i) st.Update(0.05f);  // 2.05 s: four loops of 0.5 s and a bit
    EXPECT_EQ(completes, 4);
    Lines expect;
    for (int i = 0; i < 4; ++i) expect.insert(expect.end(), {"Event b b0", "Complete b"});
    EXPECT_EQ(rec.Take(), expect);
    // 2.05 s less four loops of 0.5 s leaves 0.05 s. The tolerance allows for the rounding of 41
    // float additions.
    EXPECT_NEAR(e->animationTime(), 0.05f, 1e-3f);
}

TEST(AnimationState, ABigFrameStepStillFiresEveryEventOfEveryPass) {
    AnimationState st(TinyFigure());
    Recorder rec(st);
    st.SetAnimation(0, "a", true);
    rec.Take();
    st.Update(2.25f);  // two whole loops and a quarter in one step
    // At the seam between passes a2 and Complete come before the next a0, though they fall on the
    // same moment. The third pass stops at 0.25 s, so it reaches only a0.
    EXPECT_EQ(rec.Take(),
              (Lines{"Event a a0", "Event a a1", "Event a a2", "Complete a", "Event a a0",
                     "Event a a1", "Event a a2", "Complete a", "Event a a0"}));
    // A step over a whole queue plays each entry's events on the way.
    st.SetAnimation(0, "a", false);
    st.AddAnimation(0, "b", false, 0);
    st.AddAnimation(0, "a", false, 0);
    rec.Take();
    // The entries end at 1.0, 1.5 and 2.5 s. The last has no successor, so it is held after
    // Complete and gets neither Interrupt nor End.
    st.Update(5.0f);
    EXPECT_EQ(rec.Take(),
              (Lines{"Event a a0", "Event a a1", "Event a a2", "Complete a", "Interrupt a", "End a",
                     "Start b", "Event b b0", "Complete b", "Interrupt b", "End b", "Start a",
                     "Event a a0", "Event a a1", "Event a a2", "Complete a"}));
}

TEST(AnimationState, SetAnimationInterruptsThenEndsTheOldEntryAndDropsTheQueue) {
    AnimationState st(TinyFigure());
    Recorder rec(st);
    auto old = st.SetAnimation(0, "a", true);
    st.AddAnimation(0, "b", false, 0);
    Lines perEntry;
    old->Interrupt.Add([&](TrackEntry*) { perEntry.push_back("interrupt"); });
    old->End.Add([&](TrackEntry*) { perEntry.push_back("end"); });
    st.Update(0.3f);
    rec.Take();
    st.SetAnimation(0, "spin", false);
    EXPECT_EQ(rec.Take(), (Lines{"Interrupt a", "End a", "Start spin"}));
    // Handlers on the entry itself see the same order as those on the state.
    EXPECT_EQ(perEntry, (Lines{"interrupt", "end"}));
    st.Update(3.0f);  // "b" was dropped with the queue: it never starts
    EXPECT_EQ(rec.Take(), (Lines{"Event spin tick", "Complete spin"}));
}

TEST(AnimationState, WithACrossFadeTheOldEntryEndsWhenTheFadeIsOver) {
    AnimationState st(TinyFigure("tiny", 0.2f));
    Recorder rec(st);
    st.SetAnimation(0, "a", true);
    st.Update(0.1f);
    st.SetAnimation(0, "b", true);
    // Interrupt comes when "b" takes over, but End is held back because "a" still takes part in
    // the fade.
    EXPECT_EQ(rec.Take(), (Lines{"Start a", "Event a a0", "Interrupt a", "Start b"}));
    st.Update(0.1f);
    EXPECT_EQ(rec.Take(), Lines{});
    // Brings the fade to 0.25 s, past its 0.2 s; at 0.1 s, the step before, there was nothing to
    // report.
    st.Update(0.15f);
    EXPECT_EQ(rec.Take(), (Lines{"End a"}));
}

TEST(AnimationState, HandlersMaySetAnimationsWhileTheyAreCalled) {
    AnimationState st(TinyFigure());
    Recorder rec(st);
    auto e = st.SetAnimation(0, "b", false);
    // This changes the track from inside Update, while the finished entry is still being reported.
    e->Complete.Add([&](TrackEntry*) { st.SetAnimation(0, "a", false); });
    rec.Take();
    st.Update(0.6f);
    // "b" ends 0.1 s before the step does. No "Event a a0" follows, so the new entry has not been
    // advanced by that rest.
    EXPECT_EQ(rec.Take(), (Lines{"Event b b0", "Complete b", "Interrupt b", "End b", "Start a"}));
    EXPECT_EQ(st.GetCurrent(0)->animationName(), "a");
}

TEST(AnimationState, UnknownNamesAreRefusedWithAWarningAndTheTrackStaysAsItWas) {
    LogCapture log;
    AnimationState st(TinyFigure());
    auto a = st.SetAnimation(0, "a", true);
    st.Update(0.4f);
    EXPECT_EQ(st.SetAnimation(0, "nope", false), nullptr);
    EXPECT_EQ(st.AddAnimation(0, "nope", false, 0), nullptr);
    // The same entry with the same time: a refused name must not restart or replace what plays.
    EXPECT_EQ(st.GetCurrent(0), a);
    EXPECT_NEAR(a->trackTime, 0.4f, 1e-5f);
    // One warning for each of the two refused calls.
    EXPECT_EQ(log.Count("Skeleton: no animation \"nope\" in figure \"tiny\""), 2);
    AnimationState none;  // no figure at all: the same, never a crash
    EXPECT_EQ(none.SetAnimation(0, "a", false), nullptr);
    none.Update(1);
    EXPECT_EQ(none.GetCurrent(0), nullptr);
    // A negative track number is refused in the same way.
    EXPECT_EQ(st.SetAnimation(-1, "a", false), nullptr);
}

TEST(AnimationState, DelaysEmptyAnimationsAndClearing) {
    AnimationState st(TinyFigure());
    Recorder rec(st);
    st.SetAnimation(0, "a", true);
    st.AddAnimation(0, "b", false, 0.3f);  // a positive delay: after 0.3 s of "a", loop or not
    // 0.05 s past the delay, and that rest is carried into "b".
    st.Update(0.35f);
    EXPECT_EQ(st.GetCurrent(0)->animationName(), "b");
    EXPECT_NEAR(st.GetCurrent(0)->trackTime, 0.05f, 1e-4f);
    // A looping entry queued behind: delay 0 waits for the end of the current loop.
    st.SetAnimation(0, "a", true);
    st.Update(1.2f);
    // Queued at 1.2 s, in the second loop, so "b" is due at 2.0 s: at 1.9 s "a" still plays, at
    // 2.1 s "b" has taken over.
    st.AddAnimation(0, "b", false, 0);
    st.Update(0.7f);
    EXPECT_EQ(st.GetCurrent(0)->animationName(), "a");
    st.Update(0.2f);
    EXPECT_EQ(st.GetCurrent(0)->animationName(), "b");
    rec.Take();
    st.SetEmptyAnimation(0, 0.2f);
    EXPECT_EQ(st.GetCurrent(0)->animationName(), AnimationState::EmptyAnimationName());
    // Outlasts the 0.2 s fade. After that the empty entry ends too and leaves the track with
    // nothing, unlike a normal clip, which is held.
    st.Update(0.3f);
    EXPECT_EQ(st.GetCurrent(0), nullptr);
    EXPECT_EQ(rec.Take(),
              (Lines{"Interrupt b", "Start <empty>", "Complete <empty>", "End b", "End <empty>"}));
    st.SetAnimation(1, "a", true);
    st.ClearTrack(1);
    // Clearing puts nothing in the entry's place, so there is an End without an Interrupt.
    EXPECT_EQ(rec.Take(), (Lines{"Start a", "End a"}));
    EXPECT_EQ(st.GetCurrent(1), nullptr);
}

TEST(AnimationState, TimeScalesMultiply) {
    AnimationState st(TinyFigure());
    st.timeScale = 2;
    auto e = st.SetAnimation(0, "a", true);
    e->timeScale = 0.5f;
    // 0.3 s x 2 x 0.5 = 0.3 s on the track.
    st.Update(0.3f);
    EXPECT_NEAR(e->trackTime, 0.3f, 1e-5f);
}

TEST(AnimationState, ApplyPosesBonesAndSwapsPictures) {
    auto data = TinyFigure();
    Skeleton sk(data);
    AnimationState st(data);
    st.SetAnimation(0, "spin", false);
    st.Update(0.25f);
    st.Apply(sk);
    // The rotation runs evenly from 0 to 90 degrees in 1 s, so 0.25 s gives 22.5. The picture
    // changes only at 0.5 s.
    EXPECT_NEAR(sk.bones()[1].rotation, 22.5f, 1e-3f);
    EXPECT_EQ(sk.slots()[0].attachment, 0);
    st.Update(0.5f);
    st.Apply(sk);
    // Now at 0.75 s: 0.75 x 90 = 67.5 degrees, and the second picture is in place.
    EXPECT_NEAR(sk.bones()[1].rotation, 67.5f, 1e-3f);
    EXPECT_EQ(sk.slots()[0].attachment, 1);
    st.Update(5);  // held at the end
    st.Apply(sk);
    EXPECT_NEAR(sk.bones()[1].rotation, 90.0f, 1e-3f);
    st.ClearTracks();
    st.Apply(sk);  // nothing plays: the setup pose
    EXPECT_NEAR(sk.bones()[1].rotation, 0.0f, 1e-6f);
    EXPECT_EQ(sk.slots()[0].attachment, 0);
}
