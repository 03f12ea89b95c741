#pragma once
// Moves and scales its object to the pose a named state asks for, eased over a short time: the
// boards' and the panel's animations ("In", "Out", "DuoStart", "DuoIn" ...). The poses come
// from a function, so that they follow the screen's shape; when the screen changes shape the
// object goes straight to the pose of its state.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace Battleships {

class Motion : public wx::Component {
public:
    struct Pose {
        wx::Vec2 position;
        float scale = 1;
    };
    // The pose of a state on a view of this aspect (width over height); false for a state
    // this object does not have.
    std::function<bool(const std::string& state, float aspect, Pose& out)> poseOf;
    float duration = 0.5f;

    void Play(const std::string& state);
    const std::string& state() const { return state_; }
    bool moving() const { return moving_; }

    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Move(Pose to);
    float Aspect() const;
    std::string state_;
    float aspect_ = 0;
    bool moving_ = false;
    RoutineId routine_ = 0;
};

}  // namespace Battleships
