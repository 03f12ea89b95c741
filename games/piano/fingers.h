#pragma once
// Chords: the runtime's pointer events follow only the first finger on the screen, so every
// further finger that goes down on a key is pressed on the key here, as the first one would be.
#include "platform/object.h"

namespace Piano {

class Controller;

class Fingers : public wx::Component {
public:
    wx::Ref<Controller> controller;
    void Update() override;

private:
    static constexpr int kNone = -1000;
    // The finger the pointer events follow: the first one down while no other is.
    int primary_ = kNone;
};

}  // namespace Piano
