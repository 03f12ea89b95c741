#pragma once
// The whole screen as one button for the helicopter: a finger down lifts, the same finger up
// lets the character fall. A second finger while one is held changes nothing.
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/ui/graphic.h"

namespace Helicopter {

class Controller;

// Catches the pointer over its rectangle and draws nothing (a see-through picture would still
// be blended over the whole screen every frame).
class TouchArea : public wx::Graphic {
public:
    void DrawUI(wx::UIDrawContext& /*ctx*/) override {}
};

class TouchDetection : public wx::Component,
                       public wx::IPointerDownHandler,
                       public wx::IPointerUpHandler {
public:
    wx::Ref<Controller> controller;

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void OnDisable() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    bool held_ = false;
    int finger_ = 0;
};

}  // namespace Helicopter
