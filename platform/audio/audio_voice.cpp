/*
 * Keeps a voice's play state and position by the clock, with the OpenAL source as an optional
 * follower. Play registers the voice and starts a source, Tick moves the position until the clip
 * ends or wraps, and Stop gives the source back and unregisters. Setters store their value first
 * and pass it on only when a backend exists, so StartSource can rebuild a source from the fields
 * alone.
 */
#include "platform/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/openal/openal_backend.h"

namespace wx {
namespace {

// Sums of frame steps land a hair short of the clip's exact length.
constexpr double kEndSlack = 1e-9;

}  // namespace

AudioVoice::~AudioVoice() {
    ReleaseSource();
    AudioDevice::Unregister(this);
}

void AudioVoice::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // Stops while clip_ still holds the old clip, so the source is released before that reference
    // is dropped.
    Stop();
    clip_ = std::move(clip);
}

void AudioVoice::setLoop(bool loop) {
    loop_ = loop;
    if (auto* b = AudioDevice::backend()) b->SetLoop(source_, loop);
}

void AudioVoice::setVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* b = AudioDevice::backend()) b->SetGain(source_, volume_);
}

void AudioVoice::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, 1.0f / 16, 16.0f);
    if (auto* b = AudioDevice::backend()) b->SetPitch(source_, pitch_);
}

void AudioVoice::Play() {
    if (!clip_ || clip_->frames() == 0) {
        Stop();
        return;
    }
    state_ = State::Playing;
    position_ = 0;
    AudioDevice::Register(this);
    StartSource();
}

void AudioVoice::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (auto* b = AudioDevice::backend()) b->Pause(source_);
}

void AudioVoice::Resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (auto* b = AudioDevice::backend()) b->Resume(source_);
}

void AudioVoice::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    ReleaseSource();
    AudioDevice::Unregister(this);
}

void AudioVoice::setTime(double seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    const double length = clip_->length();
    seconds = std::max(seconds, 0.0);
    // With a 2 s clip, 5 s becomes 1 s when looping and 2 s otherwise.
    if (loop_ && length > 0) seconds = std::fmod(seconds, length);
    seconds = std::min(seconds, length);
    position_ = seconds;
    if (auto* b = AudioDevice::backend()) b->SetOffset(source_, seconds);
}

void AudioVoice::Tick(double seconds) {
    if (state_ != State::Playing || !clip_) return;
    const double length = clip_->length();
    position_ += seconds * pitch_;
    if (position_ + kEndSlack < length) return;
    if (loop_ && length > 0) {
        position_ = std::fmod(position_, length);
        // A position within kEndSlack below the length passes fmod unchanged, so it is set to 0
        // here.
        if (position_ + kEndSlack >= length) position_ = 0;
        return;
    }
    // This unregisters the voice from inside Tick, so a caller walking the registered voices must
    // cope with one leaving.
    Stop();
}

void AudioVoice::StartSource() {
    auto* b = AudioDevice::backend();
    if (!b) return;
    if (source_ == 0) source_ = b->AcquireSource();
    // Passing position_ lets Reattach continue mid-clip.
    b->Start(source_, *clip_, loop_, volume_, pitch_, position_);
    if (state_ == State::Paused) b->Pause(source_);
}

void AudioVoice::ReleaseSource() {
    if (source_ == 0) return;
    if (auto* b = AudioDevice::backend()) b->ReleaseSource(source_);
    source_ = 0;
}

void AudioVoice::Reattach() {
    if (state_ != State::Stopped && clip_) StartSource();
}

}  // namespace wx
