#pragma once
// A sound held whole in memory: interleaved PCM frames, mono or stereo, 16-bit or float.
// Clips are shared: voices keep the clip they play alive, and the device keeps one OpenAL
// buffer per clip, made the first time the clip is heard and freed with the clip.
// A compressed clip of a folder is decoded the first time anything but its name is asked for:
// a language's narrations are listed at start-up, and only the lines spoken are decoded.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wx {

enum class SampleFormat { Int16, Float32 };

class AudioClip {
public:
    // Reads a WAV, OGG (or anything else libsndfile knows). Null and a logged error when the
    // file is missing, unreadable, empty or has more than two channels.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Every .wav, .flac and .ogg directly inside `dir`, named by file stem, sorted by name. A
    // missing folder logs an error and gives an empty list; an unreadable file is skipped
    // (logged). Ogg files are only checked to be Ogg here: one that cannot be decoded later logs
    // its error then and plays as silence.
    static std::vector<std::shared_ptr<AudioClip>> LoadFolder(const std::string& dir);
    // The same as Load, but the samples are read on a thread of their own: the clip is there at
    // once, and a use that needs them before they are read waits for them (or reads them
    // itself). A file that cannot be read logs its error then and plays as silence.
    static std::shared_ptr<AudioClip> LoadSoon(const std::string& path);
    // Reads the samples of a clip not read yet on that thread, so that they are there when it is
    // first heard (a line a screen is about to say).
    static void DecodeSoon(const std::shared_ptr<AudioClip>& clip);
    // What that thread does with each: reads a clip not read yet, and logs nothing (the log is
    // the main thread's): a file that cannot be read is left for its first use to read again
    // and say why.
    void ReadAhead() const;

    // Clips made in code. `samples` are interleaved frames; a trailing partial frame is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Seconds.
    double length() const {
        DecodeShape();
        return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0;
    }
    int64_t frames() const {
        DecodeShape();
        return frames_;
    }
    int channels() const {
        DecodeShape();
        return channels_;
    }
    int sampleRate() const {
        DecodeShape();
        return sampleRate_;
    }
    SampleFormat format() const {
        DecodeShape();
        return format_;
    }
    // False while the samples of a compressed clip of a folder are not in memory: not decoded
    // yet, or released once the sound device holds its own copy.
    bool decoded() const { return !pending_.load(std::memory_order_acquire); }
    // Drops the samples of a clip that can read them again from its file, once the sound device
    // holds its own copy, so a spoken line is held once, not twice. Its length and shape stay
    // known; asking for the samples decodes them again. Other clips keep theirs.
    void ReleaseSamples() const;

    // Exactly one of these is filled, according to format().
    const std::vector<int16_t>& samplesInt16() const {
        Decode();
        return int16_;
    }
    const std::vector<float>& samplesFloat() const {
        Decode();
        return float_;
    }
    // Sample `channel` of `frame` as a float in [-1, 1] whatever the storage.
    float Sample(int64_t frame, int channel) const;
    // Largest absolute sample, in [0, 1].
    float Peak() const;

    // Unique per clip for the whole process (the device's buffer cache key).
    uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int sampleRate, SampleFormat format);
    // Reads `path` into this clip; false (logged) when it cannot.
    bool ReadFile(const std::string& path, bool quiet = false);
    void Decode() const {
        if (pending_.load(std::memory_order_acquire)) DecodeNow();
    }
    void DecodeShape() const {
        if (!shapeKnown_.load(std::memory_order_acquire)) DecodeNow();
    }
    void DecodeNow() const;

    std::string name_;
    // Mutable: a lazily decoded clip fills them on its first use.
    mutable int channels_ = 1;
    mutable int sampleRate_ = 44100;
    mutable SampleFormat format_ = SampleFormat::Int16;
    mutable int64_t frames_ = 0;
    mutable std::vector<int16_t> int16_;
    mutable std::vector<float> float_;
    uint64_t id_ = 0;
    // The file still to decode, and the lock that lets one thread do it.
    std::string path_;
    mutable std::atomic<bool> pending_{false};
    mutable std::atomic<bool> shapeKnown_{true};
    mutable std::mutex decodeMutex_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace wx
