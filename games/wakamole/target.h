#pragma once
// What rises from a hole: a mole that reels with one of its hit animations when a ball lands.
#include <string>
#include <vector>

#include "platform/object.h"

namespace wx {
class SkeletonAnimation;
}

namespace Wakamole {

class Target : public wx::Component {
public:
    wx::Ref<wx::SkeletonAnimation> spine;
    std::vector<std::string> hitAnimations;

    void Hit();
    int hitCount() const { return hits_; }
    void Inspect(wx::Inspector& ins) const override;

private:
    int hits_ = 0;
};

}  // namespace Wakamole
