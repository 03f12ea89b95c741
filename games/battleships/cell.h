#pragma once
// One cell of a board: it lights up under the pointer (a ship being dragged, a finger about to
// fire) and tells the controller which cell that is.
#include "platform/event_system.h"
#include "platform/object.h"

namespace wx {
class SpriteRenderer;
}

namespace Battleships {

class Board;
class Controller;

class Cell : public wx::Component, public wx::IPointerEnterHandler, public wx::IPointerExitHandler {
public:
    static inline wx::Ref<Controller> controller;
    int x = 0, y = 0;
    wx::Ref<Board> board;
    wx::Ref<wx::SpriteRenderer> spriteRenderer;  // the highlight

    void Start() override;
    void OnPointerEnter(wx::PointerEventData& e) override;
    void OnPointerExit(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    void SetAlpha(float a);
};

}  // namespace Battleships
