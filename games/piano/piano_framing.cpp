/*
 * Refits the camera's half-height to the screen's shape every frame.
 */
#include "games/piano/piano_framing.h"

#include <algorithm>

#include "platform/camera.h"

namespace Piano {

float PianoFraming::SizeFor(float aspect, float halfWidth, float halfHeight) {
    if (aspect <= 0) return halfHeight;
    // At 4:3, 6.3 / 1.333 gives 4.725; at 16:9 it gives 3.54, so 3.75 wins.
    return std::max(halfHeight, halfWidth / aspect);
}

void PianoFraming::Fit() {
    if (auto* cam = gameObject()->GetComponent<wx::Camera>())
        cam->orthographicSize = SizeFor(cam->aspect(), halfWidth, halfHeight);
}

}  // namespace Piano
