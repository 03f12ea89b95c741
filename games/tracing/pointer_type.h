#pragma once
// What a guide pointer does: starts a stroke (it must be pressed), marks a point on the way, or
// ends the stroke.
namespace Tracing {

enum class PointerType { StartPointer = 0, ContinuePointer = 1, EndPointer = 2 };

}  // namespace Tracing
