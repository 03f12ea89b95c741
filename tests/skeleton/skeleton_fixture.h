/*
 * Builds a complete figure in memory, so skeleton tests need no asset files, and records the
 * callbacks of a state as text. TinyFigure fills in bones, one slot and three clips, then calls
 * Prepare, which has to be called again if a test adds clips later. The tests rely on the exact
 * times and sizes set here, so changing one shifts their expected values.
 */
#pragma once
// A small figure built in code: two bones, a part with two pictures, and animations whose
// events make the order of callbacks visible.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/skeleton_animation_state.h"
#include "platform/anim/skeleton_data.h"

namespace skeltest {

inline const char* kRedSquare =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ff0000"/></svg>)svg";

inline wx::SkeletonAnimationData Anim(const std::string& name, float duration,
                                      std::vector<std::pair<float, std::string>> events = {}) {
    wx::SkeletonAnimationData a;
    a.name = name;
    a.duration = duration;
    // Callers give time first and name second; the event takes the name first, so the pair is
    // swapped here.
    for (auto& [t, n] : events) a.events.push_back({n, t, 0, 0, {}});
    return a;
}

inline std::shared_ptr<wx::SkeletonData> TinyFigure(const std::string& name = "tiny",
                                                    float mix = 0) {
    auto d = std::make_shared<wx::SkeletonData>();
    d->name = name;
    d->defaultMix = mix;
    // Reaches from -50 to 50 across and from 0 to 100 upwards. The box is 100 x 100 and centred on
    // the arm at height 50, so it fills this frame exactly.
    d->bounds = {-50, 0, 100, 100};
    // Parents are given by index: -1 means none, and the arm's 0 is this bone.
    d->bones.push_back({"root", -1, {0, 0}, 0, {1, 1}, true});
    d->bones.push_back({"arm", 0, {0, 50}, 0, {1, 1}, true});
    wx::SlotData s;
    s.name = "box";
    s.bone = 1;
    wx::AttachmentData open{
        "open", wx::Sprite::FromSvg("red", kRedSquare), {100, 100}, {0.5f, 0.5f}, {0, 0}, 0};
    // Both attachments share one sprite, so a swap shows in the slot's attachment index and not in
    // the pixels.
    wx::AttachmentData shut = open;
    shut.name = "shut";
    s.attachments = {open, shut};
    s.attachment = 0;
    d->slots.push_back(s);
    d->animations.push_back(Anim("a", 1.0f, {{0.0f, "a0"}, {0.5f, "a1"}, {1.0f, "a2"}}));
    d->animations.push_back(Anim("b", 0.5f, {{0.25f, "b0"}}));
    auto spin = Anim("spin", 1.0f, {{0.3f, "tick"}});
    wx::BoneTimeline bt;
    bt.bone = 1;
    bt.rotate = {{0, 0, wx::SkeletonCurve::Linear}, {1, 90, wx::SkeletonCurve::Linear}};
    spin.bones.push_back(bt);
    wx::SlotTimeline st;
    st.slot = 0;
    // Index 0 from the start, index 1 from 0.5 s on.
    st.attachment = {{0, 0}, {0.5f, 1}};
    spin.slots.push_back(st);
    d->animations.push_back(spin);
    d->Prepare();
    return d;
}

// Every callback of a state as one line: "Start a", "Event a a1", ...
struct Recorder {
    std::vector<std::string> lines;
    // The handlers keep this object's address and are not removed, so a Recorder must stay in
    // place while the state still raises callbacks.
    explicit Recorder(wx::AnimationState& s) {
        s.Start.Add([this](wx::TrackEntry* e) { lines.push_back("Start " + e->animationName()); });
        s.Interrupt.Add(
            [this](wx::TrackEntry* e) { lines.push_back("Interrupt " + e->animationName()); });
        s.Complete.Add(
            [this](wx::TrackEntry* e) { lines.push_back("Complete " + e->animationName()); });
        s.End.Add([this](wx::TrackEntry* e) { lines.push_back("End " + e->animationName()); });
        s.Event.Add([this](wx::TrackEntry* e, const wx::SkeletonEvent& ev) {
            lines.push_back("Event " + e->animationName() + " " + ev.name);
        });
    }
    std::vector<std::string> Take() {
        auto out = lines;
        lines.clear();
        return out;
    }
};

}  // namespace skeltest
