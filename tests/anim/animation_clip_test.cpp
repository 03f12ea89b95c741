/*
 * Checks the animation data layer from the bottom up: curve evaluation, the mapping of played time
 * into a clip, the events a time step fires, and the values a sampled clip writes into objects.
 * The curve, time and event tests need no scene; they call the functions directly, with Fired
 * turning the events of a step into a list of short strings that can be compared. The sampling
 * test builds a small object tree and therefore runs on the runtime fixture.
 */
#include "platform/anim/animation_clip.h"

#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

TEST(AnimationCurveTest, LinearKeysAreHitExactlyAndConstantKeysHold) {
    AnimationCurve c;
    c.AddKey(0, 1.5f);
    c.AddKey(0.3f, -2.25f);
    c.AddKey(1.7f, 10);
    c.AddKey(2, 3, KeyInterpolation::Constant);
    c.AddKey(2.5f, 7);
    // Covers each key, then times outside the keys, where the nearest end value holds, then two
    // spans. At 1.0, halfway between 0.3 and 1.7, the result is (-2.25 + 10) / 2 = 3.875; at
    // 2.4999 the constant key still holds 3, just before the jump to 7.
    struct Case {
        float t, v;
    } cases[] = {{0, 1.5f},  {0.3f, -2.25f}, {1.7f, 10},     {2, 3},      {2.5f, 7},
                 {-1, 1.5f}, {9, 7},         {1.0f, 3.875f}, {2.4999f, 3}};
    for (auto& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.v) << "t = " << k.t;
    // A curve without keys gives 0 and does not fail.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_EQ(AnimationCurve::Constant(4).Evaluate(100), 4);
}

TEST(AnimationCurveTest, SmoothCurvesPassThroughTheirPointsAndLandGently) {
    auto c = AnimationCurve::Smooth({{0, 0}, {0.5f, 4}, {1, 2}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 4);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
    // Flat at both ends: a tiny step from the end moves far less than a linear one would.
    EXPECT_LT(c.Evaluate(0.01f), 0.01f * 8 * 0.1f);
    // The last leg falls 2 in half a second, a straight slope of 4, so a linear curve would be
    // 0.04 away here; the smooth one must stay within a tenth of that.
    EXPECT_LT(std::fabs(c.Evaluate(0.99f) - 2), 0.01f * 4 * 0.1f);
    // Through the middle point without stopping: the slope there is the neighbours' (2 / 1).
    float slope = (c.Evaluate(0.501f) - c.Evaluate(0.499f)) / 0.002f;
    EXPECT_NEAR(slope, 2, 0.05f);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The easing is symmetric, so it meets the straight line at the middle and lies below it early
    // on.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

TEST(AnimationClipTest, WrapModesMapPlayedTimeIntoTheClip) {
    // All cases use a clip of length 1. Ping-pong repeats every two lengths: 1.25 is on the way
    // back at 2 - 1.25 = 0.75, and 3.0 is at the far end again. The loop case just under 2 expects
    // 0, so a time that misses the wrap by a rounding error counts as the start of the next pass.
    struct Case {
        WrapMode mode;
        double played, expected;
    } cases[] = {
        {WrapMode::Loop, 0.25, 0.25},        {WrapMode::Loop, 2.25, 0.25},
        {WrapMode::Loop, 2.0, 0.0},          {WrapMode::Loop, 1.999999999, 0.0},
        {WrapMode::PingPong, 0.5, 0.5},      {WrapMode::PingPong, 1.25, 0.75},
        {WrapMode::PingPong, 2.25, 0.25},    {WrapMode::PingPong, 3.0, 1.0},
        {WrapMode::Once, 5.0, 1.0},          {WrapMode::ClampForever, 5.0, 1.0},
        {WrapMode::ClampForever, -1.0, 0.0},
    };
    for (auto& c : cases)
        EXPECT_NEAR(AnimationClip::WrapTime(c.played, 1.0, c.mode), c.expected, 1e-9)
            << "mode " << static_cast<int>(c.mode) << " at " << c.played;
}

// Names of the events fired by one step, in order.
std::vector<std::string> Fired(const AnimationClip& clip, WrapMode mode, double from, double to,
                               bool first = false) {
    std::vector<std::string> out;
    clip.FireEvents(mode, from, to, first, [&](const AnimationEvent& e) {
        // Written as name@tenths, so an event "b" at 0.5 s becomes "b@5". The time is the event's
        // place in the clip, not the played time.
        out.push_back(e.functionName + "@" + std::to_string(static_cast<int>(e.time * 10)));
        // True lets the step go on to its next event; false would cut the list short.
        return true;
    });
    return out;
}

using Names = std::vector<std::string>;

// The rule behind the expected lists: a step covers the times after `from` up to and including
// `to`, and `from` itself counts only when `first` is set. Steps laid end to end thus neither lose
// nor repeat an event.
TEST(AnimationClipTest, EachEventFiresOncePerPassEvenWhenAStepJumpsOverIt) {
    AnimationClip clip("c");
    clip.SetLength(1);
    clip.AddEvent(0, "start");
    clip.AddEvent(0.5f, "b");
    clip.AddEvent(0.5f, "b2");  // same time: in the order added
    clip.AddEvent(1, "end");

    // Once: one pass; a step over the middle fires it once; the next step does not repeat it.
    EXPECT_EQ(Fired(clip, WrapMode::Once, 0, 0.4, true), (Names{"start@0"}));
    EXPECT_EQ(Fired(clip, WrapMode::Once, 0.4, 0.9), (Names{"b@5", "b2@5"}));
    EXPECT_EQ(Fired(clip, WrapMode::Once, 0.9, 1.0), (Names{"end@10"}));
    // Without `first` the event at 0 stays out, while the ones exactly at the step's end are in;
    // the next check starts on that same edge and must find nothing.
    EXPECT_EQ(Fired(clip, WrapMode::Once, 0.0, 0.5), (Names{"b@5", "b2@5"}));
    EXPECT_EQ(Fired(clip, WrapMode::Once, 0.5, 0.7), Names{}) << "an event on a step's edge";
    // A single step over the whole clip fires everything in order.
    EXPECT_EQ(Fired(clip, WrapMode::Once, 0, 3, true), (Names{"start@0", "b@5", "b2@5", "end@10"}));

    // Loop: a step across two wraps fires each pass's events, the end before the next start.
    EXPECT_EQ(Fired(clip, WrapMode::Loop, 0.9, 2.6),
              (Names{"end@10", "start@0", "b@5", "b2@5", "end@10", "start@0", "b@5", "b2@5"}));

    // Ping-pong: the turn at the end fires "end" once; the way back passes the middle again
    // and ends at "start", which the next forward pass does not repeat.
    EXPECT_EQ(Fired(clip, WrapMode::PingPong, 0.9, 1.6), (Names{"end@10", "b@5", "b2@5"}));
    // Played time 2.0 is the turn at the start of the clip, so "start" fires there although the
    // step neither begins nor ends on it.
    EXPECT_EQ(Fired(clip, WrapMode::PingPong, 1.6, 2.2), (Names{"start@0"}));
    // Passes the end at 1, the middle at 1.5, the start at 2, the middle at 2.5 and the end at 3.
    // Events sharing a time keep the order they were added in, on the way back too.
    EXPECT_EQ(Fired(clip, WrapMode::PingPong, 0.9, 3.0),
              (Names{"end@10", "b@5", "b2@5", "start@0", "b@5", "b2@5", "end@10"}));
}

TEST(AnimationClipTest, AnEventCanStopTheRestOfItsStep) {
    AnimationClip clip("c");
    clip.AddEvent(0.2f, "a");
    clip.AddEvent(0.4f, "b");
    int calls = 0;
    // Both events lie in the step, but the handler refuses to go on after the first; FireEvents
    // reports the early stop by returning false.
    bool finished = clip.FireEvents(WrapMode::Once, 0, 1, true, [&](const AnimationEvent&) {
        ++calls;
        return false;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(calls, 1);
}

class ClipSampleTest : public wxtest::RuntimeTest {};

TEST_F(ClipSampleTest, CurvesDriveTransformsColoursGroupsAndRectangles) {
    // Curve paths are relative to the sampled object: "" is the root itself and "panel/label" its
    // grandchild.
    GameObject* root = GameObject::Create("root");
    auto* sr = root->AddComponent<SpriteRenderer>();
    GameObject* panel = GameObject::Create("panel", root);
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* label = GameObject::Create("label", panel);
    auto* rt = label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();

    AnimationClip clip("all");
    // Runs from a at 0 s to b at 1 s, so each value expected at 0.5 s is the mean of the two.
    auto line = [](float a, float b) { return AnimationCurve::Linear(0, a, 1, b); };
    clip.SetCurve("", AnimProperty::LocalPositionX, line(0, 10));
    clip.SetCurve("", AnimProperty::LocalPositionY, line(2, 4));
    clip.SetCurve("", AnimProperty::LocalRotation, line(0, 90));
    clip.SetCurve("", AnimProperty::LocalScaleX, line(1, 3));
    clip.SetCurve("", AnimProperty::LocalScaleY, line(1, 0));
    // Colour curves act on whatever drawable the object has: the sprite renderer on the root here,
    // the Text on the label below.
    clip.SetCurve("", AnimProperty::ColorA, line(1, 0));
    clip.SetCurve("", AnimProperty::ColorR, line(1, 0.5f));
    clip.SetCurve("panel", AnimProperty::CanvasGroupAlpha, line(0, 1));
    clip.SetCurve("panel/label", AnimProperty::ColorG, line(1, 0));
    clip.SetCurve("panel/label", AnimProperty::AnchoredPositionX, line(0, 100));
    clip.SetCurve("panel/label", AnimProperty::AnchoredPositionY, line(0, -50));
    clip.SetCurve("panel/label", AnimProperty::SizeDeltaX, line(100, 300));
    clip.SetCurve("panel/label", AnimProperty::SizeDeltaY, line(40, 80));
    clip.SetCurve("missing/child", AnimProperty::LocalPositionX, line(5, 5));  // ignored
    // Tells replacing apart from keeping the first curve: at 0.5 s this one gives x = 10, the
    // earlier one would give 5.
    clip.SetCurve("", AnimProperty::LocalPositionX, line(0, 20));  // replaces the first one

    clip.SampleAnimation(root, 0.5f);
    EXPECT_EQ(root->transform().localPosition, (Vec2{10, 3}));
    EXPECT_FLOAT_EQ(root->transform().localRotation, 45);
    EXPECT_EQ(root->transform().localScale, (Vec2{2, 0.5f}));
    EXPECT_FLOAT_EQ(sr->color.a, 0.5f);
    EXPECT_FLOAT_EQ(sr->color.r, 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(text->color.g, 0.5f);
    EXPECT_EQ(rt->anchoredPosition, (Vec2{50, -25}));
    EXPECT_EQ(rt->sizeDelta, (Vec2{200, 60}));
    // No length was set, so it comes from the curves, whose last keys are at 1 s.
    EXPECT_FLOAT_EQ(clip.length(), 1);
}

}  // namespace
