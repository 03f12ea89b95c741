#pragma once
// The ball button: every press adds one ball to the answer.
#include "platform/event_system.h"
#include "platform/object.h"

namespace Operations {

class Controller;

class AnswerButton : public wx::Component,
                     public wx::IPointerClickHandler,
                     public wx::IPointerDownHandler,
                     public wx::IPointerUpHandler {
public:
    static inline wx::Ref<Controller> controller;

    void Answer();
    void OnPointerClick(wx::PointerEventData& e) override;
    // The button sinks a little while held.
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
};

}  // namespace Operations
