#pragma once
// One card of the choice bar: a tap (pressed and released on it) answers with its index.
#include "platform/event_system.h"
#include "platform/object.h"

namespace Pixelate {

class Controller;

class Choice : public wx::Component, public wx::IPointerClickHandler {
public:
    int index = 0;
    wx::Ref<Controller> controller;
    // The picture on the card.
    wx::Ref<wx::GameObject> picture;

    void OnPointerClick(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Pixelate
