#pragma once
// Stretches a sprite to exactly the camera view's width; its height stays.
#include "platform/object.h"

class CoverHorizontal : public wx::Component {
public:
    void Start() override;
    // Stretches it to the current view.
    void Cover();
};
