#pragma once
// A strip of row letters or column numbers beside a board. The labels are the scene's; the
// board marks the strip as laid out.
#include "platform/object.h"

namespace Battleships {

class Coordinates : public wx::Component {
public:
    bool inited = false;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Battleships
