#pragma once
// The check button: judges the answer built so far.
#include "platform/event_system.h"
#include "platform/object.h"

namespace Operations {

class Controller;

class CheckButton : public wx::Component,
                    public wx::IPointerClickHandler,
                    public wx::IPointerDownHandler,
                    public wx::IPointerUpHandler {
public:
    wx::Ref<Controller> controller;

    void OnPointerClick(wx::PointerEventData& e) override;
    // The button sinks a little while held.
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
};

}  // namespace Operations
