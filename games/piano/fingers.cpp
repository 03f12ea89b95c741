/*
 * Leaves the first finger to the pointer events and, for any other finger that lands on an active
 * key, records the press point and calls KeyDown.
 */
#include "games/piano/fingers.h"

#include "games/piano/controller.h"
#include "games/piano/key.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"

namespace Piano {

void Fingers::Update() {
    Controller* c = controller.get();
    wx::Camera* cam = wx::Camera::main();
    if (!c || !cam) return;
    bool primaryGone = false;
    for (int i = 0; i < wx::Input::touchCount(); ++i) {
        wx::Touch t = wx::Input::GetTouch(i);
        if (t.phase == wx::TouchPhase::Ended || t.phase == wx::TouchPhase::Canceled) {
            primaryGone |= t.fingerId == primary_;
            continue;
        }
        if (t.phase != wx::TouchPhase::Began) continue;
        if (primary_ == kNone) {
            primary_ = t.fingerId;  // its press reaches its key as a pointer event
            continue;
        }
        wx::Vec2 world = cam->ScreenToWorldPoint(t.position);
        for (auto& ref : c->keys) {
            Key* key = ref.get();
            auto* col = key ? key->gameObject()->GetComponent<wx::Collider2D>() : nullptr;
            if (!col || !col->isActiveAndEnabled() || !col->OverlapPoint(world)) continue;
            c->SetPressPoint(world);
            key->KeyDown();
            break;
        }
    }
    // Cleared only after the loop: if the first finger lifts in the frame a second one lands, the
    // second is still pressed here and not taken for the new first finger.
    if (primaryGone || wx::Input::touchCount() == 0) primary_ = kNone;
}

}  // namespace Piano
