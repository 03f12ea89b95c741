#pragma once
// The ships still to place, one entry per ship type, beside the child's board.
#include <vector>

#include "games/battleships/controller.h"
#include "platform/object.h"

namespace Battleships {

class Motion;
class PanelEntry;

class Panel : public wx::Component {
public:
    bool selectable = false;
    wx::Ref<Controller> controller;
    wx::Ref<Motion> animator;
    wx::Ref<wx::GameObject> normalObj;
    std::vector<wx::Ref<PanelEntry>> normalEntries;
    std::vector<Controller::Piece> pieces;
    int clickedId = -1;

    void Fill(const std::vector<Controller::Piece>& pieces);
    bool ClickEntry(int index);
    // Puts the entry last taken back (a drop that did not fit).
    void ShowEntry(int index);
    void In();
    void Out();
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Battleships
