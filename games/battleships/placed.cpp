#include "games/battleships/placed.h"

#include <cmath>

#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/time.h"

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

void Placed::Reveal() {
    Show();
    StopAllRoutines();
    StartRoutine(Bounce());
}

wx::Routine Placed::Bounce() {
    wx::SpriteRenderer* r = sprite.get();
    if (!r) co_return;
    wx::Transform& t = r->transform();
    const float duration = 0.45f;
    for (float e = 0; e < duration; e += wx::Time::deltaTime()) {
        // Up to 1.35 and back, settling with a small overshoot.
        float f = e / duration;
        float s = 1 + 0.35f * std::sin(f * 3.14159265f) * (1 - f * 0.5f);
        t.localScale = {s, s};
        co_await wx::NextFrame{};
    }
    t.localScale = {1, 1};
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
