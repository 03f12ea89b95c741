#pragma once
// The legacy clip player: named clips on one object, one playing at a time.
//
//   auto* anim = go->AddComponent<Animation>();
//   anim->AddClip(clip, "test");
//   anim->Play("test");
//
// Time counts from the frame of Play: that frame shows the first pose and fires the events
// at time 0; every later frame adds its delta times speed.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/clip_cursor.h"
#include "platform/object.h"

namespace wx {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip) : name_(std::move(name)) {
        cursor_.clip = std::move(clip);
    }
    const std::string& name() const { return name_; }
    const AnimationClipPtr& clip() const { return cursor_.clip; }

    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;  // Default: the player's, else the clip's

    bool enabled() const { return playing_; }
    // Seconds played (loops keep counting). Setting it moves without firing events.
    float time() const { return static_cast<float>(cursor_.time); }
    void SetTime(float t) { cursor_.time = t; }
    float length() const { return cursor_.clip ? cursor_.clip->length() : 0; }
    float normalizedTime() const { return length() > 0 ? time() / length() : 0; }
    void SetNormalizedTime(float n) { SetTime(n * length()); }

private:
    friend class Animation;
    std::string name_;
    ClipCursor cursor_;
    bool playing_ = false;
    int64_t playFrame_ = -1;  // frame of the Play call: that frame adds no time
};

class Animation : public Component {
public:
    // The clip of Play() and of playAutomatically; added by AddClip when unset.
    AnimationClipPtr clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  // Default: each clip's own
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // A clip under `name` (its own name when empty); a clip already under that name is replaced.
    void AddClip(AnimationClipPtr c, const std::string& name = {});
    void RemoveClip(const std::string& name);
    AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* operator[](const std::string& name) const { return State(name); }
    AnimationState* State(const std::string& name) const;

    // Plays the default clip. False when there is none.
    bool Play();
    // Stops the others; a clip already playing goes on where it is, a stopped one starts from
    // the beginning. False (and a warning) for an unknown name.
    bool Play(const std::string& name);
    // Stops and rewinds; the object keeps the pose it has.
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Shows the pose of the playing clips at their current time.
    void Sample();

    void Start() override;
    void Update() override;
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    WrapMode ModeOf(const AnimationState& s) const;
    std::vector<std::unique_ptr<AnimationState>> states_;
    int generation_ = 0;  // bumped by Play and Stop, so an event can tell the step to end
};

}  // namespace wx
