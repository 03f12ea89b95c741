#pragma once
// What follows the finger: the picture under one mask per piece, of which only the dragged
// piece's is on. Moving this root moves the picture and the masks together, so the piece
// shows the very part of the picture it will show on the board.
#include <vector>

#include "platform/object.h"
#include "util/utils.h"

namespace Puzzle {

class DraggingPiece : public wx::Component {
public:
    std::vector<wx::Ref<wx::GameObject>> pieces;

    void ActivatePiece(int id);
    void HidePieces();
    // World position of piece `id` minus the root's.
    Quillon::Vector3 GetOffset(int id) const;
    int activePiece() const;

    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Puzzle
