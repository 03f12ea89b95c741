#pragma once
// What the sound manager is playing, by clip name: tests listen to what a child would hear.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace soundprobe {

// The clips of the live sounds of one kind (playing or queued), oldest first. A sound stopped
// in this frame counts as gone, though its object lasts until the end of the frame.
inline std::vector<std::string> Names(const ManagerSound::SourceList& list) {
    std::vector<std::string> out;
    for (const auto& s : list)
        if (s && s->clip && !s->gameObject()->destroyRequested()) out.push_back(s->clip->name());
    return out;
}
inline std::vector<std::string> Backgrounds() {
    return Names(ManagerSound::BackgroundsL);
}
inline std::vector<std::string> Effects() {
    return Names(ManagerSound::EffectsL);
}
inline std::vector<std::string> Narrations() {
    return Names(ManagerSound::NarrationsL);
}

// The live effects playing `clip`: what a game plays is heard by the clip it holds.
inline int Playing(const wx::AudioClipPtr& clip) {
    int n = 0;
    for (const auto& s : ManagerSound::EffectsL)
        n += s && clip && s->clip == clip && !s->gameObject()->destroyRequested();
    return n;
}

// A silent clip of `seconds`, named `name`.
inline wx::AudioClipPtr Silent(const std::string& name, double seconds = 1) {
    const int rate = 22050;
    return wx::AudioClip::FromSamples(
        name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f), 1, rate);
}

// Makes these lines the current language's narrations (silent, two seconds each).
inline void Speak(std::initializer_list<const char*> lines) {
    ManagerSound::Narrations.clear();
    for (const char* n : lines) ManagerSound::Narrations.push_back(Silent(n, 2));
}

// The sound manager over a silent device, for a test that listens without the program's Main:
// what a game plays is listed and counted as in the program, though nothing is heard. Made after
// the runtime is up, gone before it goes down.
class Listening {
public:
    Listening() {
        wx::AudioDevice::Init(wx::AudioMode::None);
        ManagerSound::Init(ManagerSoundSource::CreateTemplate(), 1, 1, 1, 1);
        ManagerSound::MUTED = false;
    }
    ~Listening() {
        ManagerSound::StopAll();
        ManagerSound::Source = nullptr;
        ManagerSound::Narrations.clear();
        wx::AudioDevice::Shutdown();
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
};

}  // namespace soundprobe
