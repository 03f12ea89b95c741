#pragma once
// Lines objects up along x at a fixed spacing from the first one, every frame.
#include <vector>

#include "platform/object.h"

class KeysPositioner : public wx::Component {
public:
    std::vector<wx::Ref<wx::GameObject>> keys;
    float spacing = 1;

    void Update() override;
};
