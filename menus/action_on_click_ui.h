#pragma once
// Forwards a click on a UI element (pressed and released on it) to an action set by code, with
// the element's label and picture at hand for the code that fills them (the gate's digits).
#include <functional>

#include "platform/event_system.h"
#include "platform/object.h"

namespace wx {
class Image;
class Text;
}  // namespace wx

namespace Menu {

class ActionOnClickUI : public wx::Component, public wx::IPointerClickHandler {
public:
    std::function<void()> function;
    wx::Ref<wx::Text> text;
    wx::Ref<wx::Image> image;

    void OnPointerClick(wx::PointerEventData& e) override;
};

}  // namespace Menu
