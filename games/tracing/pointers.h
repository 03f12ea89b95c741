#pragma once
// One guide pointer of a letter. Pressing it starts (or restarts) a section; a finger that
// slides onto it while pressing completes the section that leads to it. Either way it plays the
// pointer sound, also when the controller had nothing to do with the touch.
#include "games/tracing/pointer_type.h"
#include "platform/event_system.h"
#include "platform/object.h"

namespace Tracing {

class Controller;

class Pointers : public wx::Component,
                 public wx::IPointerDownHandler,
                 public wx::IPointerEnterHandler {
public:
    static inline wx::Ref<Controller> controller;
    PointerType pointerType = PointerType::ContinuePointer;

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerEnter(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Tracing
