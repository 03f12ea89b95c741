#include "games/helicopter/touch_detection.h"

#include "games/helicopter/controller.h"
#include "platform/inspector.h"

namespace Helicopter {

void TouchDetection::OnPointerDown(wx::PointerEventData& e) {
    if (held_) return;
    held_ = true;
    finger_ = e.pointerId;
    if (Controller* c = controller.get()) c->StartUp();
}

void TouchDetection::OnPointerUp(wx::PointerEventData& e) {
    if (!held_ || e.pointerId != finger_) return;
    held_ = false;
    if (Controller* c = controller.get()) c->EndUp();
}

void TouchDetection::OnDisable() {
    // Hidden with a finger down (the end of the flight): the lift stops with it.
    if (!held_) return;
    held_ = false;
    if (Controller* c = controller.get()) c->EndUp();
}

void TouchDetection::Inspect(wx::Inspector& ins) const {
    ins.Field("held", held_);
}

}  // namespace Helicopter
