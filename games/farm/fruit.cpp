/*
 * Runs the fruit on one spot as two coroutines that Init starts together: Life walks through the
 * stages, swapping pictures and finally lowering the fruit, while ShinePulse does nothing but
 * rewrite the glow's alpha. Both end in ClearFruit, reached either from the last line of Life or
 * from an accepted tap, which returns the spot to idle. The busy flag and the collider's enabled
 * state together decide whether a tap counts.
 */
#include "games/farm/fruit.h"

#include <cmath>
#include <string>

#include "core/manager_sound.h"
#include "games/farm/controller.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Farm {

void Fruit::Awake() {
    collider_ = gameObject()->GetComponent<wx::Collider2D>();
    home_ = transform().localPosition;
}

void Fruit::Start() {
    ClearFruit();
}

// Call only while busy is false: routines already running are not stopped here.
void Fruit::Init(float growing, float good, float rotting) {
    busy = true;
    growingTime = growing;
    goodTime = good;
    rottingTime = rotting;
    if (wx::SpriteRenderer* r = spriteRenderer.get()) r->gameObject()->SetActive(true);
    StartRoutine(Life());
    StartRoutine(ShinePulse());
}

wx::Routine Fruit::Life() {
    int n = static_cast<int>(goodSprites.size());
    int m = static_cast<int>(badSprites.size());
    SetCollider(true);
    stage_ = Stage::Growing;
    // The last good picture is left for the ripe stage, yet the time is still split by n: with 4
    // pictures and 3 seconds, three show for 0.75 s each and the fruit is ripe after 2.25 s.
    for (int i = 0; i + 1 < n; ++i) {
        Show(goodSprites[i]);
        co_await wx::Seconds{growingTime / static_cast<float>(n)};
    }
    stage_ = Stage::Ripe;
    if (n > 0) Show(goodSprites[n - 1]);
    if (wx::SpriteRenderer* s = shine.get()) s->gameObject()->SetActive(true);
    co_await wx::Seconds{goodTime};
    stage_ = Stage::Rotting;
    if (wx::SpriteRenderer* s = shine.get()) s->gameObject()->SetActive(false);
    // With no bad pictures the loop is skipped, division included, and the fruit drops at once.
    for (int i = 0; i < m; ++i) {
        Show(badSprites[i]);
        co_await wx::Seconds{rottingTime / static_cast<float>(m)};
    }
    stage_ = Stage::Dropping;
    if (Controller* c = controller.get()) ManagerSound::PlayEffect(c->tomatoFallSound);
    // Off before the fall, so a dropping fruit refuses taps while busy still holds the spot.
    SetCollider(false);
    const float fall = 0.42f;
    float elapsed = 0;
    while (elapsed < fall) {
        // Halfway, at 0.21 s, t is 0.5: half a unit below home and half faded.
        float t = elapsed / fall;
        transform().localPosition = home_ - wx::Vec2{0, t};
        if (wx::SpriteRenderer* r = spriteRenderer.get()) r->color.a = 1 - t;
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    transform().localPosition = home_;
    // Also ends ShinePulse, which has no exit of its own.
    ClearFruit();
}

wx::Routine Fruit::ShinePulse() {
    // Thirty steps a second look as smooth on a soft glow as sixty, and each step repaints the
    // glow with the tree and the sky under it: a garden of ripe fruit pays half as much.
    constexpr double kStep = 1.0 / 30;
    const double start = wx::Time::time();
    for (int step = 1;; ++step) {
        if (wx::SpriteRenderer* s = shine.get()) {
            // A triangle wave between 0 and 1, once a second.
            float t = static_cast<float>(std::fmod(2 * (wx::Time::time() - start), 2.0));
            // At 0.25 s t is 0.5 and rising; at 0.75 s it is 1.5, giving 0.5 on the way down.
            s->color.a = t <= 1 ? t : 2 - t;
        }
        // On a fixed grid, so that frames late by a little do not slow the pulse.
        co_await wx::UntilTime{start + kStep * step};
    }
}

void Fruit::ClearFruit() {
    busy = false;
    StopAllRoutines();
    stage_ = Stage::None;
    if (wx::SpriteRenderer* r = spriteRenderer.get()) {
        r->gameObject()->SetActive(false);
        // Undoes the fade of the fall, or the next fruit here would start nearly invisible.
        r->color = wx::Color::White();
    }
    if (wx::SpriteRenderer* s = shine.get()) s->gameObject()->SetActive(false);
    SetCollider(false);
}

void Fruit::OnPointerClick(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    if (!tappable() || !c || c->gameFinished) return;
    wx::Debug::Log("Fruit click: " + std::to_string(id));
    if (wx::SpriteRenderer* s = shine.get()) s->gameObject()->SetActive(false);
    StopAllRoutines();
    // Handed over before ClearFruit, while the picture is still showing.
    c->PickUpFruit(this);
    transform().localPosition = home_;
    ClearFruit();
}

bool Fruit::tappable() const {
    wx::Collider2D* col = collider_.get();
    return busy && col && col->enabled();
}

void Fruit::Show(const wx::SpritePtr& s) {
    if (wx::SpriteRenderer* r = spriteRenderer.get()) r->sprite = s;
}

void Fruit::SetCollider(bool on) {
    if (wx::Collider2D* col = collider_.get()) col->SetEnabled(on);
}

const char* Fruit::stage() const {
    switch (stage_) {
        case Stage::Growing:
            return "growing";
        case Stage::Ripe:
            return "ripe";
        case Stage::Rotting:
            return "rotting";
        case Stage::Dropping:
            return "dropping";
        case Stage::None:
            break;
    }
    return "none";
}

void Fruit::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("busy", busy);
}

}  // namespace Farm
