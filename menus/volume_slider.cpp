/*
 * Turns a touch on the bar into a whole percent, passes it to ParentsSettings and draws it as
 * fill, knob and text. All three pointer handlers go through SetFromScreen, so a release takes its
 * own position into account before it saves.
 */
#include "menus/volume_slider.h"

#include <algorithm>
#include <cmath>

#include "core/parents_settings.h"
#include "platform/inspector.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layer.h"

namespace Menu {

void VolumeSlider::Start() {
    Refresh();
}

void VolumeSlider::Refresh() {
    Show(ParentsSettings::Volume(type));
}

void VolumeSlider::Show(int percent) {
    const float f = float(percent) / 100;
    if (wx::Image* i = fill.get()) i->fillAmount = f;
    if (wx::RectTransform* k = knob.get()) {
        // Both anchors sit at the same fraction, so the knob follows its parent's width without
        // any pixel sums.
        k->anchorMin.x = k->anchorMax.x = f;
        k->anchoredPosition.x = 0;
    }
    if (wx::Text* t = valueText.get()) t->text = std::to_string(percent) + " %";
}

void VolumeSlider::SetFromScreen(wx::Vec2 screen) {
    wx::Rect r;
    if (!wx::UILayer::ScreenRect(gameObject(), r) || r.width <= 0) return;
    // A bar from x 100, 400 wide, touched at 300 gives 0.5, so 50 percent; a finger past either
    // end holds 0 or 100.
    const float f = std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f);
    const int percent = static_cast<int>(std::lround(f * 100));
    // Heard at once; written when the finger lifts.
    ParentsSettings::SetVolume(type, percent, false);
    Show(percent);
}

void VolumeSlider::OnPointerDown(wx::PointerEventData& e) {
    SetFromScreen(e.position);
}

void VolumeSlider::OnDrag(wx::PointerEventData& e) {
    SetFromScreen(e.position);
}

void VolumeSlider::OnPointerUp(wx::PointerEventData& e) {
    SetFromScreen(e.position);
    ParentsSettings::Save();
    if (sample) sample();
}

void VolumeSlider::Inspect(wx::Inspector& ins) const {
    ins.Field("type", type);
    ins.Field("value", ParentsSettings::Volume(type));
}

}  // namespace Menu
