/*
 * Scrolls a picture without end by moving it together with one copy of itself and sending the
 * leading tile back behind the other. Init works out the speed, the tile offset and the time
 * between swaps, and makes the copy; Update does nothing until that is done.
 */
#include "menus/parallax.h"

#include <cmath>

#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Menu {

namespace {

// The world size of the object's picture: its drawn size under the object's scale.
wx::Vec2 SpriteWorldSize(wx::GameObject* go) {
    auto* r = go->GetComponent<wx::SpriteRenderer>();
    if (!r) return {0, 0};
    wx::Vec2 size = r->drawSize();
    wx::Vec2 scale = go->transform().lossyScale();
    return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
}

}  // namespace

void Parallax::Start() {
    if (!ready_) Init();
}

void Parallax::Init() {
    if (ready_) return;
    if (type == Type::Relative) {
        Parallax* ref = relativeTo.get();
        // The other layer's speed_abs is only worked out in its Init, so that has to run first,
        // whichever object starts earlier.
        if (ref && ref != this && !ref->ready_) ref->Init();
        speed_abs = (ref ? ref->speed_abs : speed) * relativeSpeed;
    } else {
        speed_abs = speed;
    }
    wx::Vec2 size = SpriteWorldSize(gameObject());
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Unit length keeps the speed independent of how direction was entered: (3, 4) becomes (0.6,
    // 0.8).
    direction = len > 0 ? wx::Vec2{direction.x / len, direction.y / len} : wx::Vec2{1, 0};
    offsetPos = {direction.x * size.x + direction.x * spacing.x,
                 direction.y * size.y + direction.y * spacing.y};
    float offsetLen = std::sqrt(offsetPos.x * offsetPos.x + offsetPos.y * offsetPos.y);
    // A picture of no size or a layer that does not move has nothing to leapfrog.
    duration = speed_abs > 0 ? 2 * offsetLen / speed_abs : 0;

    wx::Transform& tr = transform();
    wx::GameObject* copy =
        wx::Instantiate(gameObject(), tr.parent() ? tr.parent()->gameObject() : nullptr);
    // Left in place, the copy's own Parallax would start up and make a further tile.
    if (Parallax* p = copy->GetComponent<Parallax>()) wx::Destroy(p);
    copy->name = gameObject()->name + " (tile)";
    copy->transform().localPosition = {tr.localPosition.x - offsetPos.x,
                                       tr.localPosition.y - offsetPos.y};
    copy->transform().localRotation = tr.localRotation;
    copy->transform().localScale = tr.localScale;
    other_ = copy;

    selfLeads_ = true;
    t_ = 0;
    half_ = duration * 0.5f;
    isMoving = true;
    ready_ = true;
}

void Parallax::Update() {
    if (!ready_ || stopped_ || !isMoving || half_ <= 0) return;
    wx::GameObject* copy = other_.get();
    if (!copy) return;
    const float dt = wx::Time::deltaTime();
    wx::Vec2 step{direction.x * dt * speed_abs * speedScale,
                  direction.y * dt * speed_abs * speedScale};
    wx::Transform& mine = transform();
    wx::Transform& theirs = copy->transform();
    mine.localPosition = {mine.localPosition.x + step.x, mine.localPosition.y + step.y};
    theirs.localPosition = {theirs.localPosition.x + step.x, theirs.localPosition.y + step.y};
    // Scaled like the step, so a swap still comes after one tile offset of travel: speedScale 2
    // halves the wait.
    t_ += dt * speedScale;
    if (t_ >= half_) {
        // The leading tile goes round to the back, one tile behind the other.
        wx::Transform& leader = selfLeads_ ? mine : theirs;
        wx::Transform& follower = selfLeads_ ? theirs : mine;
        // Placed from the follower rather than shifted by a fixed amount, so a frame that
        // overshoots half_ leaves the spacing between tiles unchanged.
        leader.localPosition = {follower.localPosition.x - offsetPos.x,
                                follower.localPosition.y - offsetPos.y};
        t_ = 0;
        selfLeads_ = !selfLeads_;
    }
}

void Parallax::StopParallax() {
    stopped_ = true;
}

void Parallax::Inspect(wx::Inspector& ins) const {
    ins.Field("speed", speed);
    ins.Field("speed_abs", speed_abs);
    ins.Field("ready", ready_);
}

}  // namespace Menu
