#pragma once
// What a world figure (SkeletonAnimation) and a UI figure (SkeletonGraphic) share: the figure's
// data, its pose and its animation state, so code that plays animations takes either.
#include <string>

#include "platform/anim/skeleton.h"
#include "platform/anim/skeleton_animation_state.h"
#include "platform/anim/skeleton_data.h"

namespace wx {

class Inspector;

class SkeletonPlayer {
public:
    virtual ~SkeletonPlayer() = default;

    // The figure shown. After replacing it, call Initialize(true) (a figure left un-initialised
    // is rebuilt on its next frame).
    SkeletonDataPtr skeletonData;
    // Started on track 0 when (re)built; empty: the setup pose.
    std::string startingAnimation;
    bool startingLoop = true;
    // Speed of this figure only (the state has its own timeScale too).
    float timeScale = 1;

    // Builds the pose for `skeletonData`. Without `overwrite` a figure already built from the
    // same data is left as it is. The animation state object stays the same: handlers
    // subscribed to it keep working; its tracks end and clear.
    void Initialize(bool overwrite);
    bool valid() const { return skeleton_.data() != nullptr; }

    AnimationState& animationState() { return state_; }
    const AnimationState& animationState() const { return state_; }
    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }

    // The animation playing on a track, or "" (the dump shows track 0).
    std::string CurrentAnimationName(int track = 0) const;

protected:
    // Time runs in Update; the pose is applied in LateUpdate, after the frame's game code.
    void AdvanceTime(float dt);
    void ApplyPose();
    void InspectSkeleton(Inspector& ins) const;
    void CopySettingsTo(SkeletonPlayer& other) const;

private:
    Skeleton skeleton_;
    AnimationState state_;
    SkeletonDataPtr built_;
};

}  // namespace wx
