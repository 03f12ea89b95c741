#pragma once
// One slot of the board, in the shape of its piece: the pointer over it tells the controller
// which place a dragged piece would be dropped on.
#include "platform/event_system.h"
#include "platform/object.h"

namespace Puzzle {

class Controller;
class Puzzle;

class PieceDetection : public wx::Component,
                       public wx::IPointerEnterHandler,
                       public wx::IPointerExitHandler {
public:
    static inline wx::Ref<Puzzle> puzzle;
    static inline wx::Ref<Controller> controller;
    int id = 0;

    void OnPointerEnter(wx::PointerEventData& e) override;
    void OnPointerExit(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Puzzle
