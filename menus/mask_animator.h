#pragma once
// A frame animation of a sprite mask: the mask's shape steps through a list of pictures.
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

namespace wx {
class SpriteMask;
}

namespace Menu {

class MaskAnimator : public wx::Component {
public:
    float frameDuration = 0.1f;
    std::vector<wx::SpritePtr> sprites;
    bool loop = false;
    bool selfDestroy = false;
    wx::Ref<wx::GameObject> rootObject;

    void Start() override;
    void StartAnimation();
    void SetSprites(std::vector<wx::SpritePtr> frames);
    void SetFrameDuration(float seconds);

    int frame() const { return frame_; }

private:
    wx::Routine Run();
    wx::Ref<wx::SpriteMask> mask_;
    int frames_ = 0;
    int frame_ = -1;
    RoutineId routine_ = 0;
    bool running_ = false;
};

}  // namespace Menu
