#pragma once
// One of the four big buttons. It lights, and sounds its note, when the series shows it or the
// child presses it; a press goes to the controller, which judges it.
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace Simon {

class Controller;

class SimonButton : public wx::Component, public wx::IPointerDownHandler {
public:
    static inline wx::Ref<Controller> controller;

    int id = 0;
    wx::Ref<wx::GameObject> highlight;

    // Lit for the first half of `time`, then dark for the rest, with the button's note.
    void LightAnimation(float time);
    bool lit() const;

    void Awake() override;
    void OnPointerDown(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Light(float time);
    RoutineId light_ = 0;
};

}  // namespace Simon
