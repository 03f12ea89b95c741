/*
 * Builds the canvases, rectangles, images and simple sprites that UI tests and sprite tests are
 * made of. A test makes a canvas first and passes it, or an object below it, as the parent of the
 * rest. The sprites are drawn from SVG text, so no image files are needed.
 */
#pragma once
// Small builders for UI tests: a canvas on the reference screen and rectangles in it.
#include <string>

#include "platform/object.h"
#include "platform/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wxtest {

inline wx::GameObject* MakeCanvas(int order = 0) {
    wx::GameObject* go = wx::GameObject::Create("Canvas");
    go->AddComponent<wx::Canvas>()->sortingOrder = order;
    return go;
}

// A rectangle centred at `pos` (canvas units from the parent's centre).
inline wx::GameObject* MakeRect(const std::string& name, wx::GameObject* parent, wx::Vec2 pos,
                                wx::Vec2 size) {
    wx::GameObject* go = wx::GameObject::Create(name, parent);
    // Anchored to the parent's centre with y up: {-467, 275} lies to the upper left.
    go->AddComponent<wx::RectTransform>()->Set({0.5f, 0.5f}, pos, size);
    return go;
}

// Returns the image rather than its object; reach that through gameObject() to add a mask or
// children.
inline wx::Image* MakeImage(const std::string& name, wx::GameObject* parent, wx::Vec2 pos,
                            wx::Vec2 size, wx::Color color) {
    wx::GameObject* go = MakeRect(name, parent, pos, size);
    auto* img = go->AddComponent<wx::Image>();
    img->color = color;
    return img;
}

// White, so an image's tint is the colour seen. The circle touches all four sides, which makes its
// radius half the drawn size.
inline wx::SpritePtr CircleSprite() {
    return wx::Sprite::FromSvg("circle",
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<circle cx="50" cy="50" r="50" fill="#fff"/></svg>)");
}

inline wx::SpritePtr SquareSprite(const char* fill = "#fff") {
    return wx::Sprite::FromSvg(
        "square", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect width="100" height="100" fill=")") +
                      fill + R"("/></svg>)");
}

// Packed as red, green, blue without alpha, to compare with PixelAt().
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0x000000;

}  // namespace wxtest
