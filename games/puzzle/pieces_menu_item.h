#pragma once
// One thumbnail of the list: the piece's shape holding its part of the picture. A press that
// moves sideways (or not at all) picks the piece up; a mostly vertical one scrolls the list.
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class Image;
}

namespace Puzzle {

class Controller;

class PiecesMenuItem : public wx::Component, public wx::IPointerDownHandler {
public:
    static inline wx::Ref<Controller> controller;

    // The piece's rectangle inside the picture, pixels from its bottom-left.
    int left = 0, bottom = 0;
    int id = 0;
    // The thumbnail's own sprite (the piece's outline) in pixels.
    int width = 0, height = 0;
    wx::SpritePtr spr;
    wx::Ref<wx::Image> img;
    wx::Vec2 pointerDownPos;
    bool draging = false;
    int dragStep = -1;

    void Start() override;
    void Update() override;
    void OnPointerDown(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Puzzle
