#pragma once
// The big start button over the piano: a tap that begins and ends on it starts the song.
#include "platform/event_system.h"
#include "platform/object.h"

namespace Piano {

class Controller;

class PlayButton : public wx::Component, public wx::IPointerClickHandler {
public:
    wx::Ref<Controller> controller;
    void OnPointerClick(wx::PointerEventData& e) override;
};

}  // namespace Piano
