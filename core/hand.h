#pragma once
// The tutorial hand: shows a child what to do by tapping a spot over and over, pressing and
// dragging between two points, tapping, moving and tapping again, or tracing a path. A pattern
// repeats until another one replaces it or the hand is switched off or destroyed; the games
// hide the hand themselves once the child has acted, and skip it for games already won.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace wx {
class Animator;
class Button;
class Image;
}  // namespace wx

class Hand : public wx::Component {
public:
    // One point of a traced path (world position). After a point with `jump` the pen lifts:
    // the hand goes straight to the start of the next stroke.
    struct Pair {
        wx::Vec2 pos;
        bool jump = false;
    };

    std::function<void()> callbackAction;
    // Plays "Click", "Hold" and "Release".
    wx::Ref<wx::Animator> animator;
    // Shapes the travel over [0, 1]; the default, constant 1, jumps to the end at once.
    wx::AnimationCurve moveCurve = wx::AnimationCurve::Linear(0, 1, 1, 1);
    wx::Ref<wx::Button> button;
    wx::Ref<wx::Image> image;

    // Patterns: each replaces the one running.
    void Click(wx::Vec2 pos);
    void ClickStatic();
    void HoldAndTravel(wx::Vec2 start, wx::Vec2 end, float time);
    void ClickTravelClick(wx::Vec2 start, wx::Vec2 end);
    // `path` needs a point at least and `speed` above 0, else the hand stays as it is. A pass
    // with no travelling time and no delay still waits a frame, so the game goes on.
    void HoldAndTrace(std::vector<Pair> path, float speed, float delay);

    // Single steps.
    void Click();
    void Hold();
    void Release();
    void Pos(wx::Vec2 pos);
    // One travel from where the hand is; it leaves the running pattern alone.
    void TravelTo(wx::Vec2 pos, float time, std::function<void()> endCallback = {});
    void ButtonEnable(bool active);
    void ButtonCallback();

    wx::Vec2 position() const { return transform().position(); }
    // Whether a game should still show its hand: until the game has been won once.
    static bool NeededFor(const std::string& gameName);

    // The program's hand: a cartoon glove pointing with its index finger, with its three
    // states, drawn above the world.
    static Hand* Create(wx::GameObject* parent = nullptr);

    void Awake() override;
    void OnDestroy() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine TravelRoutine(wx::Vec2 pos, float time, std::function<void()> endCallback);
    wx::Routine TraceRoutine(std::vector<Pair> path, float speed, float delay);
    void StopPending();
    // Starts `r` as the pending step, unless its first step already chained a newer one.
    void Track(wx::Routine r);
    // The next step of a pattern: `action` after `seconds` of real time.
    void After(float seconds, std::function<void()> action);
    void PlayState(const char* name);

    RoutineId routine_ = 0;
    int steps_ = 0;
    int buttonClick_ = 0;
};
