#pragma once
// The ring above a key where its notes are to be played; its height is the hit line.
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class SpriteRenderer;
}

namespace Piano {

class NoteZone : public wx::Component {
public:
    wx::Ref<wx::SpriteRenderer> spriteRenderer;
    void SetSprite(const wx::SpritePtr& sprite);
};

}  // namespace Piano
