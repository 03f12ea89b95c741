/*
 * Counts hits on a mole and plays a random reaction, then returns it to idle.
 */
#include "games/wakamole/target.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/inspector.h"
#include "platform/random.h"

namespace Wakamole {

void Target::Hit() {
    hits_ += 1;
    wx::SkeletonAnimation* s = spine.get();
    // The hit is already counted here, so a target without animations still keeps its count.
    if (!s || hitAnimations.empty()) return;
    const std::string& name =
        hitAnimations[wx::Random::Range(0, static_cast<int>(hitAnimations.size()))];
    s->animationState().SetAnimation(0, name, false);
    s->animationState().AddAnimation(0, "idle", true, 0);
}

void Target::Inspect(wx::Inspector& ins) const {
    ins.Field("hits", hits_);
}

}  // namespace Wakamole
