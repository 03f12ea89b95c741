#pragma once
// One hole of the meadow. Its target (a mole) hides below the grass; Show raises it for a
// while, then it sinks again. The target can be hit from Show until Hide.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class SkeletonAnimation;
}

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

    void Start() override;
    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Move(wx::Vec2 from, wx::Vec2 to);
    void SetCollider(bool on);
};

}  // namespace Wakamole
