#pragma once
// The four ways out of a cell. Up is toward higher rows.
namespace Pipes {

enum class Direction { right = 0, left = 1, up = 2, down = 3 };

}  // namespace Pipes
