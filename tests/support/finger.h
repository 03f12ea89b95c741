#pragma once
// A finger on the world, as a child copies the tutorial hand: it presses at one world point,
// slides in even steps to another and lifts there, one frame for each.
#include <functional>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/math.h"

namespace finger {

inline void Drag(wx::Vec2 from, wx::Vec2 to, int steps, const std::function<void()>& frame) {
    wx::Camera* cam = wx::Camera::main();
    if (!cam) return;
    wx::Input::OnPointer(wx::PointerAction::Move, cam->WorldToScreenPoint(from));
    wx::Input::OnPointer(wx::PointerAction::Down, cam->WorldToScreenPoint(from));
    frame();
    for (int k = 1; k <= steps; ++k) {
        wx::Input::OnPointer(wx::PointerAction::Move,
                             cam->WorldToScreenPoint(wx::Vec2::Lerp(from, to, k / float(steps))));
        frame();
    }
    wx::Input::OnPointer(wx::PointerAction::Up, cam->WorldToScreenPoint(to));
    frame();
}

}  // namespace finger
