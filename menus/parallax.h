#pragma once
// An endless scrolling background: the object and one copy of it leapfrog along a direction, so
// a single picture drifts for ever with no seam.
#include "platform/math.h"
#include "platform/object.h"

namespace Menu {

class Parallax : public wx::Component {
public:
    enum class Type { Relative = 0, Standalone = 1 };

    // Shared by every layer: a game slows or stops all of them at once (the helicopter's end).
    static inline bool isMoving = true;
    static inline float speedScale = 1;

    Type type = Type::Standalone;
    wx::Ref<Parallax> relativeTo;
    float relativeSpeed = 1.2f;
    float speed = 2;  // world units per second
    wx::Vec2 direction{1, 0};
    wx::Vec2 spacing{0, 0};

    void Start() override;
    void Update() override;
    void Init();
    void StopParallax();

    bool ready() const { return ready_; }
    float speedAbs() const { return speed_abs; }
    wx::Vec2 offset() const { return offsetPos; }
    // The copy that follows one tile behind (null until Init).
    wx::GameObject* other() const { return other_.get(); }

    void Inspect(wx::Inspector& ins) const override;

private:
    bool ready_ = false;
    bool stopped_ = false;
    float speed_abs = 0;
    float duration = 0;
    wx::Vec2 offsetPos{0, 0};
    wx::Ref<wx::GameObject> other_;
    // The movement: which tile leads and the clock of the next swap.
    bool selfLeads_ = true;
    float t_ = 0;
    float half_ = 0;
};

}  // namespace Menu
