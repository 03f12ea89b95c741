/*
 * Moves a falling note and settles what happens when nobody plays it. Launch fixes the start
 * height and time, and Update works out the height from those two, so a skipped frame costs no
 * distance. A note that drops below the first key's height leaves the active list, reports the
 * miss, removes the hand and destroys itself.
 */
#include "games/piano/note.h"

#include <algorithm>

#include "core/hand.h"
#include "games/piano/controller.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Piano {

void Note::SetId(int newId) {
    id = newId;
    if (noteSprites.empty()) return;
    if (wx::SpriteRenderer* r = noteSpriteRenderer.get())
        r->sprite = noteSprites[wx::Random::Range(0, static_cast<int>(noteSprites.size()))];
}

void Note::SetColor(wx::Color background, wx::Color outline) {
    if (wx::SpriteRenderer* r = noteBackground.get()) r->color = background;
    if (wx::SpriteRenderer* r = noteOutline.get()) r->color = outline;
}

void Note::Play() {
    wx::Destroy(gameObject());
}

void Note::Launch(double time) {
    launched_ = time;
    startY_ = transform().position().y;
    // Set before Update runs, which would otherwise call Launch again without end.
    launchedSet_ = true;
    Update();
}

void Note::Update() {
    Controller* c = controller.get();
    if (!c || gameObject()->destroyRequested()) return;
    if (!launchedSet_) Launch(wx::Time::time());
    // Placed from the time it has been falling rather than moved by each frame's time: over a
    // whole song the notes do not drift from the beat.
    wx::Vec2 p = transform().position();
    // From 2.55 at speed 1.9, a note launched 0.1 s ago stands at 2.36.
    p.y = startY_ - c->noteSpeed * static_cast<float>(wx::Time::time() - launched_);
    transform().SetPosition(p);
    if (c->keyPositions.empty() || p.y >= c->keyPositions[0].y) return;
    // Empty references go too, before the controller hears of the miss.
    std::erase_if(c->activeNotes, [this](const wx::Ref<Note>& n) { return !n || n.get() == this; });
    c->MissedNote();
    if (Hand* h = c->hand.get()) wx::Destroy(h->gameObject());
    c->hand = nullptr;
    wx::Destroy(gameObject());
}

void Note::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
}

}  // namespace Piano
