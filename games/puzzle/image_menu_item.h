#pragma once
// One picture of the menu, in its frame; the frame is lit on the chosen one.
#include "platform/event_system.h"
#include "platform/object.h"

namespace wx {
class Image;
}

namespace Puzzle {

class Controller;

class ImageMenuItem : public wx::Component, public wx::IPointerClickHandler {
public:
    static inline wx::Ref<Controller> controller;
    wx::Ref<wx::Image> myImage;
    wx::Ref<wx::Image> childImage;

    void OnPointerClick(wx::PointerEventData& e) override;
};

}  // namespace Puzzle
