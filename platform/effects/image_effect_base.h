#pragma once
// A full-screen effect on the world's picture. While enabled it takes over how the world is
// drawn (Engine::SetWorldPass); the last one enabled wins, and disabling it gives the world
// back to the plain pass.
#include "platform/object.h"

namespace wx {

class Graphics;

class ImageEffectBase : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Draws the world through the effect onto the current target.
    virtual void RenderImage(Graphics& g) = 0;
};

}  // namespace wx
