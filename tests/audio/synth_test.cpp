/*
 * Checks generated sounds by their numbers: note names against known frequencies, then the samples
 * of each clip for level, offset, faded edges and repeatability. EverySound builds one table of
 * named recipes, and the level test makes each clip from it in turn, so a sound added to the table
 * gets the same checks. Music loops are tested further for their exact length and for the join
 * between end and start. Invalid input must give an empty result, and the tests that provoke it
 * turn stderr off for that time.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/log.h"

namespace wx {
namespace {

// Each semitone multiplies the frequency by 2^(1/12), counted from A4 = 69 = 440 Hz: C4 is 60, so
// 440 * 2^(-9/12) = 261.6256. The octave belongs to the letter, before the accidental applies, so
// Cb4 is 60 - 1 = 59, the same note as B3. Ebb4 is 64 - 2 = 62.
TEST(SynthTuning, NoteNamesFollowEqualTemperamentFromA440) {
    struct Case {
        const char* name;
        double hz;
    };
    const Case cases[] = {{"A4", 440.0},     {"C4", 261.6256}, {"a4", 440.0},     {"A#3", 233.0819},
                          {"Bb3", 233.0819}, {"C5", 523.2511}, {"E#4", 349.2282}, {"F4", 349.2282},
                          {"Cb4", 246.9417}, {"B3", 246.9417}, {"A0", 27.5},      {"C8", 4186.009},
                          {"C-1", 8.175799}, {"G9", 12543.85}, {"Ebb4", 293.6648}};
    for (const Case& c : cases) {
        // The tolerance is relative, one millionth of the frequency, so low and high notes are
        // held to the same accuracy.
        EXPECT_NEAR(Synth::NoteFrequency(c.name), c.hz, c.hz * 1e-6) << c.name;
    }
    EXPECT_EQ(Synth::NoteNumber("C4"), 60);
    EXPECT_EQ(Synth::NoteNumber("A4"), 69);
    EXPECT_EQ(Synth::NoteNumber("A#3"), Synth::NoteNumber("Bb3"));
}

// Numbers run from 0 (C-1) to 127 (G9), so Cb-1 would be -1 and G#9 would be 128. The other names
// are malformed: no octave, an unknown letter, a sign without a digit, or extra characters.
TEST(SynthTuning, NamesThatAreNotNotesGiveNothing) {
    Debug::SetStderr(false);
    LogCapture log;
    for (const char* bad : {"", "H4", "C", "C#", "4", "C4x", "C#-", "C 4", "Cb-1", "G#9", "C100"}) {
        EXPECT_FALSE(Synth::NoteNumber(bad).has_value()) << bad;
        EXPECT_EQ(Synth::NoteFrequency(bad), 0.0) << bad;
    }
    EXPECT_EQ(Synth::Note("H2"), nullptr);
    EXPECT_FALSE(log.lines().empty());
    Debug::SetStderr(true);
}

struct Made {
    std::string what;
    std::function<AudioClipPtr()> make;
    // A looping clip is excused from the check for silent edges, because its end runs on into its
    // start.
    bool loops = false;
};

// The entries hold functions, so no sound is made until a test calls make.
std::vector<Made> EverySound() {
    std::vector<Made> all = {
        {"click", [] { return Synth::Click(); }},
        {"pop", [] { return Synth::Pop(); }},
        {"chime", [] { return Synth::Chime(); }},
        {"buzz", [] { return Synth::Buzz(); }},
        {"coin", [] { return Synth::Coin(); }},
        {"sparkle", [] { return Synth::Sparkle(7); }},
        {"whoosh", [] { return Synth::Whoosh(3); }},
        {"kick", [] { return Synth::Drum(DrumKind::Kick); }},
        {"snare", [] { return Synth::Drum(DrumKind::Snare); }},
        {"hihat", [] { return Synth::Drum(DrumKind::HiHat); }},
        {"tone E4", [] { return Synth::Tone(329.63, 0.4, "e"); }},
        {"tone short", [] { return Synth::Tone(880, 0.01, "t"); }},
        {"C major loop",
         [] {
             return Synth::MusicLoop({"C", false, 100, 4, 1});
         },
         true},
        {"A minor loop",
         [] {
             return Synth::MusicLoop({"A", true, 84, 4, 2});
         },
         true},
        {"F# fast loop",
         [] {
             return Synth::MusicLoop({"F#", false, 160, 2, 9});
         },
         true},
        {"Bb one bar",
         [] {
             return Synth::MusicLoop({"Bb", true, 60, 1, 4});
         },
         true},
    };
    for (const char* n : {"A0", "C2", "C4", "A4", "F#5", "C7", "C8"}) {
        // The lambda copies the pointer n, which stays valid after the loop because it points to a
        // string literal.
        all.push_back({n, [n] { return Synth::Note(n); }});
    }
    return all;
}

// The bound of 0.7079 is -3 dB, 10^(-3/20), and holds whatever value kPeak is given. One sample
// per frame means the clips are mono. The checks on size come first because the mean divides by it
// and front and back need a sample.
TEST(SynthLevels, EverySoundIsAudibleUnclippedCentredAndFaded) {
    const float kMinus3dB = 0.7079f;
    for (const Made& m : EverySound()) {
        SCOPED_TRACE(m.what);
        AudioClipPtr clip = m.make();
        ASSERT_TRUE(clip);
        ASSERT_GT(clip->frames(), 100);
        const auto& s = clip->samplesFloat();
        ASSERT_EQ(s.size(), size_t(clip->frames()));
        float peak = 0;
        double sum = 0;
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
            sum += x;
        }
        EXPECT_LE(peak, Synth::kPeak + 1e-6f);
        EXPECT_LT(peak, kMinus3dB);
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.002) << "DC offset";
        if (!m.loops) {
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
    }
}

// The samples are compared exactly, without tolerance, so the noise and the music may depend on
// nothing but their arguments.
TEST(SynthLevels, SoundsAreTheSameEveryTimeAndSeedsMatter) {
    EXPECT_EQ(Synth::Whoosh(5)->samplesFloat(), Synth::Whoosh(5)->samplesFloat());
    EXPECT_NE(Synth::Whoosh(5)->samplesFloat(), Synth::Whoosh(6)->samplesFloat());
    MusicLoopSpec spec{"D", false, 110, 4, 3};
    EXPECT_EQ(Synth::MusicLoop(spec)->samplesFloat(), Synth::MusicLoop(spec)->samplesFloat());
    MusicLoopSpec other = spec;
    other.seed = 4;
    EXPECT_NE(Synth::MusicLoop(spec)->samplesFloat(), Synth::MusicLoop(other)->samplesFloat());
}

TEST(SynthMusic, LoopLastsItsBarsAndItsSeamIsNoJump) {
    for (MusicLoopSpec spec :
         {MusicLoopSpec{"C", false, 100, 4, 1}, MusicLoopSpec{"Eb", true, 72, 2, 5},
          MusicLoopSpec{"G", false, 133, 8, 2}}) {
        SCOPED_TRACE(spec.key);
        auto clip = Synth::MusicLoop(spec);
        ASSERT_TRUE(clip);
        // A bar has four beats, so 4 bars at 100 bpm last 9.6 s, or 423360 frames. At 133 bpm, 8
        // bars give 636631.58 frames, which must round to 636632.
        EXPECT_EQ(clip->frames(), std::llround(spec.bars * 4 * 60.0 / spec.bpm * 44100));
        const auto& s = clip->samplesFloat();
        // The step across the seam must look like any other step of the music.
        std::vector<float> steps(s.size() - 1);
        for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
        // nth_element puts just the element at this index in its sorted place, which is enough to
        // read the step that about 99.9 % of the steps do not exceed.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float p999 = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(s.front() - s.back()), p999);
        // And the start is not silent: the end's tails were wrapped onto it.
        float head = 0;
        for (size_t i = 0; i < 2000; ++i) head = std::max(head, std::fabs(s[i]));
        EXPECT_GT(head, 0.05f);
    }
}

// A key is a note letter without an octave, so "C4" is refused like "H". Zero tempo, zero bars,
// zero length and a negative first argument to Piano also give null.
TEST(SynthMusic, BadSpecsGiveNothing) {
    Debug::SetStderr(false);
    EXPECT_EQ(Synth::MusicLoop({"H", false, 100, 4, 1}), nullptr);
    EXPECT_EQ(Synth::MusicLoop({"C4", false, 100, 4, 1}), nullptr);
    EXPECT_EQ(Synth::MusicLoop({"C", false, 0, 4, 1}), nullptr);
    EXPECT_EQ(Synth::MusicLoop({"C", false, 100, 0, 1}), nullptr);
    EXPECT_EQ(Synth::Piano(-3, 1, "x"), nullptr);
    EXPECT_EQ(Synth::Tone(440, 0, "x"), nullptr);
    Debug::SetStderr(true);
}

}  // namespace
}  // namespace wx
