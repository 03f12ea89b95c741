/*
 * Lights and sounds one button, and hands presses to the shared controller. A press does not light
 * it here: that takes a call to LightAnimation, which runs Light as a routine.
 */
#include "games/simon/simon_button.h"

#include "core/manager_sound.h"
#include "games/simon/controller.h"
#include "platform/inspector.h"

namespace Simon {

void SimonButton::Awake() {
    if (wx::GameObject* h = highlight.get()) h->SetActive(false);
}

void SimonButton::OnPointerDown(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->ClickButton(id);
}

void SimonButton::LightAnimation(float time) {
    // A light still running would switch the new one off half-way.
    if (light_) StopRoutine(light_);
    light_ = StartRoutine(Light(time));
}

wx::Routine SimonButton::Light(float time) {
    if (wx::GameObject* h = highlight.get()) h->SetActive(true);
    Controller* c = controller.get();
    if (c && id >= 0 && id < static_cast<int>(c->sounds.size()))
        ManagerSound::PlayEffect(c->sounds[id]);
    // With a time of 0.9 the button is lit for 0.45 s, then dark for 0.45 s.
    co_await wx::Seconds{time * 0.5f};
    if (wx::GameObject* h = highlight.get()) h->SetActive(false);
    co_await wx::Seconds{time * 0.5f};
    // Zero means there is no routine to stop; the dark half still counts as running.
    light_ = 0;
}

bool SimonButton::lit() const {
    wx::GameObject* h = highlight.get();
    return h && h->activeSelf();
}

void SimonButton::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("lit", lit());
}

}  // namespace Simon
