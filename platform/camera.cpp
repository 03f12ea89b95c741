#include "platform/camera.h"

#include <algorithm>
#include <vector>

#include "platform/inspector.h"
#include "platform/screen.h"

namespace wx {

namespace {
// Left to the OS at exit: cameras freed by other statics' destructors still take themselves out.
std::vector<Camera*>& Cameras() {
    static auto* v = new std::vector<Camera*>;
    return *v;
}
}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras())
        if (!c->targetTexture && (!best || c->depth > best->depth)) best = c;
    return best;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

Camera::~Camera() {
    // Freed without OnDisable (its scene went while it was being made): never listed after.
    std::erase(Cameras(), this);
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

float Camera::aspect() const {
    return Screen::aspect();
}

float Camera::pixelsPerUnit() const {
    return orthographicSize > 0 ? Screen::height() / (2.0f * orthographicSize) : 1.0f;
}

Affine Camera::worldToScreen() const {
    // screen = scale * R(-rot) * (world - camPos) + half screen
    const Transform& t = transform();
    float ppu = pixelsPerUnit();
    Affine toCam = Affine::TRS(t.position(), t.rotation(), {1, 1}).Inverse();
    Affine toScreen{ppu, 0, 0, ppu, Screen::width() / 2.0f, Screen::height() / 2.0f};
    return toScreen * toCam;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return worldToScreen().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return worldToScreen().Inverse().Apply(screen);
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    return {screen.x / Screen::width(), screen.y / Screen::height()};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 v) const {
    return {v.x * Screen::width(), v.y * Screen::height()};
}

void Camera::Inspect(Inspector& ins) const {
    ins.Field("orthographicSize", orthographicSize);
    ins.Field("depth", depth);
}

}  // namespace wx
