/*
 * An enabled effect installs a world pass that calls its RenderImage. The pass holds a Ref, so
 * once the effect is gone the world is drawn plainly.
 */
#include "platform/effects/image_effect_base.h"

#include "platform/engine.h"

namespace wx {

namespace {
Ref<ImageEffectBase>& Active() {
    static Ref<ImageEffectBase> active;
    return active;
}
}  // namespace

void ImageEffectBase::OnEnable() {
    Active() = this;
    Ref<ImageEffectBase> self = this;
    Engine::SetWorldPass([self](Graphics& g) {
        if (ImageEffectBase* e = self.get()) {
            e->RenderImage(g);
        } else {
            Engine::DrawWorld(g);
        }
    });
}

void ImageEffectBase::OnDisable() {
    // An effect already replaced by a later one must not remove that one's pass.
    if (Active().get() != this) return;
    Active() = nullptr;
    Engine::SetWorldPass(nullptr);
}

}  // namespace wx
