/*
 * Loads sounds into memory as 16-bit or float samples, at once, on a background thread or on first
 * use. Two atomic flags steer the late cases: one says the samples still have to be read, the
 * other that length and format are known. Accessors test them without a lock and enter the locked
 * decode when needed. Reading ahead takes the same lock, so a clip is filled by one thread at a
 * time. Samples may be dropped and read again, as long as the clip keeps its path.
 */
#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/log.h"

namespace wx {
namespace {

// Starts at 1, so 0 is not handed out first; atomic, so clips made on different threads get
// distinct ids.
std::atomic<uint64_t> g_nextClipId{1};

bool IsValidShape(int channels, int sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate >= 1000 && sampleRate <= 384000;
}

// Integer PCM of 16 bits or fewer, and lossy codecs, whose detail past 16 bits is noise: held
// as 16-bit, half the memory of float.
bool IsSixteenBitsEnough(int format) {
    // The mask leaves the sample encoding alone, without the container type and byte order bits.
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
        case SF_FORMAT_VORBIS:
        case SF_FORMAT_OPUS:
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

#ifndef __EMSCRIPTEN__
// The thread that reads clips asked for soon, one after the other: there while there is work,
// gone when there is none, so an idle program holds no thread for it.
class SoonDecoder {
public:
    // Emptying the queue lets the worker stop after the clip in hand. The join happens outside the
    // lock because Run needs that mutex to finish.
    ~SoonDecoder() {
        std::thread done;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.clear();
            done = std::move(worker_);
        }
        if (done.joinable()) done.join();
    }
    void Add(const std::shared_ptr<AudioClip>& clip) {
        std::thread finished;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(clip);
            // A true flag means the worker will look at the queue again under this lock, so the
            // clip just added is not missed.
            if (running_) return;
            // A thread that has returned still has to be joined: assigning over a joinable
            // std::thread ends the program.
            finished = std::move(worker_);
            running_ = true;
        }
        if (finished.joinable()) finished.join();  // it has returned already
        try {
            std::thread t([this] { Run(); });
            std::lock_guard<std::mutex> lock(mutex_);
            worker_ = std::move(t);
        } catch (const std::exception&) {
            // No thread to be had: each clip is read where it is first used.
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.clear();
            running_ = false;
        }
    }

private:
    void Run() {
        for (;;) {
            std::shared_ptr<AudioClip> clip;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The queue holds weak references, so clips dropped by their owners while waiting
                // are skipped instead of read.
                while (!queue_.empty() && !clip) {
                    clip = queue_.front().lock();
                    queue_.pop_front();
                }
                if (!clip) {
                    // Cleared under the same lock that found the queue empty. Otherwise Add could
                    // see a running worker just as it leaves, and its clip would stay unread.
                    running_ = false;
                    return;
                }
            }
            clip->ReadAhead();  // unless a use got there first
        }
    }

    std::mutex mutex_;
    std::deque<std::weak_ptr<AudioClip>> queue_;
    std::thread worker_;
    bool running_ = false;
};

SoonDecoder& Soon() {
    static SoonDecoder decoder;
    return decoder;
}
#endif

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
    // Cuts a trailing partial frame: 5 stereo samples become 4, which is 2 frames.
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
    // Only the length needs care here; 16-bit values cannot be NaN or lie past full scale.
    samples.resize(samples.size() - samples.size() % channels);
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    clip->int16_ = std::move(samples);
    return clip;
}

// Fills the members directly, so the caller must hold the decode lock or be the clip's sole owner.
// Channels, rate and format are left alone until the header has passed its checks.
bool AudioClip::ReadFile(const std::string& path, bool quiet) {
    auto fail = [&](const std::string& why) {
        if (!quiet) Debug::LogError("Audio: cannot load '" + path + "': " + why);
    };
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        if (!quiet) fail(sf_strerror(nullptr));
        return false;
    }
    bool ok = false;
    if (!IsValidShape(info.channels, info.samplerate)) {
        fail(std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) +
             " Hz (mono or stereo only)");
    } else if (info.frames <= 0) {
        fail("no samples");
    } else {
        channels_ = info.channels;
        sampleRate_ = info.samplerate;
        const size_t n = static_cast<size_t>(info.frames) * info.channels;
        sf_count_t got = 0;
        if (IsSixteenBitsEnough(info.format)) {
            format_ = SampleFormat::Int16;
            int16_.resize(n);
            // The header's frame count is a claim, and the decoder may deliver less. If it states
            // 1000 frames and 900 arrive, the buffer is cut to 900 and that becomes the length; a
            // negative result counts as 0.
            got = std::max<sf_count_t>(sf_readf_short(file, int16_.data(), info.frames), 0);
            int16_.resize(static_cast<size_t>(got) * info.channels);
            int16_.shrink_to_fit();
        } else {
            format_ = SampleFormat::Float32;
            float_.resize(n);
            got = std::max<sf_count_t>(sf_readf_float(file, float_.data(), info.frames), 0);
            float_.resize(static_cast<size_t>(got) * info.channels);
            float_.shrink_to_fit();
            // Float files can hold NaN or values beyond full scale, so they get the same cleaning
            // as samples made in code.
            for (float& s : float_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        }
        frames_ = got;
        ok = got > 0;
        if (!ok) fail("no samples could be read");
    }
    sf_close(file);
    return ok;
}

void AudioClip::DecodeNow() const {
    std::lock_guard<std::mutex> lock(decodeMutex_);
    // Asked again under the lock: another thread may have finished the decode while this one
    // waited. Relaxed order is enough, as the mutex already orders the data.
    if (!pending_.load(std::memory_order_relaxed)) return;
    auto* self = const_cast<AudioClip*>(this);
    if (!self->ReadFile(path_, false)) {
        // Heard as silence, and not tried again: nothing half-read stays behind.
        frames_ = 0;
        int16_.clear();
        float_.clear();
        // Without a path ReleaseSamples leaves the clip alone, so it cannot become pending again.
        self->path_.clear();
    }
    // Released after the members are written, so a thread that sees the flag through an acquire
    // load also sees the finished data.
    shapeKnown_.store(true, std::memory_order_release);
    pending_.store(false, std::memory_order_release);
}

void AudioClip::ReadAhead() const {
    std::lock_guard<std::mutex> lock(decodeMutex_);
    // A known shape means the clip was decoded before and its samples were released on purpose, so
    // they are not brought back here.
    if (!pending_.load(std::memory_order_relaxed) || shapeKnown_.load(std::memory_order_relaxed))
        return;
    auto* self = const_cast<AudioClip*>(this);
    // On failure both flags stay as they were, which makes the first real use try again, this time
    // with logging.
    if (!self->ReadFile(path_, true)) {
        int16_.clear();
        float_.clear();
        return;
    }
    shapeKnown_.store(true, std::memory_order_release);
    pending_.store(false, std::memory_order_release);
}

void AudioClip::ReleaseSamples() const {
    std::lock_guard<std::mutex> lock(decodeMutex_);
    // Clips without a path have no way to get their samples back, and pending ones have none to
    // drop.
    if (path_.empty() || pending_.load(std::memory_order_relaxed)) return;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<int16_t>().swap(int16_);
    std::vector<float>().swap(float_);
    // The shape flag stays set, so length and format are still answered without a decode.
    pending_.store(true, std::memory_order_release);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    // The mono 44100 shape is a placeholder that ReadFile replaces. The path is not stored, so
    // this clip keeps its samples for life.
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::filesystem::path(path).stem().string(), 1, 44100, SampleFormat::Int16));
    if (!clip->ReadFile(path)) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadSoon(const std::string& path) {
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::filesystem::path(path).stem().string(), 1, 44100, SampleFormat::Int16));
    clip->path_ = path;
    // Both flags must be set before DecodeSoon, which ignores a clip whose shape is known.
    clip->shapeKnown_.store(false, std::memory_order_release);
    clip->pending_.store(true, std::memory_order_release);
    DecodeSoon(clip);
    return clip;
}

void AudioClip::DecodeSoon(const std::shared_ptr<AudioClip>& clip) {
#ifdef __EMSCRIPTEN__
    (void)clip;  // one thread: read where it is first used
#else
    if (clip && !clip->shapeKnown_.load(std::memory_order_acquire)) Soon().Add(clip);
#endif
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
    // Uses the error code forms, so a listing that breaks off midway is logged below and the files
    // found so far are still loaded.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = LowerExtension(it->path());
        if (ext == ".wav" || ext == ".flac" || ext == ".ogg") files.push_back(it->path());
    }
    if (ec) Debug::LogError("Audio: cannot list '" + dir + "': " + ec.message());
    // Directory order is unspecified; sorting by stem makes the list the same on each run.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.stem() < b.stem(); });
    for (const fs::path& f : files) {
        if (LowerExtension(f) != ".ogg") {
            // Plain PCM costs as little to read whole as to look at.
            if (auto clip = Load(f.string())) clips.push_back(std::move(clip));
            continue;
        }
        // Opening an Ogg file sets up its decoder, a third of a millisecond each: a folder
        // of them would hold up the first frame. Its header says it is Ogg; the rest waits.
        char magic[4] = {};
        std::ifstream in(f, std::ios::binary);
        // A file shorter than four bytes fails the read and is refused here too.
        if (!in.read(magic, 4) || std::memcmp(magic, "OggS", 4) != 0) {
            Debug::LogError("Audio: cannot load '" + f.string() + "': not an Ogg file");
            continue;
        }
        std::shared_ptr<AudioClip> clip(
            new AudioClip(f.stem().string(), 1, 44100, SampleFormat::Int16));
        clip->path_ = f.string();
        // Marked as unread but not queued: the decode waits for the first use or for a DecodeSoon
        // call.
        clip->shapeKnown_.store(false, std::memory_order_release);
        clip->pending_.store(true, std::memory_order_release);
        clips.push_back(std::move(clip));
    }
    return clips;
}

float AudioClip::Sample(int64_t frame, int channel) const {
    // Must come before the range check, since the frame and channel counts are placeholders until
    // then. After a failed decode the count is 0 and each request gives silence.
    Decode();
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    // Frames are interleaved: in stereo, frame 3 channel 1 is at index 3 * 2 + 1 = 7. A stored
    // 16384 is returned as 0.5.
    size_t i = static_cast<size_t>(frame) * channels_ + channel;
    return format_ == SampleFormat::Float32 ? float_[i] : int16_[i] / 32768.0f;
}

float AudioClip::Peak() const {
    Decode();
    float peak = 0;
    // One of the two vectors is empty, so running both loops covers either format. A stored -32768
    // gives exactly 1, and a clip without samples gives 0.
    for (float s : float_) peak = std::max(peak, std::fabs(s));
    for (int16_t s : int16_) peak = std::max(peak, std::fabs(s / 32768.0f));
    return peak;
}

}  // namespace wx
