/*
 * Shows one piece mask at a time and measures where it sits; the index in `pieces` is the piece
 * id, and the objects' own active flags are the only record of what shows.
 */
#include "games/puzzle/dragging_piece.h"

#include "platform/inspector.h"

namespace Puzzle {

// An id that matches no index, such as -1, switches them all off.
void DraggingPiece::ActivatePiece(int id) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (wx::GameObject* p = pieces[i].get()) p->SetActive(static_cast<int>(i) == id);
    }
}

void DraggingPiece::HidePieces() {
    ActivatePiece(-1);
}

Quillon::Vector3 DraggingPiece::GetOffset(int id) const {
    if (id < 0 || id >= static_cast<int>(pieces.size()) || !pieces[id]) return {};
    wx::Vec2 d = pieces[id]->transform().position() - transform().position();
    return {d.x, d.y, 0};
}

int DraggingPiece::activePiece() const {
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] && pieces[i]->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}

void DraggingPiece::Inspect(wx::Inspector& ins) const {
    ins.Field("activePiece", activePiece());
}

}  // namespace Puzzle
