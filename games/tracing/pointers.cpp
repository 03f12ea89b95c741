#include "games/tracing/pointers.h"

#include "core/manager_sound.h"
#include "games/tracing/controller.h"
#include "platform/input.h"
#include "platform/inspector.h"

namespace Tracing {

void Pointers::OnPointerDown(wx::PointerEventData& e) {
    if (e.button != wx::PointerEventData::InputButton::Left) return;
    Controller* c = controller.get();
    if (!c) return;
    c->NextPointer(true);
    ManagerSound::PlayEffect(c->pointerSound);
}

void Pointers::OnPointerEnter(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    // A mouse hovering over the letter traces nothing: only a held press slides onto a pointer.
    if (!c || !wx::Input::GetMouseButton(0)) return;
    c->NextPointer(false);
    ManagerSound::PlayEffect(c->pointerSound);
}

void Pointers::Inspect(wx::Inspector& ins) const {
    ins.Field("pointerType", static_cast<int>(pointerType));
    // The way its arrow points, degrees counter-clockwise from up, as the child sees it.
    ins.Field("arrow", transform().localRotation);
}

}  // namespace Tracing
