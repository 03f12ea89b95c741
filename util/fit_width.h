#pragma once
// Makes a sprite exactly as wide as the camera's view, keeping the proportions of the scale it
// was given in the scene.
#include "platform/object.h"

class FitWidth : public wx::Component {
public:
    // Fits it now and again whenever the window changes shape.
    void Awake() override;
    void Fit();

private:
    float proportion_ = 1;  // y over x of the scale given in the scene
};
