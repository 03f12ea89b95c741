#pragma once
// Life for the sky's creatures and machines: a picture that swaps between frames (wings up
// and down), bobs up and down, and tumbles once when the helicopter bumps into it.
#include <vector>

#include "platform/object.h"
#include "platform/sprite.h"

namespace Helicopter {

class Flapper : public wx::Component {
public:
    std::vector<wx::SpritePtr> frames;
    float frameTime = 0.15f;
    float bobHeight = 0;  // world units, up and down around the start
    float bobPeriod = 2;  // seconds
    // Above 0: the picture turns about its vertical axis this many times a second (a rotor,
    // a spinning coin).
    float spinRate = 0;

    void Startle();

    void Start() override;
    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    float clock_ = 0;
    float startle_ = -1;
    float baseY_ = 0;
    float phase_ = 0;
};

}  // namespace Helicopter
