#pragma once
// One area of a picture: a tap fills it with the chosen paint; the right colour stays and
// earns stars, a wrong one is flagged and fades back to white, ready for another try.
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class SpriteRenderer;
}

namespace Areas {

class Controller;

class Painter : public wx::Component, public wx::IPointerClickHandler {
public:
    static inline wx::Ref<Controller> controller;

    // Index into the palette of its picture.
    int correctColor = 0;
    // Index of its picture in the controller's `prefabs`.
    int owner = 0;
    // Where a finger paints it, in the area's own space: well inside, clear of what lies over it.
    wx::Vec2 tapPoint{0, 0};

    // Seconds from a fill to its verdict, and of the fade back to white.
    static constexpr float kRightDelay = 0.2f;
    static constexpr float kWrongDelay = 0.42f;
    static constexpr float kFadeTime = 0.42f;

    bool painted() const { return painted_; }
    wx::Color color() const;
    // The area's colour is its palette entry `correctColor`.
    bool PaintedCorrectly() const;
    // White again.
    void Reset();
    // Fills the area with palette entry `colorIndex` and judges it; what a tap does.
    void Paint(int colorIndex);
    wx::Vec2 TapWorld() const { return transform().TransformPoint(tapPoint); }

    void Awake() override;
    void OnPointerClick(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine RightLater();
    wx::Routine WrongLater(int fill, wx::Color from);
    void SetColor(wx::Color c);

    wx::Ref<wx::SpriteRenderer> renderer_;
    bool painted_ = false;
    // Counts fills: a fade that a newer fill has overtaken stops where it is.
    int fills_ = 0;
};

}  // namespace Areas
