/*
 * Play runs Apply first, which creates the voice on first use and hands it the public fields, so
 * field changes are heard only after the next Apply or Play. Until a voice exists, Pause, UnPause
 * and Stop do nothing.
 */
#include "platform/audio_source.h"

#include "platform/inspector.h"

namespace wx {

void AudioSource::Apply() {
    if (!voice_) voice_ = std::make_unique<AudioVoice>();
    // The clip is handed over only when it differs, so fading through Apply does not set it again.
    if (voice_->clip() != clip) voice_->setClip(clip);
    voice_->setLoop(loop);
    voice_->setVolume(volume);
    voice_->setPitch(pitch);
}

void AudioSource::Play() {
    Apply();
    voice_->Play();
}

void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}

void AudioSource::UnPause() {
    if (voice_) voice_->Resume();
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

// A disabled player falls silent, as one on a deactivated object does.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Inspect(Inspector& ins) const {
    ins.Field("clip", clip ? clip->name() : std::string());
    ins.Field("isPlaying", isPlaying());
    ins.Field("loop", loop);
    ins.Field("volume", volume);
}

// The voice is not copied: a clone stays silent until its own Play.
std::unique_ptr<Component> AudioSource::Clone() const {
    auto c = std::make_unique<AudioSource>();
    c->clip = clip;
    c->loop = loop;
    c->volume = volume;
    c->pitch = pitch;
    c->playOnAwake = playOnAwake;
    return c;
}

}  // namespace wx
