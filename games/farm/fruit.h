#pragma once
// One fruit spot on a plant. A fruit started here grows through its pictures, shines while
// ripe, rots and drops; a tap at any moment before it drops picks it.
#include <vector>

#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

namespace wx {
class Collider2D;
class SpriteRenderer;
}  // namespace wx

namespace Farm {

class Controller;

class Fruit : public wx::Component, public wx::IPointerClickHandler {
public:
    static inline wx::Ref<Controller> controller;

    wx::Ref<wx::SpriteRenderer> spriteRenderer;
    // Growth stages, the last one ripe.
    std::vector<wx::SpritePtr> goodSprites;
    // Rotting stages.
    std::vector<wx::SpritePtr> badSprites;
    wx::Ref<wx::SpriteRenderer> shine;
    int id = 0;
    bool busy = false;

    void Init(float growingTime, float goodTime, float rottingTime);
    void ClearFruit();

    void Awake() override;
    void Start() override;
    void OnPointerClick(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

    // The stage shown: "none", "growing", "ripe", "rotting" or "dropping".
    const char* stage() const;
    bool tappable() const;

private:
    wx::Routine Life();
    wx::Routine ShinePulse();
    void Show(const wx::SpritePtr& s);
    void SetCollider(bool on);

    float growingTime = 0, goodTime = 0, rottingTime = 0;
    wx::Ref<wx::Collider2D> collider_;
    wx::Vec2 home_;
    enum class Stage { None, Growing, Ripe, Rotting, Dropping } stage_ = Stage::None;
};

}  // namespace Farm
