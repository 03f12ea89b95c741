#pragma once
// A wagon of the train: it takes the balls of its colour. The controller learns which wagon
// the pointer is over from its enter and leave.
#include "platform/event_system.h"
#include "platform/object.h"

namespace Organize {

class Controller;

class Wagon : public wx::Component,
              public wx::IPointerEnterHandler,
              public wx::IPointerExitHandler {
public:
    static inline wx::Ref<Controller> controller;

    int id = 0;

    void OnPointerEnter(wx::PointerEventData& e) override;
    void OnPointerExit(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Organize
