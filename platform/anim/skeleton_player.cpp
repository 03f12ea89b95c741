/*
 * Keeps a figure's pose and animation state bound to one skeleton data. Advancing time moves the
 * tracks, and applying the pose writes them into the skeleton. Both first rebuild when the data
 * pointer differs from the one last built, so either may come first after a swap.
 */
#include "platform/anim/skeleton_player.h"

#include "platform/frame_demand.h"
#include "platform/inspector.h"

namespace wx {

void SkeletonPlayer::Initialize(bool overwrite) {
    if (!overwrite && built_ && built_ == skeletonData) return;
    // Recorded before ApplyPose runs below: its own check would otherwise call back into here
    // without end.
    built_ = skeletonData;
    state_.SetData(skeletonData);
    skeleton_.SetData(skeletonData);
    if (skeletonData && !startingAnimation.empty())
        state_.SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
}

std::string SkeletonPlayer::CurrentAnimationName(int track) const {
    TrackEntryPtr e = state_.GetCurrent(track);
    return e ? e->animationName() : std::string();
}

void SkeletonPlayer::AdvanceTime(float dt) {
    if (built_ != skeletonData) Initialize(true);
    state_.Update(dt * timeScale);
    // A figure holding its last pose needs no frames; one that moves has the motion's rate.
    if (timeScale != 0 && state_.timeScale != 0 && state_.moving()) FrameDemand::Motion();
}

void SkeletonPlayer::ApplyPose() {
    if (built_ != skeletonData) Initialize(true);
    state_.Apply(skeleton_);
}

void SkeletonPlayer::InspectSkeleton(Inspector& ins) const {
    ins.Field("skeletonData", skeletonData ? skeletonData->name : std::string());
    TrackEntryPtr e = state_.GetCurrent(0);
    ins.Field("animation", e ? e->animationName() : std::string());
    ins.Field("loop", e ? e->loop : false);
    ins.Field("trackTime", e ? e->trackTime : 0.0f);
    ins.Field("timeScale", timeScale);
}

void SkeletonPlayer::CopySettingsTo(SkeletonPlayer& o) const {
    o.skeletonData = skeletonData;
    std::string now = CurrentAnimationName(0);
    // The copy starts with what plays now, falling back to the configured start when track 0 is
    // empty. Nothing is rebuilt here.
    o.startingAnimation = now.empty() ? startingAnimation : now;
    TrackEntryPtr e = state_.GetCurrent(0);
    o.startingLoop = e ? e->loop : startingLoop;
    o.timeScale = timeScale;
}

}  // namespace wx
