#pragma once
// Helpers shared by the audio tests.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace wx::test {

// OpenAL reads its driver list on first use: keep any Device-mode run on the silent driver.
inline const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

inline AudioClipPtr SineClip(double seconds, double freq = 440, float amp = 0.5f,
                             std::string name = "sine", int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(std::llround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = amp * static_cast<float>(std::sin(2 * 3.14159265358979 * freq * double(i) / rate));
    }
    return AudioClip::FromSamples(std::move(name), std::move(s), 1, rate);
}

// Advances the engine's clock by `seconds` in steps of one 60 Hz frame.
inline void RunFrames(double seconds, double dt = 1.0 / 60) {
    const auto frames = static_cast<int>(std::llround(seconds / dt));
    for (int i = 0; i < frames; ++i) AudioDevice::Advance(dt);
}

// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("wheelix_audio_" + std::to_string(::getpid()) + "_" + std::to_string(next_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
    static inline int next_ = 0;
};

}  // namespace wx::test
