#pragma once
// Writes 16-bit PCM WAV files with the plain 44-byte RIFF header (no "extensible" chunk), the
// form every reader understands. Sizes are patched in on Close(); until then the header says
// the data is empty.
#include <cstdint>
#include <cstdio>
#include <string>

namespace wx {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Logs and returns false when the file cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels);
    // Interleaved float frames in [-1, 1]; louder samples are clipped.
    void Write(const float* samples, int64_t frames);
    // Finishes the header. Safe to call twice.
    bool Close();

    bool isOpen() const { return file_ != nullptr; }
    int64_t framesWritten() const { return frames_; }
    const std::string& path() const { return path_; }

private:
    void WriteHeader(uint32_t dataBytes);

    std::FILE* file_ = nullptr;
    std::string path_;
    int sampleRate_ = 44100;
    int channels_ = 2;
    int64_t frames_ = 0;
    bool full_ = false;
};

}  // namespace wx
