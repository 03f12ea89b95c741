#pragma once
// A card of the template game. It reaches its game through the running controller.
#include "platform/object.h"

namespace NewGameTest {

class Controller;

class Card : public wx::Component {
public:
    // The running controller; empty once it is gone.
    static inline wx::Ref<Controller> controller;

    void Start() override {}
    void Update() override {}
};

}  // namespace NewGameTest
