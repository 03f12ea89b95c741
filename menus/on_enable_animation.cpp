/*
 * Restarts the named animation at each enable, doing nothing without a name or an Animator.
 */
#include "menus/on_enable_animation.h"

#include "platform/anim/animator.h"

namespace Menu {

void OnEnableAnimation::OnEnable() {
    if (animationName.empty()) return;
    if (auto* animator = gameObject()->GetComponent<wx::Animator>())
        animator->Play(animationName, animationLayer, 0);
}

}  // namespace Menu
