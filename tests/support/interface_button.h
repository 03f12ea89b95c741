#pragma once
// A button of the interface over a game, like the side menu's tab in the top-left corner: a
// canvas above the world with one image that takes the pointer.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace interfacebutton {

// Placed from the screen's top-left corner (canvas units); laid out in the next frame.
inline wx::GameObject* InTheCorner(wx::Vec2 position = {90, -85}, wx::Vec2 size = {140, 170}) {
    wx::GameObject* canvas = wx::GameObject::Create("Overlay");
    canvas->AddComponent<wx::Canvas>()->sortingOrder = 10;
    wx::GameObject* button = wx::GameObject::Create("Button", canvas);
    button->AddComponent<wx::RectTransform>()->Set({0, 1}, position, size);
    button->AddComponent<wx::Image>();
    return button;
}

}  // namespace interfacebutton
