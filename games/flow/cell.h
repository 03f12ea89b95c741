#pragma once
// One square of a Flow grid. It takes the pointer for the controller (a press starts or picks up
// a pipe, entering it while drawing extends, cuts or finishes one) and shows the pipe segment
// that joins it to the cell before it.
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class SpriteRenderer;
}

namespace Flow {

class Controller;

class Cell : public wx::Component,
             public wx::IPointerDownHandler,
             public wx::IPointerUpHandler,
             public wx::IPointerEnterHandler,
             public wx::IPointerExitHandler {
public:
    static inline wx::Ref<Controller> controller;

    int x = 0, y = 0;  // y grows upward
    bool hasBall = false;
    int ballId = -1;
    bool inPath = false;
    // The segment towards the previous cell of the pipe; hidden at start.
    wx::Ref<wx::GameObject> pathTransform;
    wx::Ref<wx::SpriteRenderer> pathRenderer;
    // The bar lying (reaching left or right, `barSize` big) and standing (up or down, the same
    // size across). A bar is placed upright rather than turned: an upright picture is fitted to
    // the screen once and copied 1:1, so a finger drawing next to it repaints only what changed.
    wx::SpritePtr barLying, barStanding;
    wx::Vec2 barSize{1.38f, 0.38f};
    // A pale wash of the pipe's colour over the whole square while the cell is on a pipe.
    wx::Ref<wx::SpriteRenderer> fillRenderer;

    // Shows the segment reaching towards `direction` (0 right, 1 up, 2 left, 3 down: towards
    // the cell the pipe came from).
    void DrawPath(int direction);
    void Clear();
    void SetColor(wx::Color color);

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void OnPointerEnter(wx::PointerEventData& e) override;
    void OnPointerExit(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Color color_ = wx::Color::White();
};

}  // namespace Flow
