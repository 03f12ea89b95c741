#pragma once
// The press and release of a cell, handed to its board. While the ships are being placed the
// cells take no presses: ships are dropped, not tapped.
#include <functional>

#include "platform/event_system.h"
#include "platform/object.h"

namespace Battleships {

class Controller;

class ActionOnMouse : public wx::Component,
                      public wx::IPointerDownHandler,
                      public wx::IPointerUpHandler {
public:
    static inline wx::Ref<Controller> controller;
    int x = 0, y = 0;
    std::function<void()> actionDown, actionUp;

    // A press and its release, from the cell's own collider or from its board's reach.
    void Down();
    void Up();

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;

private:
    bool Ignored() const;
};

}  // namespace Battleships
