#include "games/puzzle/piece_detection.h"

#include "games/puzzle/controller.h"
#include "platform/input.h"
#include "platform/inspector.h"

namespace Puzzle {

void PieceDetection::OnPointerEnter(wx::PointerEventData& /*e*/) {
    if (Controller* c = controller.get()) c->MouseOverPlace(id);
}

void PieceDetection::OnPointerExit(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    if (!c) return;
    // A lifted finger leaves the slot in the very frame it drops the piece there: that drop
    // still belongs to this slot. Another slot entered first keeps its claim.
    if (wx::Input::GetMouseButtonUp(0) || c->lastPieceOver != id) return;
    c->MouseOverPlace(-1);
}

void PieceDetection::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
}

}  // namespace Puzzle
