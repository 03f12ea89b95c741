/*
 * Swaps the lane's picture; without a renderer nothing happens.
 */
#include "games/piano/line.h"

#include "platform/renderer.h"

namespace Piano {

void Line::SetSprite(const wx::SpritePtr& sprite) {
    if (wx::SpriteRenderer* r = lineImage.get()) r->sprite = sprite;
}

}  // namespace Piano
