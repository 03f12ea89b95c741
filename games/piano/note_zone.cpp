/*
 * Swaps the ring's picture; without a renderer the call does nothing.
 */
#include "games/piano/note_zone.h"

#include "platform/renderer.h"

namespace Piano {

void NoteZone::SetSprite(const wx::SpritePtr& sprite) {
    if (wx::SpriteRenderer* r = spriteRenderer.get()) r->sprite = sprite;
}

}  // namespace Piano
