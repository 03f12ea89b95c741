#pragma once
// The scene tree as JSON: every active object with its path, world position, screen rectangle
// (pixels, origin top left), renderer sprite and colour, label text, and its components with
// the plain fields they show.
#include <string>

#include "platform/math.h"

namespace wx {
class GameObject;
}

namespace app {

// Where an object is on screen (pixels, y-up): its UI rectangle, else its renderer's bounds,
// else its collider's. False when it has none.
bool ScreenRectOf(const wx::GameObject* go, wx::Rect& out);
// The same in script coordinates: origin top left.
bool ScriptRectOf(const wx::GameObject* go, wx::Rect& out);
std::string DumpJson();

}  // namespace app
