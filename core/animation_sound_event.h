#pragma once
// Lets the keyframe animations of a scene play sounds: an animation event named "PlaySound"
// or "PlaySound2" plays `sound` or `sound2` as the kind `type` says.
#include <string>

#include "platform/anim/animation_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

class AnimationSoundEvent : public wx::Component, public wx::AnimationEventReceiver {
public:
    enum class Type { Effect = 0, Narration = 1, Background = 2 };

    wx::AudioClipPtr sound;
    wx::AudioClipPtr sound2;
    Type type = Type::Effect;

    void PlaySound();
    void PlaySound2();

    bool OnAnimationEvent(const wx::AnimationEvent& e) override;
    void Inspect(wx::Inspector& ins) const override;
    std::unique_ptr<wx::Component> Clone() const override;

private:
    void Play(const wx::AudioClipPtr& clip) const;
};
