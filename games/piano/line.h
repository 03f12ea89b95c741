#pragma once
// The lane a key's notes fall down: scenery only.
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class SpriteRenderer;
}

namespace Piano {

class Line : public wx::Component {
public:
    wx::Ref<wx::SpriteRenderer> lineImage, shadowImage;
    void SetSprite(const wx::SpritePtr& sprite);
};

}  // namespace Piano
