/*
 * Routes an animation event to a sound: OnAnimationEvent matches the event's function name,
 * PlaySound or PlaySound2 passes its clip to Play, and Play picks the ManagerSound call from
 * `type`. Both clips share that one type, so one component cannot play one clip as an effect and
 * the other as a narration.
 */
#include "core/animation_sound_event.h"

#include "core/manager_sound.h"
#include "platform/inspector.h"

void AnimationSoundEvent::PlaySound() {
    Play(sound);
}

void AnimationSoundEvent::PlaySound2() {
    Play(sound2);
}

void AnimationSoundEvent::Play(const wx::AudioClipPtr& clip) const {
    switch (type) {
        case Type::Effect:
            ManagerSound::PlayEffect(clip);
            break;
        case Type::Narration:
            ManagerSound::PlayNarration(clip);
            break;
        case Type::Background:
            ManagerSound::PlayBackground(clip);
            break;
    }
}

bool AnimationSoundEvent::OnAnimationEvent(const wx::AnimationEvent& e) {
    if (e.functionName == "PlaySound") {
        PlaySound();
        return true;
    }
    if (e.functionName == "PlaySound2") {
        PlaySound2();
        return true;
    }
    // The names match exactly, case included; false means nothing was played.
    return false;
}

void AnimationSoundEvent::Inspect(wx::Inspector& ins) const {
    ins.Field("sound", sound ? sound->name() : std::string());
    ins.Field("sound2", sound2 ? sound2->name() : std::string());
    ins.Field("type", static_cast<int>(type));
}

// A field added to the class must be copied here too, or clones lose it.
std::unique_ptr<wx::Component> AnimationSoundEvent::Clone() const {
    auto c = std::make_unique<AnimationSoundEvent>();
    c->sound = sound;
    c->sound2 = sound2;
    c->type = type;
    return c;
}
