#pragma once
// A border that keeps spinning about its centre (a glowing ring round a button).
#include "platform/object.h"

namespace Menu {

class BorderRotation : public wx::Component {
public:
    float speed = 0;  // degrees per second

    void Update() override;
};

}  // namespace Menu
