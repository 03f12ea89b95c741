#pragma once
// Makes a sprite exactly as wide as the camera's view, keeping the proportions of the scale it
// was given in the scene.
#include "platform/object.h"

class FitWidth : public wx::Component {
public:
    void Awake() override;
};
