/*
 * Fits the camera and its backdrop to the screen. Update repeats the check each frame, but Fit
 * goes on only when the aspect ratio has moved by at least 0.0001 since the last time.
 */
#include "games/puzzle/puzzle_camera_fixer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/renderer.h"

namespace Puzzle {

const CameraValues* PuzzleCameraFixer::Pick(const std::vector<CameraValues>& values, float aspect) {
    const CameraValues* best = nullptr;
    double distance = 2147483648.0;
    for (const CameraValues& v : values) {
        double d = std::fabs(static_cast<double>(v.aspectRatio) - aspect);
        // The strict comparison keeps the first of equals. An aspect of 1.7 lies 0.1 from 1.6 and
        // 0.078 from 16:9, so 16:9 wins.
        if (d < distance) {
            distance = d;
            best = &v;
        }
    }
    return best;
}

void PuzzleCameraFixer::Awake() {
    Fit();
}

void PuzzleCameraFixer::Update() {
    Fit();
}

void PuzzleCameraFixer::Fit() {
    auto* cam = gameObject()->GetComponent<wx::Camera>();
    if (!cam) return;
    float a = cam->aspect();
    if (std::fabs(a - aspect_) < 1e-4f) return;
    aspect_ = a;
    const CameraValues* v = Pick(cameraValues, a);
    if (!v) return;
    cam->orthographicSize = static_cast<float>(v->size);
    transform().SetPosition({v->position.x, v->position.y});
    wx::SpriteRenderer* b = backdrop.get();
    if (!b || !b->sprite) return;
    wx::Vec2 own = b->sprite->worldSize();
    if (own.x <= 0 || own.y <= 0) return;
    float h = 2 * cam->orthographicSize, w = h * a;
    // The larger scale covers both directions: at size 4 and 16:9 the view is 14.2 by 8, so a 20
    // by 10 picture scales by max(0.71, 0.8) = 0.8 to 16 by 8.
    float s = std::max(w / own.x, h / own.y);
    b->size = {own.x * s, own.y * s};
    b->transform().SetPosition({v->position.x, v->position.y});
}

}  // namespace Puzzle
