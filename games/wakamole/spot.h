#pragma once
// One hole of the meadow. Its target (a mole) hides below the grass; Show raises it for a
// while, then it sinks again. The target can be hit from Show until less than a quarter of it
// shows above the hole, and a mole a ball is flying at waits for the ball: a child aims at what
// is drawn, and the ball takes a good half second to arrive.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class Collider2D;
class SkeletonAnimation;
}  // namespace wx

namespace Wakamole {

class Controler;

class Spot : public wx::Component {
public:
    static inline wx::Ref<Controler> controller;

    wx::Ref<wx::GameObject> target;
    // The hole's near rim: "in" as a target passes it, then "idle".
    wx::Ref<wx::SkeletonAnimation> spine;
    wx::Vec2 visiblePos{0, 0};
    wx::Vec2 hiddenPos{0, -1};
    float movementDuration = 0.3f;
    bool active = false;
    // Authoring aids, looked at every frame: each stores or applies one of the two positions
    // and clears itself.
    bool setHiddenPosition = false;
    bool setVisiblePosition = false;
    bool setTargetVisible = false;
    bool setTargetHidden = false;

    void Show();
    void Hide();
    // A ball is on its way and arrives within `seconds`: the mole neither starts to sink nor
    // goes on sinking until then.
    void Expect(float seconds);
    // The share of the mole's height above the hole's mouth, 0 to 1.
    float Shown() const;
    bool Hittable() const;
    bool Holds(wx::Vec2 world) const;

    void Start() override;
    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Move(wx::Vec2 from, wx::Vec2 to, bool sinking);
    wx::Routine StayUp(float seconds);
    void SetCollider(bool on);
    wx::Collider2D* Collider() const;

    float expecting_ = 0;  // seconds until the last ball thrown at this mole has arrived
    bool sinking_ = false;
    int move_ = 0;  // the move under way; an older one stops
};

}  // namespace Wakamole
