#pragma once
// A call placed at a time of a clip. It runs its own callback when it has one; otherwise it
// is offered by name to the components of the animated object that receive animation events,
// as a scene would bind an event to a function of its components.
#include <functional>
#include <string>

namespace wx {

class GameObject;

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::function<void()> callback;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// Mix into a component that answers named events; return true when the name was yours.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

// Runs the event on `target`. An event that nobody takes logs a warning and is dropped.
void DispatchAnimationEvent(GameObject* target, const AnimationEvent& e);

}  // namespace wx
