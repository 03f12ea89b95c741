#include "games/battleships/placed.h"

#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Battleships {

void Placed::SetPiece(const Controller::Piece& p) {
    piece = p;
    if (wx::SpriteRenderer* r = sprite.get()) {
        r->sprite = p.sprite;
        // The picture covers the ship's cells (0.7 units each in the board).
        r->size = {0.7f * static_cast<float>(p.size.x), 0.7f * static_cast<float>(p.size.y)};
    }
    Show();
}

void Placed::SetPos(wx::Vec2 pos, wx::Vec2 spriteOffset) {
    transform().localPosition = pos + wx::Vec2{0.35f * static_cast<float>(piece.size.x - 1),
                                               -0.35f * static_cast<float>(piece.size.y - 1)};
    if (wx::SpriteRenderer* r = sprite.get()) r->transform().localPosition = spriteOffset;
}

void Placed::Show() {
    if (wx::SpriteRenderer* r = sprite.get()) r->SetEnabled(true);
}

void Placed::Hide() {
    if (wx::SpriteRenderer* r = sprite.get()) r->SetEnabled(false);
}

bool Placed::shown() const {
    wx::SpriteRenderer* r = sprite.get();
    return r && r->enabled();
}

void Placed::Inspect(wx::Inspector& ins) const {
    // Only whether the picture shows: a hidden ship of the device tells nothing more.
    ins.Field("shown", shown());
}

}  // namespace Battleships
