#pragma once
// Keeps the whole keyboard in view: on a screen narrower than the scene's width the camera
// shows more of the world, so no key is cut off at 4:3 and the notes keep their speed and
// columns; wider screens see more of the room at the sides.
#include "platform/object.h"

namespace wx {
class Camera;
}

namespace Piano {

class PianoFraming : public wx::Component {
public:
    // Half the width that must stay in view, and the least half-height, in world units.
    float halfWidth = 6.3f;
    float halfHeight = 3.75f;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    // Sets the camera's size for the screen now (the scene calls it while it is built, before
    // the first Awake, for what is laid out from the view).
    void Fit();
    // The camera size that shows `halfWidth` on a screen of `aspect` (width over height).
    static float SizeFor(float aspect, float halfWidth, float halfHeight);
};

}  // namespace Piano
