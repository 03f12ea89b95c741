#pragma once
// The carousel's pieces: an item (one character standing on the circle, drawn smaller and
// higher the further back it stands) and a click zone (an input area that hands its pointer
// events to the menu).
#include "menus/circular_menu.h"
#include "platform/event_system.h"
#include "platform/object.h"

namespace Menu {

class CircularMenuItem : public wx::Component {
public:
    static inline wx::Ref<CircularMenu> menu;
    int id = 0;

    // How depth shows on a flat screen: the front of the circle at full size, the back at
    // `farScale` and `farLift` world units higher, a little shaded.
    float nearScale = 1;
    float farScale = 0.55f;
    float farLift = 0.9f;
    float farShade = 0.78f;

    const CarouselPoint& point() const { return point_; }
    // Stands the item at `p` (about the pivot) and updates how it is drawn.
    void Place(CarouselPoint p);
    // The depth on [0 front, 1 back] for a circle of `radius`.
    float Depth() const;
    float radius = 1;

    void Inspect(wx::Inspector& ins) const override;

private:
    CarouselPoint point_;
};

class ClickZone : public wx::Component,
                  public wx::IPointerDownHandler,
                  public wx::IPointerUpHandler {
public:
    static inline wx::Ref<CircularMenu> controller;
    // 0 centre, 1 back arrow, 2 forward arrow, 3 tower.
    int id = 0;

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override { pressed_ = false; }
    void Inspect(wx::Inspector& ins) const override;

private:
    bool pressed_ = false;
};

}  // namespace Menu
