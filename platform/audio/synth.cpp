/*
 * Builds clips by filling mono float buffers with oscillators, seeded noise and decaying
 * envelopes. The Render functions make raw notes and drums; one-shot sounds then go through
 * FinishEffect, which filters, fades and levels them before they become a clip. MusicLoop takes
 * another path: it mixes raw notes into one buffer with AddAt, wrapping tails past the end back to
 * the start, then removes the mean and sets the level itself. Noise state is local to each call,
 * so equal arguments repeat the same draws. The order of those draws is part of the result, and
 * adding or moving one changes what a seed sounds like.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "platform/log.h"

namespace wx {
namespace {

constexpr double kRate = Synth::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<float>;

// Never less than 1, so a rendered buffer has at least one sample. 0.5 s gives 22050.
int64_t Frames(double seconds) {
    return std::max<int64_t>(1, std::llround(seconds * kRate));
}
int64_t Round(double x) {
    return static_cast<int64_t>(std::llround(x));
}

// A sine by rotation: far cheaper than std::sin per sample and exact enough for seconds.
struct Osc {
    // z is the current point on the unit circle and w the turn made per sample. As w has length 1,
    // the amplitude changes only by rounding error.
    std::complex<double> z{1, 0}, w{1, 0};
    explicit Osc(double freq, double phase = 0)
        : z(std::polar(1.0, phase)), w(std::polar(1.0, 2 * kPi * freq / kRate)) {}
    // Reads before turning, so the first sample is sin(phase).
    double Next() {
        double s = z.imag();
        z *= w;
        return s;
    }
};

// xorshift32: the noise of whooshes and drums, seeded by the caller.
struct Noise {
    uint32_t state;
    // The odd multiplier sends neighbouring seeds to distant states, which matters because
    // MusicLoop uses seed, seed + 1 and seed + 2. A zero state would stay zero under the shifts
    // and xors, so it is replaced.
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        if (state == 0) state = 1;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the state to 0..2, and the subtraction centres it on -1..1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Two-pole state-variable filter; `Band` and `High` read the last sample's outputs.
struct Svf {
    double low = 0, band = 0, high = 0;
    // The order matters: high uses the previous low and band, band uses the new high, and low the
    // new band. A larger q damps less and narrows the band. The frequency is capped at a sixth of
    // the rate, 7350 Hz, where f is 1, so the hi-hat's 8000 is held there.
    void Step(double in, double freq, double q) {
        double f = 2 * std::sin(kPi * std::min(freq, kRate / 6) / kRate);
        high = in - low - band / q;
        band += f * high;
        low += f * band;
    }
};

// Mixes src into out from sample `start`, which must not be negative. With `wrap`, samples past
// the end go round to the beginning, more than once if src is longer than out; without it they are
// dropped. For 100 samples of out, index 103 lands on 3 when wrapping.
void AddAt(Buffer& out, int64_t start, const Buffer& src, float gain, bool wrap) {
    const auto n = static_cast<int64_t>(out.size());
    for (size_t i = 0; i < src.size(); ++i) {
        int64_t j = start + static_cast<int64_t>(i);
        if (wrap) {
            j %= n;
        } else if (j >= n) {
            break;
        }
        out[static_cast<size_t>(j)] += gain * src[i];
    }
}

// Raised-cosine fades at both ends.
void Fade(Buffer& b, double inSeconds, double outSeconds) {
    // Each fade is held to half the buffer so the two cannot overlap on a very short sound. A
    // length that rounds to 0 skips its loop, and with it the division by zero.
    const auto n = static_cast<int64_t>(b.size());
    const int64_t in = std::min(n / 2, Round(inSeconds * kRate));
    const int64_t out = std::min(n / 2, Round(outSeconds * kRate));
    for (int64_t i = 0; i < in; ++i) b[i] *= float(0.5 - 0.5 * std::cos(kPi * i / in));
    for (int64_t i = 0; i < out; ++i) b[n - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * i / out));
}

// Scales up as well as down: a largest sample of 2.0 with peak 0.5 gives a gain of 0.25, one of
// 0.1 a gain of 5. A silent buffer is left alone, since there is nothing to divide by.
void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    const float g = peak / m;
    for (float& s : b) s *= g;
}

// Effects: a 20 Hz DC blocker, edge fades, then the level.
AudioClipPtr FinishEffect(Buffer b, std::string name, float peak = Synth::kPeak,
                          double fadeIn = 0.002, double fadeOut = 0.02) {
    double x1 = 0, y1 = 0;
    // About 0.99715. The closer r is to 1, the lower the cutoff; a constant input gives a
    // difference of 0 and the remaining output dies away.
    const double r = 1 - 2 * kPi * 20 / kRate;
    for (float& s : b) {
        double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
    // The fades follow the filter, whose output need not end at zero. The level comes last because
    // both earlier steps can change the peak.
    Fade(b, fadeIn, fadeOut);
    Normalize(b, peak);
    return AudioClip::FromSamples(std::move(name), std::move(b), 1, Synth::kSampleRate);
}

// The piano model: a few inharmonic partials per string, two slightly detuned strings per
// note, a fast and a slow decay; lower notes ring longer and darker.
Buffer RenderPiano(double f, double seconds) {
    Buffer b(static_cast<size_t>(Frames(seconds)), 0.0f);
    // Decay time in seconds: 1.6 at 261.63 Hz, 0.8 two octaves higher and 3.2 two octaves lower,
    // within the clamp.
    const double baseTau = std::clamp(1.6 * std::sqrt(261.63 / f), 0.35, 4.0);
    const double inharm = 0.00015 * std::sqrt(f / 261.63);
    for (int k = 1; k <= 10; ++k) {
        // Stretches the upper partials slightly above whole multiples. At 261.63 Hz the tenth lies
        // about 0.75% above 10 * f.
        double fk = k * f * std::sqrt(1 + inharm * k * k);
        // fk grows with k, so once one partial passes 17640 Hz the rest would too. This keeps them
        // below half the sample rate, where they would alias.
        if (fk > 0.4 * kRate) break;
        // Struck at a seventh of the string: partial 7 nearly vanishes.
        double amp = std::fabs(std::sin(kPi * k / 7.0)) / std::pow(k, 1.3);
        // Higher partials fade sooner: the tenth has 1 / 5.05 of the first one's decay time.
        double tau = baseTau / (1 + 0.45 * (k - 1));
        // Per-sample factors that bring a level down to 1/e after 0.18 * tau and tau seconds.
        // Multiplying by them avoids an exp call for each sample.
        double fast = std::exp(-1 / (0.18 * tau * kRate)), slow = std::exp(-1 / (tau * kRate));
        // The two strings differ by 0.08%, so at 440 Hz they beat about once in 2.8 seconds.
        for (double detune : {0.9996, 1.0004}) {
            Osc osc(fk * detune, 0.3 * k);
            double ef = 0.55 * amp, es = 0.45 * amp;
            for (float& s : b) {
                s += static_cast<float>((ef + es) * osc.Next());
                ef *= fast;
                es *= slow;
            }
        }
    }
    // The partials start at non-zero phases, so the first sample is not zero and needs this fade.
    // It has to happen here too, because MusicLoop mixes these buffers without FinishEffect.
    Fade(b, 0.003, std::min(0.08, seconds / 4));
    return b;
}

// A sine with weaker second and third harmonics. The envelope falls to 1/e in 2.5 s, so a short
// tone sounds nearly steady and its shape comes mostly from `attack` and `release`, both in
// seconds.
Buffer RenderTone(double f, double seconds, double attack, double release) {
    Buffer b(static_cast<size_t>(Frames(seconds)), 0.0f);
    Osc o1(f), o2(2 * f), o3(3 * f);
    const double decay = std::exp(-1 / (2.5 * kRate));
    double env = 1;
    for (float& s : b) {
        s = static_cast<float>(env * (o1.Next() + 0.25 * o2.Next() + 0.08 * o3.Next()));
        env *= decay;
    }
    Fade(b, attack, release);
    return b;
}

// A bell: partials at the ratios of a small struck bar, each decaying on its own.
Buffer RenderBell(double f, double seconds, double tau) {
    Buffer b(static_cast<size_t>(Frames(seconds)), 0.0f);
    constexpr std::array<std::pair<double, double>, 4> partials{
        {{1.0, 1.0}, {2.0, 0.35}, {3.01, 0.15}, {4.2, 0.08}}};
    for (auto [ratio, amp] : partials) {
        if (ratio * f > 0.4 * kRate) continue;
        Osc osc(ratio * f);
        double env = amp;
        // Dividing by the ratio makes high partials die first: with tau 0.35 the 4.2 partial
        // decays in about 0.083 s.
        const double d = std::exp(-1 / (tau / ratio * kRate));
        for (float& s : b) {
            s += static_cast<float>(env * osc.Next());
            env *= d;
        }
    }
    Fade(b, 0.002, 0.01);
    return b;
}

Buffer RenderDrum(DrumKind kind, uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    if (kind == DrumKind::Kick) {
        Buffer b(static_cast<size_t>(Frames(0.45)), 0.0f);
        double phase = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / kRate;
            // Sums the phase step by step because the frequency moves, from 155 Hz at the start
            // towards 45 Hz. Computing sin(2 * pi * f * t) with a changing f would bend the pitch
            // wrongly.
            phase += 2 * kPi * (45 + 110 * std::exp(-t / 0.035)) / kRate;
            b[i] = static_cast<float>(std::exp(-t / 0.16) * std::sin(phase));
        }
        return b;
    }
    const bool snare = kind == DrumKind::Snare;
    Buffer b(static_cast<size_t>(Frames(snare ? 0.25 : 0.09)), 0.0f);
    Osc body(190);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The snare takes the band around 3500 Hz plus a short 190 Hz body; the hi-hat takes only
        // the high output and a faster decay.
        filter.Step(noise.Next(), snare ? 3500 : 8000, 0.8);
        double v = snare ? 0.7 * filter.band * std::exp(-t / 0.055) +
                               0.5 * body.Next() * std::exp(-t / 0.04)
                         : filter.high * std::exp(-t / 0.018);
        b[i] = static_cast<float>(v);
    }
    return b;
}

// Semitones above C for a letter and its accidentals, with `used` set to the characters read. The
// result is not folded into 0..11: "Cb" gives -1 and "B#" gives 12. NoteNumber relies on that to
// place "Cb4" at 59, next to B3. The first character is always the letter, so "bb" is B flat.
std::optional<int> PitchClass(std::string_view name, size_t& used) {
    used = 0;
    if (name.empty()) return std::nullopt;
    static constexpr std::array<int, 7> kLetters{9, 11, 0, 2, 4, 5, 7};  // A..G
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (c < 'A' || c > 'G') return std::nullopt;
    int pc = kLetters[static_cast<size_t>(c - 'A')];
    used = 1;
    while (used < name.size() && (name[used] == '#' || name[used] == 'b')) {
        pc += name[used] == '#' ? 1 : -1;
        ++used;
    }
    return pc;
}

}  // namespace

// Adds the pitch class to the octave's base: "Bb3" is 12 * (3 + 1) + 10 = 58. The octave is one or
// two digits after an optional minus. The range is checked on the final number, so "G9" passes as
// 127 and "G#9" is refused.
std::optional<int> Synth::NoteNumber(std::string_view name) {
    size_t used = 0;
    auto pc = PitchClass(name, used);
    if (!pc) return std::nullopt;
    std::string_view rest = name.substr(used);
    bool negative = !rest.empty() && rest[0] == '-';
    if (negative) rest.remove_prefix(1);
    if (rest.empty() || rest.size() > 2) return std::nullopt;
    int octave = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        octave = octave * 10 + (c - '0');
    }
    if (negative) octave = -octave;
    int midi = 12 * (octave + 1) + *pc;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

// Twelve steps double the frequency, and fractions are allowed. 60 gives 440 * 2^(-0.75), about
// 261.63 Hz.
double Synth::MidiFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

double Synth::NoteFrequency(std::string_view name) {
    auto n = NoteNumber(name);
    if (!n) {
        Debug::LogWarning("Synth: '" + std::string(name) + "' is not a note name");
        return 0;
    }
    return MidiFrequency(*n);
}

AudioClipPtr Synth::Note(std::string_view name, double seconds) {
    double f = NoteFrequency(name);
    // NoteFrequency returns 0 for a bad name and has already logged it.
    if (f <= 0) return nullptr;
    return Piano(f, seconds, std::string(name));
}

AudioClipPtr Synth::Piano(double frequency, double seconds, std::string name) {
    // Written as !(x > 0) so that NaN is refused too; x <= 0 would let it through.
    if (!(frequency > 0) || !(seconds > 0)) return nullptr;
    return FinishEffect(RenderPiano(frequency, seconds), std::move(name), kPeak, 0.003,
                        std::min(0.08, seconds / 4));
}

AudioClipPtr Synth::Tone(double frequency, double seconds, std::string name) {
    if (!(frequency > 0) || !(seconds > 0)) return nullptr;
    // Both RenderTone and FinishEffect apply these fades, so the edge curve is squared: halfway
    // through the attack the gain is 0.25, not 0.5.
    return FinishEffect(RenderTone(frequency, seconds, 0.012, std::min(0.06, seconds / 3)),
                        std::move(name), kPeak, 0.012, std::min(0.06, seconds / 3));
}

AudioClipPtr Synth::Click() {
    Buffer b(static_cast<size_t>(Frames(0.025)), 0.0f);
    Osc hi(2400), lo(1100);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        b[i] = static_cast<float>(std::exp(-t / 0.003) * (hi.Next() + 0.6 * lo.Next()));
    }
    // The envelope falls to about half within 2 ms, so the default fade-in would swallow much of
    // the attack; 0.5 ms keeps it.
    return FinishEffect(std::move(b), "click", 0.4f, 0.0005, 0.005);
}

AudioClipPtr Synth::Pop() {
    Buffer b(static_cast<size_t>(Frames(0.09)), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // Glides from 1160 Hz down towards 260 Hz, summing the phase as the kick does.
        phase += 2 * kPi * (260 + 900 * std::exp(-t / 0.012)) / kRate;
        b[i] = static_cast<float>(std::exp(-t / 0.025) * std::sin(phase));
    }
    return FinishEffect(std::move(b), "pop", kPeak, 0.001, 0.01);
}

AudioClipPtr Synth::Chime() {
    Buffer b(static_cast<size_t>(Frames(1.1)), 0.0f);
    const std::array<const char*, 3> notes{"C6", "E6", "G6"};
    for (size_t i = 0; i < notes.size(); ++i) {
        // The last bell starts at 0.16 s and lasts 0.9 s, so it ends inside the 1.1 s buffer.
        // Longer or later notes need a longer buffer, or AddAt cuts them.
        AddAt(b, Frames(0.08 * i), RenderBell(NoteFrequency(notes[i]), 0.9, 0.35), 1.0f, false);
    }
    return FinishEffect(std::move(b), "chime", kPeak, 0.002, 0.05);
}

AudioClipPtr Synth::Buzz() {
    Buffer b(static_cast<size_t>(Frames(0.5)), 0.0f);
    Svf lowpass;
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double f = 155 - 40 * t;  // sags as it goes, like a sad trombone note
        p1 += 2 * kPi * f / kRate;
        // A second voice 1.2% sharp beats against the first, a little under twice a second at 155
        // Hz.
        p2 += 2 * kPi * f * 1.012 / kRate;
        // A softened square wave: odd harmonics, then a low-pass takes the edge off.
        double v = std::tanh(2.5 * std::sin(p1)) + std::tanh(2.5 * std::sin(p2));
        lowpass.Step(v, 700, 0.7);
        b[i] = static_cast<float>(lowpass.low);
    }
    Fade(b, 0.02, 0.12);
    return FinishEffect(std::move(b), "buzz", 0.4f, 0.02, 0.12);
}

AudioClipPtr Synth::Coin() {
    Buffer b(static_cast<size_t>(Frames(0.5)), 0.0f);
    AddAt(b, 0, RenderBell(NoteFrequency("B5"), 0.08, 0.2), 0.8f, false);
    // Starts 10 ms before the first bell ends, and 0.07 + 0.43 fills the 0.5 s buffer exactly.
    AddAt(b, Frames(0.07), RenderBell(NoteFrequency("E6"), 0.43, 0.18), 1.0f, false);
    return FinishEffect(std::move(b), "coin", kPeak, 0.001, 0.05);
}

AudioClipPtr Synth::Sparkle(uint32_t seed) {
    Buffer b(static_cast<size_t>(Frames(0.9)), 0.0f);
    Noise rng(seed);
    // A pentatonic run upwards with a little jitter in time and level.
    const std::array<int, 8> steps{0, 2, 4, 7, 9, 12, 14, 16};
    for (size_t i = 0; i < steps.size(); ++i) {
        double f = MidiFrequency(84 + steps[i]);
        // Adding 1 makes the jitter 0 to 20 ms, never negative. That is less than the 45 ms
        // spacing, so the notes stay in rising order. The latest possible end is 0.785 s, inside
        // the buffer.
        double start = 0.045 * i + 0.01 * (rng.Next() + 1);
        float gain = 0.6f + 0.15f * rng.Next();
        AddAt(b, Frames(start), RenderBell(f, 0.45, 0.12), gain, false);
    }
    return FinishEffect(std::move(b), "sparkle", 0.45f, 0.001, 0.08);
}

AudioClipPtr Synth::Whoosh(uint32_t seed) {
    Buffer b(static_cast<size_t>(Frames(0.6)), 0.0f);
    Noise noise(seed);
    Svf filter;
    for (size_t i = 0; i < b.size(); ++i) {
        double x = double(i) / b.size();
        double env = std::pow(std::sin(kPi * x), 2);
        // The band's centre sweeps from 300 Hz to 3000 Hz and back. The power 0.8 puts its top at
        // about 42% of the sound, ahead of the loudest point at 50%.
        filter.Step(noise.Next(), 300 + 2700 * std::sin(kPi * std::pow(x, 0.8)), 1.6);
        b[i] = static_cast<float>(env * filter.band);
    }
    return FinishEffect(std::move(b), "whoosh", 0.45f, 0.01, 0.05);
}

AudioClipPtr Synth::Drum(DrumKind kind, uint32_t seed) {
    static constexpr std::array<const char*, 3> kNames{"kick", "snare", "hihat"};
    // The enum value indexes kNames, so the names must stay in the order of DrumKind.
    return FinishEffect(RenderDrum(kind, seed), kNames[static_cast<size_t>(kind)], kPeak, 0.0005,
                        0.02);
}

AudioClipPtr Synth::MusicLoop(const MusicLoopSpec& spec, std::string name) {
    size_t used = 0;
    auto tonic = PitchClass(spec.key, used);
    // The whole key must be used up, so "C4" is refused. The bpm test is phrased so that NaN fails
    // it.
    if (!tonic || used != spec.key.size() || !(spec.bpm >= 30 && spec.bpm <= 300) ||
        spec.bars < 1 || spec.bars > 64) {
        Debug::LogWarning("Synth: cannot make a music loop in '" + spec.key + "' at " +
                          std::to_string(spec.bpm) + " bpm over " + std::to_string(spec.bars) +
                          " bars");
        return nullptr;
    }
    // % keeps the sign in C++, hence the second step: "Cb" goes from -1 to 11.
    const int root = ((*tonic % 12) + 12) % 12;
    const int beats = spec.bars * 4;
    const int64_t n = std::llround(beats * 60.0 / spec.bpm * kRate);
    // Every event sits on the loop's own grid, so the loop is exactly periodic.
    auto at = [&](double beat) { return std::llround(beat * double(n) / beats); };
    const double beat = 60.0 / spec.bpm;

    static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
    const auto& scale = spec.minor ? kMinor : kMajor;
    // Needs d >= 0. In major, degree 8 is scale[1] + 12 = 14.
    auto degree = [&](int d) {  // semitones above the tonic of scale degree d (may be > 6)
        return scale[static_cast<size_t>(d % 7)] + 12 * (d / 7);
    };
    // I-V-vi-IV in major, i-VI-III-VII in minor: the progressions of most children's songs.
    const std::array<int, 4> progression =
        spec.minor ? std::array<int, 4>{0, 5, 2, 6} : std::array<int, 4>{0, 4, 5, 3};

    Buffer mix(static_cast<size_t>(n), 0.0f);
    Noise rng(spec.seed);
    const Buffer kick = RenderDrum(DrumKind::Kick, spec.seed);
    const Buffer hat = RenderDrum(DrumKind::HiHat, spec.seed + 1);
    const Buffer snare = RenderDrum(DrumKind::Snare, spec.seed + 2);

    // A two-bar rhythm for the melody, reused all through: eighth notes, some left out.
    std::array<bool, 16> rhythm{};
    // Every fourth eighth is kept without drawing a number; the others stay about 60% of the time.
    for (size_t i = 0; i < rhythm.size(); ++i) rhythm[i] = i % 4 == 0 || rng.Next() > -0.2f;
    int previous = 2;  // melody position in chord tones
    for (int bar = 0; bar < spec.bars; ++bar) {
        const int chord = progression[static_cast<size_t>(bar % 4)];
        const int base = 48 + root;  // the C3 octave
        for (int voice = 0; voice < 3; ++voice) {
            // Steps of two scale degrees stack a triad: chord 4 in C major takes degrees 4, 6 and
            // 8, which are G, B and D.
            const double f = MidiFrequency(base + degree(chord + 2 * voice));
            // The extra 0.2 s overlaps the next chord, and in the last bar it wraps into the
            // first.
            AddAt(mix, at(bar * 4), RenderTone(f, 4 * beat + 0.2, 0.12, 0.35), 0.1f, true);
        }
        for (int b = 0; b < 4; b += 2) {
            const double f = MidiFrequency(base - 12 + degree(chord));
            AddAt(mix, at(bar * 4 + b), RenderPiano(f, 1.6 * beat), 0.45f, true);
        }
        for (int b = 0; b < 4; ++b) {
            // Kick on the first and third beats, snare on the second and fourth, hi-hat halfway
            // between beats.
            AddAt(mix, at(bar * 4 + b), b % 2 == 0 ? kick : snare, b % 2 == 0 ? 0.35f : 0.12f,
                  true);
            AddAt(mix, at(bar * 4 + b + 0.5), hat, 0.06f, true);
        }
        for (int e = 0; e < 8; ++e) {
            if (!rhythm[static_cast<size_t>((bar % 2) * 8 + e)]) continue;
            // Walk the chord tones by small steps; land on the root at the start of a bar.
            int step = static_cast<int>(std::lround(rng.Next() * 1.4f));
            // The step is -1, 0 or 1, as 1.4 rounds to 1. Positions 0 to 5 cover the triad over
            // two octaves.
            previous = e == 0 ? 3 : std::clamp(previous + step, 0, 5);
            // Position 3 gives chord + 7, the root an octave up; position 4 gives chord + 9, the
            // third above it.
            const int tone = chord + 2 * (previous % 3) + 7 * (previous / 3);
            const double f = MidiFrequency(base + 12 + degree(tone));
            AddAt(mix, at(bar * 4 + e * 0.5), RenderPiano(f, 1.2 * beat), 0.3f, true);
        }
    }
    // Removing the mean keeps the loop periodic (a fade would make a dip at the seam).
    double mean = 0;
    for (float s : mix) mean += s;
    mean /= double(mix.size());
    for (float& s : mix) s -= static_cast<float>(mean);
    // One gain for all samples keeps the seam intact. FinishEffect is not used because its filter
    // starts from rest and its fades act on the ends.
    Normalize(mix, kPeak);
    return AudioClip::FromSamples(std::move(name), std::move(mix), 1, kSampleRate);
}

}  // namespace wx
