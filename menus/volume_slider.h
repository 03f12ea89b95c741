#pragma once
// One of the parents' volume sliders (music, voice or effects): a press or a drag along the
// bar sets the kind's level at once, so the change is heard while the finger moves; the value
// is written to the settings when the finger lifts, and a sample of the kind plays then.
#include <functional>

#include "platform/event_system.h"
#include "platform/object.h"

namespace wx {
class Image;
class RectTransform;
class Text;
}  // namespace wx

namespace Menu {

class VolumeSlider : public wx::Component,
                     public wx::IPointerDownHandler,
                     public wx::IPointerUpHandler,
                     public wx::IDragHandler {
public:
    // A ManagerSound kind.
    int type = 0;
    wx::Ref<wx::Image> fill;          // filled horizontally to the value
    wx::Ref<wx::RectTransform> knob;  // rides on the fill's end
    wx::Ref<wx::Text> valueText;      // "50 %"
    // Plays a sample of the kind (scene data: a line, an effect; the music already plays).
    std::function<void()> sample;

    void Start() override;
    void OnPointerDown(wx::PointerEventData& e) override;
    void OnDrag(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    // Shows the value the settings hold.
    void Refresh();
    void Inspect(wx::Inspector& ins) const override;

private:
    void SetFromScreen(wx::Vec2 screen);
    void Show(int percent);
};

}  // namespace Menu
