#pragma once
// The program's own sounds: the shared clips of Main and the two music loops. They are
// synthesised at build time (tools/render_sounds) into the resource folder "Sounds", one WAV
// per clip named after the clip, and only loaded here.
#include <string>

#include "platform/audio/audio_clip.h"

class ProgramSounds {
public:
    // File stems under "Sounds" (also the clips' names).
    static constexpr const char* kScorePoints = "score_points";
    static constexpr const char* kGoodAnswer = "good_answer";
    static constexpr const char* kWrongAnswer = "wrong_answer";
    static constexpr const char* kClickButtonMenu = "click_button_menu";
    static constexpr const char* kStarsSparkle = "stars_sparkle";
    static constexpr const char* kMusicMenu = "music_menu";
    static constexpr const char* kMusicGame = "music_game";

    // The clips Main hands out to the screens and games.
    struct Shared {
        wx::AudioClipPtr scorePointsSound;
        wx::AudioClipPtr goodAnswer;
        wx::AudioClipPtr wrongAnswer;
        wx::AudioClipPtr clickButtonMenu;
    };
    // Loaded once and kept: every later call hands out the same clips. A missing file gives
    // a null clip (logged), which the sound manager reports when it is played.
    static const Shared& LoadShared();
    static wx::AudioClipPtr MenuMusic();
    static wx::AudioClipPtr GameMusic();
    static wx::AudioClipPtr StarsSparkle();

    // "Sounds/<name>.flac" (or .wav) from the resource roots, cached by name.
    static wx::AudioClipPtr Load(const std::string& name);
    // Forgets the cache (tests that change the resource roots).
    static void Clear();
};
