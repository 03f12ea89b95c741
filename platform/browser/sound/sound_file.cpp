// libsndfile's reading calls over the two single-file decoders (compat/sndfile.h).
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/browser/sound/sound_decoders.h"

// A file decoded whole at opening. Just one of the two buffers is filled, and Read tells which by
// checking for an empty one.
struct SoundFile {
    int channels = 0;
    // Counted in frames, one sample per channel: in stereo, frame 100 starts at sample 200.
    sf_count_t frames = 0, position = 0;
    std::vector<short> pcm16;  // Vorbis, decoded as libsndfile would hand it to a 16-bit reader
    std::vector<float> pcm32;  // FLAC, in full
};

namespace {

// Shared by all files; it keeps the last failure and is not reset by a later success.
std::string g_lastError = "No error.";

bool StartsWith(const std::vector<unsigned char>& bytes, const char* magic) {
    const size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

SNDFILE* Fail(std::string why) {
    g_lastError = std::move(why);
    return nullptr;
}

}  // namespace

// Reads and decodes the whole file here, so later reads only copy from memory. The kind is told by
// the first four bytes, not the file name, and `info` is written only on success.
SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) {
    if (mode != SFM_READ || !info) return Fail("Only reading is supported.");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("System error : No such file or directory.");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto file = new SoundFile;
    int rate = 0;
    if (StartsWith(bytes, "OggS")) {
        short* samples = nullptr;
        const int frames =
            wx::browser::DecodeVorbis(bytes.data(), bytes.size(), &file->channels, &rate, &samples);
        if (frames <= 0 || !samples) {
            delete file;
            return Fail("Error in the Ogg Vorbis data.");
        }
        // Copied so that the decoder's buffer can be freed at once; 1000 stereo frames make 2000
        // samples.
        file->pcm16.assign(samples, samples + static_cast<size_t>(frames) * file->channels);
        wx::browser::FreeDecoded(samples);
        file->frames = frames;
        info->format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    } else if (StartsWith(bytes, "fLaC")) {
        unsigned bits = 0;
        float* samples = nullptr;
        const long long frames = wx::browser::DecodeFlac(bytes.data(), bytes.size(),
                                                         &file->channels, &rate, &bits, &samples);
        if (frames <= 0 || !samples) {
            delete file;
            return Fail("Error in the FLAC data.");
        }
        file->pcm32.assign(samples, samples + static_cast<size_t>(frames) * file->channels);
        wx::browser::FreeDecoded(samples);
        file->frames = frames;
        // Rounded up to the next sample format: 12 bits report as 16, 20 as 24.
        info->format = SF_FORMAT_FLAC | (bits <= 8    ? SF_FORMAT_PCM_S8
                                         : bits <= 16 ? SF_FORMAT_PCM_16
                                         : bits <= 24 ? SF_FORMAT_PCM_24
                                                      : SF_FORMAT_PCM_32);
    } else {
        delete file;
        return Fail("Format not recognised (the browser build reads Ogg Vorbis and FLAC).");
    }
    info->frames = file->frames;
    info->samplerate = rate;
    info->channels = file->channels;
    info->sections = 1;
    info->seekable = 1;
    return file;
}

// The handle is ignored, since a failed open has none. The text lasts until the next failure
// replaces it.
const char* sf_strerror(SNDFILE*) {
    return g_lastError.c_str();
}

namespace {

template <class T>
sf_count_t Read(SNDFILE* file, T* out, sf_count_t frames) {
    if (!file || frames <= 0) return 0;
    // Stops at the end: with 1000 frames and position 900, asking for 256 gives 100, and the next
    // call 0.
    const sf_count_t n = std::min(frames, file->frames - file->position);
    const size_t from = static_cast<size_t>(file->position) * file->channels;
    const size_t count = static_cast<size_t>(n) * file->channels;
    for (size_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, short>) {
            // Clamped first, as a sample beyond 1.0 would not fit a short. 1.0 becomes 32767 and
            // -1.0 becomes -32767.
            out[i] =
                file->pcm16.empty()
                    ? static_cast<short>(std::clamp(file->pcm32[from + i], -1.0f, 1.0f) * 32767.0f)
                    : file->pcm16[from + i];
        } else {
            // Dividing by 32768 keeps the result from -1.0 to just below 1.0: -32768 gives exactly
            // -1.0.
            out[i] = file->pcm32.empty() ? file->pcm16[from + i] / 32768.0f : file->pcm32[from + i];
        }
    }
    file->position += n;
    return n;
}

}  // namespace

sf_count_t sf_readf_short(SNDFILE* file, short* out, sf_count_t frames) {
    return Read(file, out, frames);
}

sf_count_t sf_readf_float(SNDFILE* file, float* out, sf_count_t frames) {
    return Read(file, out, frames);
}

int sf_close(SNDFILE* file) {
    delete file;
    return 0;
}
