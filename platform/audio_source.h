#pragma once
// A scene component that plays one clip: the audio player of the objects (sounds, music).
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_voice.h"
#include "platform/object.h"

namespace wx {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool playOnAwake = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // False while paused, as with the runtime's voices; isPaused tells the two apart.
    bool isPlaying() const { return voice_ && voice_->IsPlaying(); }
    bool isPaused() const { return voice_ && voice_->IsPaused(); }
    double time() const { return voice_ ? voice_->time() : 0.0; }
    // Applies volume, pitch and loop set since the last Play (the sound manager fades this way).
    void Apply();

    void Awake() override;
    void OnDisable() override;
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace wx
