#pragma once
// The only code that talks to OpenAL Soft. It opens a real output device or a loopback device
// (which mixes only when asked, so a headless run can follow its simulated clock), keeps a pool
// of sources and one buffer per clip. AL headers stay inside the .cpp.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace wx {

class AudioClip;

class OpenAlBackend {
public:
    enum class Kind { Device, Loopback };
    using Source = unsigned;  // 0: none

    OpenAlBackend() = default;
    ~OpenAlBackend() { Close(); }
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    // Logs why and returns false when no device can be had.
    bool Open(Kind kind, int sampleRate);
    void Close();
    bool isOpen() const { return context_ != nullptr; }
    std::string deviceName() const;

    // Loopback only: mixes `frames` stereo frames into `out` (2 floats each).
    void Render(float* out, int frames);

    // A free source, or 0 when every source is taken.
    Source AcquireSource();
    void ReleaseSource(Source s);

    // Starts `clip` on `s` at `offsetSeconds` with these settings.
    void Start(Source s, const AudioClip& clip, bool loop, float gain, float pitch,
               double offsetSeconds);
    void Pause(Source s);
    void Resume(Source s);
    void SetGain(Source s, float gain);
    void SetPitch(Source s, float pitch);
    void SetLoop(Source s, bool loop);
    void SetOffset(Source s, double seconds);
    void SetListenerGain(float gain);

    void ForgetClip(uint64_t clipId);

    size_t sourcesInUse() const { return sourcesMade_ - freeSources_.size(); }

private:
    unsigned BufferFor(const AudioClip& clip);

    void* device_ = nullptr;    // ALCdevice*
    void* context_ = nullptr;   // ALCcontext*
    void* renderFn_ = nullptr;  // alcRenderSamplesSOFT
    Kind kind_ = Kind::Device;
    bool floatBuffers_ = false;
    bool renderFloat_ = true;
    std::vector<int16_t> shortScratch_;
    bool warnedFull_ = false;
    size_t sourcesMade_ = 0;
    size_t maxSources_ = 0;
    std::vector<Source> freeSources_;
    std::vector<Source> allSources_;
    std::unordered_map<uint64_t, unsigned> buffers_;
};

}  // namespace wx
