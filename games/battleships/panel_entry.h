#pragma once
// One ship type waiting in the panel; a press takes it out to be dragged onto the board.
#include "platform/event_system.h"
#include "platform/object.h"

namespace wx {
class SpriteRenderer;
}

namespace Battleships {

class Panel;

class PanelEntry : public wx::Component, public wx::IPointerDownHandler {
public:
    wx::Ref<wx::SpriteRenderer> sprite;
    wx::Ref<Panel> panel;
    int id = -1;

    void OnPointerDown(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Battleships
