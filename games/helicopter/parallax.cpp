/*
 * Scrolls a sprite endlessly by moving it and one copy together and sending whichever leads back
 * behind the other. Init settles the speed, measures one tile step, makes the copy and starts the
 * Move routine, which then runs once per frame. The static isMoving and speedScale are read by
 * every layer, so changing either affects them all.
 */
#include "games/helicopter/parallax.h"

#include <cmath>

#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/sprite_factory.h"
#include "platform/time.h"

namespace Helicopter {

void Parallax::Start() {
    if (!ready_) Init();
}

void Parallax::Init() {
    if (ready_) return;
    if (type == Type::Relative) {
        Parallax* ref = relativeTo.get();
        // Start order between layers is not relied on: the reference is set up first, because its
        // speedAbs_ is 0 until then.
        if (ref && ref != this && !ref->ready_) ref->Init();
        speedAbs_ = (ref ? ref->speedAbs_ : speed) * relativeSpeed;
    } else {
        speedAbs_ = speed;
    }
    auto* art = gameObject()->GetComponent<wx::SpriteRenderer>();
    wx::Vec2 size{0, 0};
    if (art) {
        wx::Vec2 scale = transform().lossyScale();
        wx::Vec2 d = art->drawSize();
        // Absolute values keep the tile size positive when a negative scale mirrors the sprite.
        size = {std::fabs(d.x * scale.x), std::fabs(d.y * scale.y)};
    }
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len > 0) direction = {direction.x / len, direction.y / len};
    offsetPos_ = {direction.x * size.x + direction.x * spacing.x,
                  direction.y * size.y + direction.y * spacing.y};
    float offLen = std::sqrt(offsetPos_.x * offsetPos_.x + offsetPos_.y * offsetPos_.y);
    // A layer that does not move, or has nothing to tile, stays a single picture.
    if (speedAbs_ <= 0 || offLen <= 0 || !art) {
        ready_ = true;
        return;
    }
    // Time to cover two tiles, which Move halves: a 24-unit step at speed 2 gives 24 here and a
    // leap every 12 seconds.
    duration_ = 2 * offLen / speedAbs_;
    wx::GameObject* copy = wx::CreateSpriteObject(
        gameObject()->name + " (tile)", art->sprite, gameObject()->parent(),
        transform().localPosition - offsetPos_, art->size, art->sortingOrder);
    copy->layer = gameObject()->layer;
    copy->transform().localScale = transform().localScale;
    if (auto* r = copy->GetComponent<wx::SpriteRenderer>()) {
        r->color = art->color;
        r->flipX = art->flipX;
        r->flipY = art->flipY;
        r->sortingLayer = art->sortingLayer;
    }
    copy_ = copy;
    routine_ = StartRoutine(Move(copy_, duration_));
    isMoving = true;
    ready_ = true;
}

void Parallax::StopParallax() {
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
}

wx::Routine Parallax::Move(wx::Ref<wx::GameObject> other, float duration) {
    wx::Ref<wx::GameObject> leader = gameObject();
    wx::Ref<wx::GameObject> follower = other;
    float t = 0;
    duration *= 0.5f;
    while (true) {
        co_await wx::NextFrame{};
        // A pause leaves t untouched, so the strip resumes mid-tile.
        if (!isMoving) continue;
        float dt = wx::Time::deltaTime();
        wx::Vec2 step = direction * (dt * speedAbs_ * speedScale);
        for (wx::GameObject* g : {leader.get(), follower.get()})
            if (g) g->transform().localPosition += step;
        // Scaled like the step, so t follows distance travelled even while speedScale eases.
        t += dt * speedScale;
        if (t >= duration) {
            // The tile that has run a whole tile ahead goes to the back of the strip.
            wx::GameObject* l = leader.get();
            wx::GameObject* f = follower.get();
            // Placed relative to the follower, which keeps the gap at exactly one offset; the swap
            // must come after.
            if (l && f) l->transform().localPosition = f->transform().localPosition - offsetPos_;
            std::swap(leader, follower);
            t = 0;
        }
    }
}

void Parallax::Inspect(wx::Inspector& ins) const {
    ins.Field("type", static_cast<int>(type));
    ins.Field("speed", speed);
    ins.Field("speed_abs", speedAbs_);
    ins.Field("ready", ready_);
    ins.Field("isMoving", isMoving);
    ins.Field("speedScale", speedScale);
}

}  // namespace Helicopter
