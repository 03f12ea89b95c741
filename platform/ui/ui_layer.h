#pragma once
// The frame's UI work: lay out every canvas, draw them above the world in sorting order, and
// find the topmost graphic under the pointer.
#include <functional>
#include <vector>

#include "platform/math.h"

namespace wx {

class Graphics;
class GameObject;
class Canvas;

class UILayer {
public:
    static void Layout();
    static void Render(Graphics& g);
    // Root canvases of every loaded scene, in drawing order.
    static std::vector<Canvas*> Canvases();
    // Screen rectangle (pixels, y-up) of a laid-out UI object; false when it is not UI.
    static bool ScreenRect(const GameObject* go, Rect& out);
    // Registers the UI's hit test with the event system (once).
    static void Install();
};

}  // namespace wx
