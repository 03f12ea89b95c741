#pragma once
// A coin that flies by itself through three points when it starts and ends in a few stars.
// The flight is a keyframe clip made on the spot, whose last event finishes the coin.
#include "platform/object.h"
#include "util/utils.h"

namespace wx {
class Animation;
class ParticleSystem;
}  // namespace wx

class CoinAnimation : public wx::Component {
public:
    // Local positions; z is not used by the flight.
    Quillon::Vector3 start, mid, end;
    float duration = 1;
    wx::Ref<wx::ParticleSystem> ps;

    void Start() override;
    // Seven stars where the flight ends, then the coin is gone.
    void Die();

    wx::Animation* animationPlayer() const { return animation_.get(); }
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Ref<wx::Animation> animation_;
    bool dead_ = false;
};
