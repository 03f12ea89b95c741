/*
 * Eases an object's local position and scale to the pose that `poseOf` gives for a named state.
 * Play looks the pose up and starts a coroutine that moves one step a frame; Update watches the
 * aspect and, when it changes, cancels that coroutine and jumps to the state's new pose. An
 * unknown state leaves the object's pose and current state as they were.
 */
#include "games/battleships/motion.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/time.h"

namespace Battleships {

float Motion::Aspect() const {
    wx::Camera* cam = wx::Camera::main();
    return cam ? cam->aspect() : 1334.0f / 750.0f;
}

void Motion::Play(const std::string& state) {
    Pose to;
    aspect_ = Aspect();
    if (!poseOf || !poseOf(state, aspect_, to)) {
        wx::Debug::LogWarning("Battleships: no state \"" + state + "\" on " + gameObject()->name);
        return;
    }
    state_ = state;
    // Two running moves would both write the transform; the new one starts from wherever the old
    // one had got to.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Move(to));
}

wx::Routine Motion::Move(Pose to) {
    moving_ = true;
    wx::Transform& t = transform();
    wx::Vec2 p0 = t.localPosition;
    float s0 = t.localScale.x;
    float elapsed = 0;
    while (elapsed < duration) {
        float f = elapsed / duration;
        // Smoothstep, slow at both ends: 0.25 becomes 0.156, 0.5 stays 0.5.
        f = f * f * (3 - 2 * f);
        t.localPosition = wx::Vec2::Lerp(p0, to.position, f);
        float s = s0 + (to.scale - s0) * f;
        t.localScale = {s, s};
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    // The last eased step stops short of the target, so the exact pose is set here.
    t.localPosition = to.position;
    t.localScale = {to.scale, to.scale};
    moving_ = false;
}

void Motion::Update() {
    // The screen changed shape: stand where the state now puts this object.
    float a = Aspect();
    if (state_.empty() || std::fabs(a - aspect_) < 1e-4f) return;
    aspect_ = a;
    Pose to;
    if (!poseOf || !poseOf(state_, a, to)) return;
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
    // A stopped Move never reaches the line that clears this.
    moving_ = false;
    transform().localPosition = to.position;
    transform().localScale = {to.scale, to.scale};
}

void Motion::Inspect(wx::Inspector& ins) const {
    ins.Field("state", state_);
    ins.Field("moving", moving_);
}

}  // namespace Battleships
