#pragma once
// A player of named states: sprite frame animations for the object's SpriteRenderer or UI
// Image, or keyframe clips (with their events). One state plays at a time; a state that does
// not loop holds its last pose when it ends, or goes on to its `next` state.
//
//   auto* anim = hand->AddComponent<Animator>();
//   anim->AddFrameState("Click", clickFrames, 12, false).next = "Idle";
//   anim->Play("Click");
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/clip_cursor.h"
#include "platform/object.h"

namespace wx {

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
    // Played when this state ends (states that do not loop); empty: hold the last pose.
    std::string next;
};

class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Played at Start when nothing was played before; the first state added when empty.
    std::string defaultState;

    AnimatorState& AddState(const std::string& name, AnimationClipPtr clip, float stateSpeed = 1);
    AnimatorState& AddFrameState(const std::string& name, std::vector<SpritePtr> frames,
                                 float frameRate, bool loop);
    bool HasState(const std::string& name) const { return Find(name) != nullptr; }
    AnimatorState* GetState(const std::string& name);

    // Switches to `name` from its start, or from `normalizedTime` when given. Asking for the
    // state that is playing and has not ended, without a time, changes nothing. The layer is
    // accepted for callers written against layered players; there is one layer (0 or -1).
    // Unknown names log a warning and change nothing.
    void Play(const std::string& name, int layer = -1, float normalizedTime = kKeepTime);

    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return !current_.empty() && current_ == name; }
    // Time in the state over its length: past 1 once a one-shot state ended; loops keep
    // counting (the whole part is the number of rounds played).
    float normalizedTime() const;
    float stateTime() const { return static_cast<float>(cursor_.time); }
    // The state does not loop and has reached its end.
    bool stateEnded() const;

    void Start() override;
    void Update() override;
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    const AnimatorState* Find(const std::string& name) const;
    WrapMode ModeOf(const AnimatorState& s) const;
    // Steps `delta` seconds (events included); false when an event changed the player.
    bool Advance(double delta);

    std::vector<std::unique_ptr<AnimatorState>> states_;  // stable addresses for callers
    std::string current_;
    ClipCursor cursor_;
    int64_t playFrame_ = -1;
    int generation_ = 0;
};

}  // namespace wx
