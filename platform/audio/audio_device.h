#pragma once
// The process-wide sound engine. It runs in one of three modes:
//   Device   - a real output device through OpenAL (windowed runs); voices are heard in real
//              time while their state follows the frame clock.
//   Loopback - an OpenAL loopback device that mixes exactly the samples of the simulated clock
//              (headless runs, `--audio-out`), so what is captured is the same on every run.
//   None     - no device at all: voices still keep time by the clock and end after their clip.
// The frame loop calls Init once, Advance(dt) once per frame and Shutdown at exit.
#include <cstddef>
#include <cstdint>
#include <string>

namespace wx {

class AudioVoice;
class OpenAlBackend;

enum class AudioMode { None, Device, Loopback };
const char* ToString(AudioMode mode);

class AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Starts the engine in `wanted` mode, or in None when that device cannot be had (logged).
    // Calling it again restarts the engine; voices already playing carry on. Returns the mode
    // now running.
    static AudioMode Init(AudioMode wanted);
    // Finishes a capture, frees every OpenAL object and returns to None. Voices keep their
    // state and go on keeping time silently.
    static void Shutdown();
    static AudioMode mode();
    // Name of the OpenAL device (empty in None).
    static std::string deviceName();

    // From now on, writes the mixed output (16-bit, 44100 Hz, stereo) to `path`; finished by
    // Shutdown. Loopback mode records what was mixed; None records silence of the same length,
    // so a headless run always leaves a file as long as the run. Device mode cannot capture.
    static bool Capture(const std::string& path);
    static bool capturing();

    // Moves the clock on by `seconds` (game frames call it once each). Loopback mixes
    // round(total * rate) frames minus those already mixed, so rounding never drifts.
    static void Advance(double seconds);
    // Seconds advanced since Init, and frames mixed (or counted, in None) since Init.
    static double time();
    static int64_t renderedFrames();

    // Gain of the whole mix, in [0, 1] (kept across Init), and a mute that keeps the gain.
    static void SetMasterGain(float gain);
    static float masterGain();
    static void SetMuted(bool muted);
    static bool muted();

    // Voices now playing or paused, and OpenAL sources they hold (tests, benchmarks).
    static size_t activeVoices();
    static size_t sourcesInUse();

    // Called when a clip dies: drops its OpenAL buffer.
    static void ForgetClip(uint64_t clipId);

private:
    friend class AudioVoice;
    static void Register(AudioVoice* voice);
    static void Unregister(AudioVoice* voice);
    static OpenAlBackend* backend();
};

}  // namespace wx
