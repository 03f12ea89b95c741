/*
 * Turns a tap on a paint pot into the controller's selected colour, then marks the pot and bounces
 * it. Taps are ignored once the game is finished or when the picture has no paint at this index.
 */
#include "games/areas/color_button.h"

#include <cmath>

#include "games/areas/controller.h"
#include "platform/inspector.h"
#include "platform/time.h"

namespace Areas {

wx::GameObject* ColorButton::marker() const {
    wx::GameObject* slot = gameObject()->parent();
    if (!slot || slot->transform().childCount() == 0) return nullptr;
    wx::GameObject* first = slot->transform().GetChildObject(0);
    // A pot that is itself the first child has no marker; returning it would let ShowMarker(false)
    // switch off the pot.
    return first == gameObject() ? nullptr : first;
}

void ColorButton::ShowMarker(bool shown) {
    if (wx::GameObject* m = marker()) m->SetActive(shown);
}

void ColorButton::OnPointerClick(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    if (!c || c->gameFinished || !c->HasColor(index)) return;
    c->SelectColor(index);
    ShowMarker(true);
    // Two bounces running together would both write localScale.
    StopAllRoutines();
    StartRoutine(Bounce());
}

wx::Routine ColorButton::Bounce() {
    constexpr float kTime = 0.25f;
    float t = 0;
    while (t < kTime) {
        // Half a sine wave: halfway, at 0.125 s, the scale peaks at 1.18.
        float s = 1 + 0.18f * std::sin(wx::kPi * t / kTime);
        transform().localScale = {s, s};
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
    }
    transform().localScale = {1, 1};
}

void ColorButton::Inspect(wx::Inspector& ins) const {
    ins.Field("index", index);
    wx::GameObject* m = marker();
    ins.Field("marked", m && m->activeSelf());
}

}  // namespace Areas
