#pragma once
// A hit or a miss marker on a board.
#include "platform/object.h"

namespace wx {
class SpriteRenderer;
}

namespace Battleships {

class Mark : public wx::Component {
public:
    wx::Ref<wx::SpriteRenderer> sprite;
    int id = 0;  // the ship hit; 0 for a miss
    bool hit = false;
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Battleships
