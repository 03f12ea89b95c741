#pragma once
// One player of one clip: loop, volume, pitch, play, pause, resume, stop, position.
//
// Its state follows the clock of AudioDevice::Advance in every mode, so a voice behaves the
// same whether it is heard through a sound card, mixed into a loopback capture or not heard at
// all: a clip that does not loop stops being played once `length / pitch` seconds of clock have
// gone by. While it plays or is paused it borrows an OpenAL source from the device's pool
// (when there is a device); it gives it back when it stops or dies. When every source is
// taken it goes on silently, still keeping time.
//
// IsPlaying() is false while paused (as with most engines' players); IsPaused() tells the
// two apart, and Resume() only continues a paused voice.
#include <cstddef>

#include "platform/audio/audio_clip.h"

namespace wx {

class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    // Registered with the device by address: neither copied nor moved.
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Changing the clip stops the voice.
    void setClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    // Clamped to [0, 1]; non-finite values are ignored.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Playback speed and pitch together, clamped to [1/16, 16]; non-finite values are ignored.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }

    // From the start (also when already playing or paused). Nothing without a non-empty clip.
    void Play();
    void Pause();
    // Continues a paused voice where it was; does nothing otherwise.
    void Resume();
    // Back to the start, not playing.
    void Stop();

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    // Seconds into the clip (0 when stopped). A looping voice wraps around.
    double time() const { return position_; }
    void setTime(double seconds);

    // Whether it is heard through an OpenAL source right now.
    bool hasSource() const { return source_ != 0; }

private:
    friend class AudioDevice;
    enum class State { Stopped, Playing, Paused };

    // The clock moved on while playing.
    void Tick(double seconds);
    void StartSource();
    void ReleaseSource();
    // The device is going away (source ids become invalid) or coming back.
    void Detach() { source_ = 0; }
    void Reattach();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    State state_ = State::Stopped;
    double position_ = 0;
    unsigned source_ = 0;
    std::ptrdiff_t activeIndex_ = -1;
};

}  // namespace wx
