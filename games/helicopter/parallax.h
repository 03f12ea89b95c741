#pragma once
// An endless scrolling strip for the helicopter's sky: the object and one copy of it leapfrog
// along `direction`, so a picture one screen wide scrolls for ever. Every layer shares one
// scroll scale, which the game eases to stop and restart the whole sky at once.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace Helicopter {

class Parallax : public wx::Component {
public:
    enum class Type { Relative = 0, Standalone = 1 };

    static inline bool isMoving = true;
    static inline float speedScale = 1;

    Type type = Type::Standalone;
    wx::Ref<Parallax> relativeTo;
    float relativeSpeed = 1.2f;
    float speed = 2;  // world units per second
    wx::Vec2 direction{1, 0};
    wx::Vec2 spacing{0, 0};

    // Sets up the strip; run at start when not yet ready.
    void Init();
    // This layer stands still from now on.
    void StopParallax();

    bool ready() const { return ready_; }
    float speedAbs() const { return speedAbs_; }
    wx::Vec2 offsetPos() const { return offsetPos_; }
    // The copy that trails one tile behind (null before Init).
    wx::GameObject* copy() const { return copy_.get(); }

    void Start() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Move(wx::Ref<wx::GameObject> other, float duration);

    bool ready_ = false;
    float speedAbs_ = 0;
    float duration_ = 0;
    wx::Vec2 offsetPos_{};
    wx::Ref<wx::GameObject> copy_;
    RoutineId routine_ = 0;
};

}  // namespace Helicopter
