#pragma once
// Something inside an area that the flying character can touch: a coin to collect, an enemy
// or terrain to avoid, or the invisible gate that places the next area. Each one counts once.
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class Collider2D;
}

namespace Helicopter {

class Area;

class Prop : public wx::Component {
public:
    enum class Type { Coin = 0, Enemy = 1, Terrain = 2, Loading = 3 };

    Type type = Type::Coin;
    // The area above the prop, found when the prop wakes.
    wx::Ref<Area> area;

    // After the controller has dealt with the touch: a coin goes away.
    void Hit();
    // Whether the prop can still be touched.
    bool touched() const { return touched_; }

    void Awake() override;
    void OnTriggerEnter2D(wx::Collider2D* other) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    bool touched_ = false;
};

const char* PropTypeName(Prop::Type t);

}  // namespace Helicopter
