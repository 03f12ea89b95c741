#include "platform/anim/animation_event.h"

#include "platform/log.h"
#include "platform/object.h"

namespace wx {

void DispatchAnimationEvent(GameObject* target, const AnimationEvent& e) {
    if (e.callback) {
        e.callback();
        return;
    }
    if (!target) return;
    Ref<GameObject> alive(target);
    // By index and with a liveness check: a receiver may add components or destroy the object.
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c); r && r->OnAnimationEvent(e)) return;
    }
    if (!alive) return;
    Debug::LogWarning("AnimationEvent '" + e.functionName + "' has no receiver on " +
                      target->Path());
}

}  // namespace wx
