/*
 * Streams float frames to disk as 16-bit samples behind a header whose sizes are known only at the
 * end. Open writes that header with a data size of 0, Write appends and counts frames, and Close
 * rewrites it from the count. All three share file_, and a null file_ makes Write and Close do
 * nothing.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/log.h"

namespace wx {
namespace {

// Stores the low byte first, as WAV requires, whatever the host's byte order.
void Put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

// The RIFF size fields are 32-bit.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

}  // namespace

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Debug::LogError("Audio: cannot write '" + path + "': " + std::strerror(errno));
        return false;
    }
    path_ = path;
    sampleRate_ = sampleRate;
    channels_ = channels;
    frames_ = 0;
    full_ = false;
    // Reserves the 44 bytes, so samples start right after them.
    WriteHeader(0);
    return true;
}

void WavWriter::WriteHeader(uint32_t dataBytes) {
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);  // fmt chunk size
    Put16(h + 20, 1);   // PCM
    Put16(h + 22, static_cast<uint16_t>(channels_));
    Put32(h + 24, static_cast<uint32_t>(sampleRate_));
    Put32(h + 28, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    Put16(h + 32, static_cast<uint16_t>(channels_ * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    // Returns to the end so that the next Write appends.
    std::fseek(file_, 0, SEEK_END);
}

void WavWriter::Write(const float* samples, int64_t frames) {
    if (!file_ || frames <= 0 || full_) return;
    const uint64_t frameBytes = static_cast<uint64_t>(channels_) * 2;
    // Whole frames that still fit. Stereo at 44100 Hz has room for about 6.7 hours.
    const uint64_t room =
        (kMaxDataBytes - static_cast<uint64_t>(frames_) * frameBytes) / frameBytes;
    if (static_cast<uint64_t>(frames) > room) {
        frames = static_cast<int64_t>(room);
        full_ = true;
        Debug::LogWarning("Audio: '" + path_ + "' reached the WAV size limit; capture stops");
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(frames * channels_) * 2);
    for (size_t i = 0; i < static_cast<size_t>(frames * channels_); ++i) {
        float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 within int16_t; -1 becomes -32767.
        auto v = static_cast<int16_t>(std::lrint(s * 32767.0f));
        Put16(bytes.data() + 2 * i, static_cast<uint16_t>(v));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    frames_ += frames;
}

bool WavWriter::Close() {
    if (!file_) return true;
    // Fits in 32 bits because Write stops at kMaxDataBytes.
    WriteHeader(static_cast<uint32_t>(frames_ * channels_ * 2));
    bool ok = std::ferror(file_) == 0;
    // fclose flushes buffered data and can fail itself. It stands before `ok` so that it runs even
    // after an earlier error.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) Debug::LogError("Audio: writing '" + path_ + "' failed");
    return ok;
}

}  // namespace wx
