#pragma once
// The letter itself, whose touch area is its shape: a finger that leaves it while tracing must
// redo the section.
#include <string>
#include <vector>

#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"

namespace Tracing {

class Controller;

class Letters : public wx::Component, public wx::IPointerExitHandler {
public:
    static inline wx::Ref<Controller> controller;
    // Which letter this is (for the log and the dump).
    std::string letter;
    // The dotted middle line of each stroke, in writing order and direction, in the letter's
    // own space: the way a finger is meant to go.
    std::vector<std::vector<wx::Vec2>> strokes;

    void OnPointerExit(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Tracing
