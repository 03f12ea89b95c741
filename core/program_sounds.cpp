/*
 * Finds the program's sound files by name and keeps their clips in two stores: a cache by name,
 * and the Shared struct whose slots LoadShared fills through Load. Both are function-local
 * statics, created on first use. The music and sparkle getters go straight to the cache.
 */
#include "core/program_sounds.h"

#include <map>

#include "platform/log.h"
#include "platform/resources.h"

namespace {

std::map<std::string, wx::AudioClipPtr>& Cache() {
    static std::map<std::string, wx::AudioClipPtr> cache;
    return cache;
}

ProgramSounds::Shared& SharedClips() {
    static ProgramSounds::Shared shared;
    return shared;
}

}  // namespace

wx::AudioClipPtr ProgramSounds::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end() && it->second) return it->second;
    // FLAC as rendered at build time; a WAV put there by hand is heard as well.
    std::string path = wx::Resources::Find("Sounds/" + name + ".flac");
    // The WAV is looked for only when there is no FLAC, so the FLAC wins if both exist.
    if (path.empty()) path = wx::Resources::Find("Sounds/" + name + ".wav");
    if (path.empty()) {
        wx::Debug::LogWarning("ProgramSounds: Sounds/" + name +
                              ".flac is missing (build the program_sounds target)");
        return nullptr;
    }
    // Read beside the first frames, which would otherwise wait for a screen's music.
    wx::AudioClipPtr clip = wx::AudioClip::LoadSoon(path);
    // Only real clips are cached, so a name that failed is looked up again on the next call.
    if (clip) cache[name] = clip;
    return clip;
}

const ProgramSounds::Shared& ProgramSounds::LoadShared() {
    Shared& shared = SharedClips();
    // Each slot is tested on its own: one that stayed null is tried again while the filled ones
    // are kept.
    if (!shared.scorePointsSound) shared.scorePointsSound = Load(kScorePoints);
    if (!shared.goodAnswer) shared.goodAnswer = Load(kGoodAnswer);
    if (!shared.wrongAnswer) shared.wrongAnswer = Load(kWrongAnswer);
    if (!shared.clickButtonMenu) shared.clickButtonMenu = Load(kClickButtonMenu);
    return shared;
}

wx::AudioClipPtr ProgramSounds::MenuMusic() {
    return Load(kMusicMenu);
}

wx::AudioClipPtr ProgramSounds::GameMusic() {
    return Load(kMusicGame);
}

wx::AudioClipPtr ProgramSounds::StarsSparkle() {
    return Load(kStarsSparkle);
}

// Both stores must be emptied, or LoadShared would go on returning the old clips from its filled
// slots.
void ProgramSounds::Clear() {
    Cache().clear();
    SharedClips() = {};
}
