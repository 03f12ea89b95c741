#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/audio/audio_device.h"
#include "platform/log.h"

namespace wx {
namespace {

std::atomic<uint64_t> g_nextClipId{1};

bool IsValidShape(int channels, int sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate >= 1000 && sampleRate <= 384000;
}

bool IsIntegerPcm(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
            return true;
        default:
            return false;
    }
}

std::string LowerExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, SampleFormat format)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      format_(format),
      id_(g_nextClipId.fetch_add(1)) {}

AudioClip::~AudioClip() {
    AudioDevice::ForgetClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate) {
    if (!IsValidShape(channels, sampleRate)) {
        Debug::LogError("Audio: clip '" + name + "' needs 1 or 2 channels and a sensible rate");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, sampleRate, SampleFormat::Float32));
    samples.resize(samples.size() - samples.size() % channels);
    for (float& s : samples) {
        // NaN would poison the mixer; anything past full scale is clipped here, once.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    clip->float_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int sampleRate) {
    if (!IsValidShape(channels, sampleRate)) {
        Debug::LogError("Audio: clip '" + name + "' needs 1 or 2 channels and a sensible rate");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, sampleRate, SampleFormat::Int16));
    samples.resize(samples.size() - samples.size() % channels);
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    clip->int16_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        Debug::LogError("Audio: cannot load '" + path + "': " + sf_strerror(nullptr));
        return nullptr;
    }
    std::string stem = std::filesystem::path(path).stem().string();
    std::shared_ptr<AudioClip> clip;
    if (!IsValidShape(info.channels, info.samplerate)) {
        Debug::LogError("Audio: cannot load '" + path + "': " + std::to_string(info.channels) +
                        " channels at " + std::to_string(info.samplerate) +
                        " Hz (mono or stereo only)");
    } else if (info.frames <= 0) {
        Debug::LogError("Audio: cannot load '" + path + "': no samples");
    } else if (IsIntegerPcm(info.format)) {
        std::vector<int16_t> data(static_cast<size_t>(info.frames) * info.channels);
        sf_count_t got = sf_readf_short(file, data.data(), info.frames);
        data.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * info.channels);
        clip = FromSamples(stem, std::move(data), info.channels, info.samplerate);
    } else {
        std::vector<float> data(static_cast<size_t>(info.frames) * info.channels);
        sf_count_t got = sf_readf_float(file, data.data(), info.frames);
        data.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * info.channels);
        clip = FromSamples(stem, std::move(data), info.channels, info.samplerate);
    }
    sf_close(file);
    if (clip && clip->frames_ == 0) {
        Debug::LogError("Audio: cannot load '" + path + "': no samples could be read");
        return nullptr;
    }
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Debug::LogError("Audio: no sound folder '" + dir + "'");
        return clips;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = LowerExtension(it->path());
        if (ext == ".wav" || ext == ".ogg") files.push_back(it->path());
    }
    if (ec) Debug::LogError("Audio: cannot list '" + dir + "': " + ec.message());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.stem() < b.stem(); });
    for (const fs::path& f : files) {
        if (auto clip = Load(f.string())) clips.push_back(std::move(clip));
    }
    return clips;
}

float AudioClip::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    size_t i = static_cast<size_t>(frame) * channels_ + channel;
    return format_ == SampleFormat::Float32 ? float_[i] : int16_[i] / 32768.0f;
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : float_) peak = std::max(peak, std::fabs(s));
    for (int16_t s : int16_) peak = std::max(peak, std::fabs(s / 32768.0f));
    return peak;
}

}  // namespace wx
