#pragma once
// Makes every sound the scenes need as clips, in code: piano notes by name, soft tones, the
// small effects (click, pop, chime, buzz, coin, sparkle, whoosh, drums) and short music loops.
//
// Everything is mono float at 44100 Hz, peaks at most kPeak (-6 dBFS), carries no DC and
// starts and ends with a short fade, so clips can be layered without clipping or clicks.
// Nothing is random: sounds that use noise take a seed, and the same arguments always give the
// same samples.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace wx {

enum class DrumKind { Kick, Snare, HiHat };

struct MusicLoopSpec {
    std::string key = "C";  // tonic: "C", "F#", "Bb" ...
    bool minor = false;
    double bpm = 100;
    int bars = 4;       // four beats each; the chord changes every bar
    uint32_t seed = 1;  // picks the melody
};

class Synth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kPeak = 0.5f;  // -6 dBFS

    // MIDI number of a note name: letter A-G (either case), any of '#' or 'b', then the octave
    // ("C4" = 60, "A4" = 69, "Bb3" = 58, "C-1" = 0). Nothing for a name that is not a note or
    // falls outside 0..127.
    static std::optional<int> NoteNumber(std::string_view name);
    // Equal temperament, A4 = 440 Hz. 0 (and a logged warning) for a name that is not a note.
    static double NoteFrequency(std::string_view name);
    static double MidiFrequency(double midi);

    // A struck piano-like note, named after `name` ("C4"); null for a name that is not a note.
    static AudioClipPtr Note(std::string_view name, double seconds = 2.0);
    static AudioClipPtr Piano(double frequency, double seconds, std::string name);
    // A soft, round sustained tone (the buttons of a memory game).
    static AudioClipPtr Tone(double frequency, double seconds, std::string name);

    static AudioClipPtr Click();
    static AudioClipPtr Pop();
    // A good answer: a rising bell arpeggio.
    static AudioClipPtr Chime();
    // A wrong answer: a low, gentle "bwomp", never harsh.
    static AudioClipPtr Buzz();
    static AudioClipPtr Coin();
    // Stars bursting: a rising run of small bells.
    static AudioClipPtr Sparkle(uint32_t seed = 1);
    static AudioClipPtr Whoosh(uint32_t seed = 1);
    static AudioClipPtr Drum(DrumKind kind = DrumKind::Kick, uint32_t seed = 1);

    // A loop of `bars` bars (chords, bass, melody and light drums) whose last sample runs into
    // its first: played looping, it has no seam. Tails of the last notes are wrapped round to
    // the start, so the clip's length is exactly the bars' length. Null for a bad key.
    static AudioClipPtr MusicLoop(const MusicLoopSpec& spec, std::string name = "music");
};

}  // namespace wx
