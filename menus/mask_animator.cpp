/*
 * Steps a sprite mask through a list of pictures in a routine that waits frameDuration between
 * them.
 */
#include "menus/mask_animator.h"

#include <utility>

#include "platform/effects/sprite_mask.h"

namespace Menu {

void MaskAnimator::Start() {
    mask_ = gameObject()->GetComponent<wx::SpriteMask>();
    frames_ = static_cast<int>(sprites.size());
}

void MaskAnimator::StartAnimation() {
    // Allows the animation to be started before Start has looked up the mask.
    if (!mask_) Start();
    // Two routines at once would both write the mask's sprite.
    if (running_) StopRoutine(routine_);
    routine_ = StartRoutine(Run());
}

void MaskAnimator::SetSprites(std::vector<wx::SpritePtr> frames) {
    sprites = std::move(frames);
    frames_ = static_cast<int>(sprites.size());
}

void MaskAnimator::SetFrameDuration(float seconds) {
    frameDuration = seconds;
}

wx::Routine MaskAnimator::Run() {
    running_ = true;
    // With no frames there is nothing to step through, and looping would spin in one frame.
    while (frames_ > 0) {
        // Both bounds are read again after each wait, because SetSprites can swap in a shorter
        // list while the routine is suspended.
        for (int p = 0; p < frames_ && p < static_cast<int>(sprites.size()); ++p) {
            frame_ = p;
            if (wx::SpriteMask* m = mask_.get()) m->sprite = sprites[p];
            co_await wx::Seconds{frameDuration};
        }
        if (!loop) break;
    }
    running_ = false;
    if (!loop && selfDestroy)
        if (wx::GameObject* root = rootObject.get()) wx::Destroy(root);
}

}  // namespace Menu
