// Renders the program's own sounds (the shared effects and the music loops) into FLAC files,
// so the game loads them instead of synthesising music at start-up. FLAC rather than a lossy
// codec: it halves the size and keeps every sample, so a music loop still joins without a seam.
//
//   render_sounds OUT_DIR               every sound, OUT_DIR/<name>.flac
//   render_sounds --loop-check NAME F   the music loop NAME played twice in a row, into F
//                                       (listen to or plot the seam)
//   render_sounds --list                the names, one a line
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/program_sounds.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_writer.h"

namespace {

struct Recipe {
    const char* name;
    std::function<wx::AudioClipPtr()> make;
};

wx::AudioClipPtr Music(const char* key, bool minor, double bpm, int bars, uint32_t seed,
                       const char* name) {
    wx::MusicLoopSpec spec;
    spec.key = key;
    spec.minor = minor;
    spec.bpm = bpm;
    spec.bars = bars;
    spec.seed = seed;
    return wx::Synth::MusicLoop(spec, name);
}

std::vector<Recipe> Recipes() {
    return {
        {ProgramSounds::kScorePoints, [] { return wx::Synth::Coin(); }},
        {ProgramSounds::kGoodAnswer, [] { return wx::Synth::Chime(); }},
        {ProgramSounds::kWrongAnswer, [] { return wx::Synth::Buzz(); }},
        {ProgramSounds::kClickButtonMenu, [] { return wx::Synth::Click(); }},
        {ProgramSounds::kStarsSparkle, [] { return wx::Synth::Sparkle(3); }},
        // Unhurried on the menus, a little livelier while playing; both major and gentle.
        {ProgramSounds::kMusicMenu,
         [] { return Music("F", false, 92, 4, 7, ProgramSounds::kMusicMenu); }},
        {ProgramSounds::kMusicGame,
         [] { return Music("G", false, 112, 8, 11, ProgramSounds::kMusicGame); }},
    };
}

std::vector<float> Frames(const wx::AudioClip& clip) {
    std::vector<float> frames(static_cast<size_t>(clip.frames()) * clip.channels());
    for (int64_t f = 0; f < clip.frames(); ++f)
        for (int c = 0; c < clip.channels(); ++c)
            frames[static_cast<size_t>(f) * clip.channels() + c] = clip.Sample(f, c);
    return frames;
}

// Written next to the target and renamed over it, so a half-written file is never loaded.
bool Rename(const std::string& tmp, const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "render_sounds: cannot rename %s: %s\n", tmp.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

bool WriteWav(const wx::AudioClip& clip, const std::string& path, int times) {
    std::string tmp = path + ".tmp";
    wx::WavWriter w;
    if (!w.Open(tmp, clip.sampleRate(), clip.channels())) return false;
    std::vector<float> frames = Frames(clip);
    for (int i = 0; i < times; ++i) w.Write(frames.data(), clip.frames());
    return w.Close() && Rename(tmp, path);
}

bool WriteFlac(const wx::AudioClip& clip, const std::string& path) {
    std::string tmp = path + ".tmp";
    SF_INFO info{};
    info.samplerate = clip.sampleRate();
    info.channels = clip.channels();
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "render_sounds: cannot write %s: %s\n", tmp.c_str(),
                     sf_strerror(nullptr));
        return false;
    }
    // Past full scale is clipped, as the WAV writer does, rather than wrapped round.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<float> frames = Frames(clip);
    bool ok = sf_writef_float(f, frames.data(), clip.frames()) == clip.frames();
    ok = sf_close(f) == 0 && ok;
    return ok && Rename(tmp, path);
}

int Usage() {
    std::fprintf(stderr, "usage: render_sounds OUT_DIR | --loop-check NAME FILE.wav | --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& r : Recipes()) std::printf("%s\n", r.name);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--loop-check") {
        for (const auto& r : Recipes())
            if (r.name == std::string(argv[2])) {
                auto clip = r.make();
                if (!clip || !WriteWav(*clip, argv[3], 2)) return 1;
                std::printf("%s: %.3f s, peak %.3f, written twice to %s\n", r.name, clip->length(),
                            clip->Peak(), argv[3]);
                return 0;
            }
        std::fprintf(stderr, "render_sounds: no sound named '%s'\n", argv[2]);
        return 1;
    }
    if (argc != 2 || argv[1][0] == '-') return Usage();

    std::string out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "render_sounds: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    int failed = 0;
    for (const auto& r : Recipes()) {
        auto clip = r.make();
        if (!clip || clip->frames() == 0 || !WriteFlac(*clip, out + "/" + r.name + ".flac")) {
            std::fprintf(stderr, "render_sounds: could not make '%s'\n", r.name);
            ++failed;
        }
        // The WAV of a build from before, which the program would otherwise find too.
        std::filesystem::remove(out + "/" + r.name + ".wav", ec);
    }
    return failed == 0 ? 0 : 1;
}
