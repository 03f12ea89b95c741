#pragma once
// Plays an animation from its start every time the object is shown (a panel that pops in).
#include <string>

#include "platform/object.h"

namespace Menu {

class OnEnableAnimation : public wx::Component {
public:
    std::string animationName;
    int animationLayer = 0;

    void OnEnable() override;
};

}  // namespace Menu
