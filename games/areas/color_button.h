#pragma once
// One pot of the palette. A tap chooses its paint; the controller then hides every marker, so
// the pot shows its own marker again and gives a little bounce, for the child to see which
// paint is on the brush.
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace Areas {

class Controller;

class ColorButton : public wx::Component, public wx::IPointerClickHandler {
public:
    int index = 0;
    wx::Ref<Controller> controller;

    // The selection marker: the first child of the pot's parent.
    wx::GameObject* marker() const;
    void ShowMarker(bool shown);

    void OnPointerClick(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Bounce();
};

}  // namespace Areas
