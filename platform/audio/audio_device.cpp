/*
 * Runs the program's sound output from one shared state: the mode, the backend, a clock, the
 * listener gain, an optional capture file and the list of active voices. Init opens the backend
 * and reattaches the voices still listed. Advance then moves the clock, renders and captures the
 * frames that fall due, and ticks the voices. Without a backend the clock and the ticks go on, so
 * voices keep their timing in silence.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_voice.h"
#include "platform/audio/wav_writer.h"
#include "platform/log.h"
#include "platform/openal/openal_backend.h"

namespace wx {
namespace {

struct DeviceState {
    AudioMode mode = AudioMode::None;
    OpenAlBackend backend;
    WavWriter capture;
    // Seconds since Init, as a running total; the frame count in `rendered` follows from it.
    double clock = 0;
    int64_t rendered = 0;
    float gain = 1.0f;
    bool muted = false;
    std::vector<AudioVoice*> active;
    std::vector<float> scratch;
};

// Never destroyed: clips and voices that die during static destruction still find it.
DeviceState& S() {
    static DeviceState* s = new DeviceState;
    return *s;
}

// Muting leaves the stored gain untouched, so unmuting brings back the earlier volume.
void ApplyListenerGain() {
    DeviceState& s = S();
    s.backend.SetListenerGain(s.muted ? 0.0f : s.gain);
}

// Mixing happens in blocks so the scratch buffer stays small on long frames.
constexpr int64_t kBlockFrames = 4096;

}  // namespace

const char* ToString(AudioMode mode) {
    switch (mode) {
        case AudioMode::None:
            return "none";
        case AudioMode::Device:
            return "device";
        case AudioMode::Loopback:
            return "loopback";
    }
    return "none";
}

AudioMode AudioDevice::Init(AudioMode wanted) {
    // Also resets the mode to None, so if opening fails below, the silent mode is what remains.
    Shutdown();
    DeviceState& s = S();
    s.clock = 0;
    s.rendered = 0;
    if (wanted != AudioMode::None) {
        auto kind = wanted == AudioMode::Device ? OpenAlBackend::Kind::Device
                                                : OpenAlBackend::Kind::Loopback;
        if (s.backend.Open(kind, kSampleRate)) s.mode = wanted;
    }
    if (s.mode == AudioMode::None) {
        Debug::Log("Audio: no sound device, running silently");
        return s.mode;
    }
    ApplyListenerGain();
    Debug::Log(std::string("Audio: ") + ToString(s.mode) + " '" + s.backend.deviceName() + "'");
    // Voices registered before this call, or detached by the Shutdown above, join the new backend
    // here.
    for (AudioVoice* v : s.active) v->Reattach();
    return s.mode;
}

void AudioDevice::Shutdown() {
    DeviceState& s = S();
    s.capture.Close();
    // Voices let go while the backend is still open. They stay in the list, which lets a later
    // Init reattach them.
    for (AudioVoice* v : s.active) v->Detach();
    s.backend.Close();
    s.mode = AudioMode::None;
}

AudioMode AudioDevice::mode() {
    return S().mode;
}

std::string AudioDevice::deviceName() {
    return S().backend.deviceName();
}

bool AudioDevice::Capture(const std::string& path) {
    DeviceState& s = S();
    // Loopback captures the mix; with no device the capture is silence of the right length.
    if (s.mode == AudioMode::Device) {
        Debug::LogError("Audio: cannot capture from a real sound device (use the loopback mode)");
        return false;
    }
    return s.capture.Open(path, kSampleRate, kChannels);
}

bool AudioDevice::capturing() {
    return S().capture.isOpen();
}

void AudioDevice::Advance(double seconds) {
    DeviceState& s = S();
    if (!std::isfinite(seconds) || seconds <= 0) return;
    s.clock += seconds;
    // Rounding the total instead of each step keeps fractions from piling up. At 44100 Hz, steps
    // of 0.01001 s are 441.441 frames; the totals round to 441, 883 and 1324, so the steps render
    // 441, 442 and 441.
    const auto target = static_cast<int64_t>(std::llround(s.clock * kSampleRate));
    int64_t todo = target - s.rendered;
    const bool mixes = s.mode == AudioMode::Loopback;
    if (todo > 0 && (mixes || s.capture.isOpen())) {
        // Sized for the largest block: 10000 frames go out as 4096, 4096 and 1808, the last using
        // only the front.
        s.scratch.resize(static_cast<size_t>(std::min(todo, kBlockFrames)) * kChannels);
        while (todo > 0) {
            const int64_t n = std::min(todo, kBlockFrames);
            if (mixes) {
                s.backend.Render(s.scratch.data(), static_cast<int>(n));
            } else {
                std::fill(s.scratch.begin(), s.scratch.end(), 0.0f);
            }
            s.capture.Write(s.scratch.data(), n);
            todo -= n;
        }
    }
    // Time counts as rendered even when nothing was mixed, so a capture opened later starts from
    // now, without a backlog of silence.
    s.rendered = std::max(s.rendered, target);
    // Backwards: a voice that ends is swapped out with one already visited.
    for (size_t i = s.active.size(); i-- > 0;) {
        // Checked again because one Tick may remove several voices and leave the list shorter than
        // i.
        if (i < s.active.size()) s.active[i]->Tick(seconds);
    }
}

double AudioDevice::time() {
    return S().clock;
}
int64_t AudioDevice::renderedFrames() {
    return S().rendered;
}

void AudioDevice::SetMasterGain(float gain) {
    // std::clamp would let NaN through, so a non-finite gain is ignored and the old one stays.
    if (!std::isfinite(gain)) return;
    S().gain = std::clamp(gain, 0.0f, 1.0f);
    ApplyListenerGain();
}

float AudioDevice::masterGain() {
    return S().gain;
}

void AudioDevice::SetMuted(bool muted) {
    S().muted = muted;
    ApplyListenerGain();
}

bool AudioDevice::muted() {
    return S().muted;
}

size_t AudioDevice::activeVoices() {
    return S().active.size();
}
size_t AudioDevice::sourcesInUse() {
    return S().backend.sourcesInUse();
}

void AudioDevice::ForgetClip(uint64_t clipId) {
    S().backend.ForgetClip(clipId);
}

void AudioDevice::Register(AudioVoice* voice) {
    // activeIndex_ is the voice's place in the list, or -1 outside it, so registering twice adds
    // it once.
    if (voice->activeIndex_ >= 0) return;
    DeviceState& s = S();
    voice->activeIndex_ = static_cast<std::ptrdiff_t>(s.active.size());
    s.active.push_back(voice);
}

void AudioDevice::Unregister(AudioVoice* voice) {
    if (voice->activeIndex_ < 0) return;
    DeviceState& s = S();
    const auto i = static_cast<size_t>(voice->activeIndex_);
    // The last voice fills the gap, so removal is quick but order is lost: removing A from A, B, C
    // leaves C, B.
    s.active[i] = s.active.back();
    s.active[i]->activeIndex_ = static_cast<std::ptrdiff_t>(i);
    s.active.pop_back();
    // Must come last: when the voice is itself the final entry, the lines above have just written
    // its old index back.
    voice->activeIndex_ = -1;
}

OpenAlBackend* AudioDevice::backend() {
    DeviceState& s = S();
    // Null while running silently, so callers must test the result before using it.
    return s.mode == AudioMode::None ? nullptr : &s.backend;
}

}  // namespace wx
