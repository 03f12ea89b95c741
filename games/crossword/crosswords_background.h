#pragma once
// The board's background: a stroke let go over it (off the cells) still ends.
#include "platform/event_system.h"
#include "platform/object.h"

class CrosswordsBackground : public wx::Component,
                             public wx::IPointerDownHandler,
                             public wx::IPointerUpHandler {
public:
    void Start() override;
    // Takes the press, so that its release comes back here.
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;

private:
    wx::Ref<wx::Component> controller_;
};
