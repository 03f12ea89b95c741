#pragma once
// The start button over the darkened board: a tap that begins and ends on it starts the game.
#include "platform/event_system.h"
#include "platform/object.h"

namespace Simon {

class Controller;

class PlayButton : public wx::Component, public wx::IPointerClickHandler {
public:
    static inline wx::Ref<Controller> controller;
    void OnPointerClick(wx::PointerEventData& e) override;
};

}  // namespace Simon
