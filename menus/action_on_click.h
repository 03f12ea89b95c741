#pragma once
// Forwards a press on the object's collider to actions the scene binds.
#include <functional>
#include <vector>

#include "platform/event_system.h"
#include "platform/object.h"

namespace Menu {

class ActionOnClick : public wx::Component, public wx::IPointerDownHandler {
public:
    std::vector<std::function<void()>> function;

    void OnPointerDown(wx::PointerEventData& e) override;
};

}  // namespace Menu
