// The audio engine's costs: starting and stopping voices, and mixing a busy second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/synth.h"
#include "platform/log.h"

namespace {

using wx::AudioDevice;
using wx::AudioMode;
using wx::AudioVoice;

// 1,000 voices started and stopped, each on a clip of its own kind of sound.
void BM_StartStop1000Voices(benchmark::State& state) {
    wx::Debug::SetStderr(false);
    const auto mode = static_cast<AudioMode>(state.range(0));
    AudioDevice::Init(mode);
    auto clip = wx::Synth::Pop();
    std::vector<std::unique_ptr<AudioVoice>> voices(1000);
    for (auto& v : voices) {
        v = std::make_unique<AudioVoice>();
        v->setClip(clip);
    }
    for (auto _ : state) {
        for (auto& v : voices) v->Play();
        AudioDevice::Advance(1.0 / 60);
        for (auto& v : voices) v->Stop();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    voices.clear();
    AudioDevice::Shutdown();
    state.SetLabel(wx::ToString(mode));
}
BENCHMARK(BM_StartStop1000Voices)
    ->Arg(static_cast<int>(AudioMode::None))
    ->Arg(static_cast<int>(AudioMode::Loopback))
    ->Unit(benchmark::kMicrosecond);

// One second of loopback mix, in 60 frames, with 16 looping voices of different notes.
void BM_LoopbackSecond16Voices(benchmark::State& state) {
    wx::Debug::SetStderr(false);
    AudioDevice::Init(AudioMode::Loopback);
    const char* notes[] = {"C3", "E3", "G3", "C4", "E4", "G4", "B4", "D5"};
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 16; ++i) {
        auto v = std::make_unique<AudioVoice>();
        v->setClip(wx::Synth::Note(notes[i % 8], 1.5));
        v->setLoop(true);
        v->setPitch(i < 8 ? 1.0f : 1.01f);  // half of them resampled
        v->Play();
        voices.push_back(std::move(v));
    }
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f) AudioDevice::Advance(1.0 / 60);
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    voices.clear();
    AudioDevice::Shutdown();
}
BENCHMARK(BM_LoopbackSecond16Voices)->Unit(benchmark::kMillisecond);

// Making the sounds a scene needs at load time.
void BM_SynthMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wx::Synth::MusicLoop({"C", false, 100, 4, 1}));
}
BENCHMARK(BM_SynthMusicLoop)->Unit(benchmark::kMillisecond);

void BM_SynthPianoOctave(benchmark::State& state) {
    const char* notes[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
    for (auto _ : state) {
        for (const char* n : notes) benchmark::DoNotOptimize(wx::Synth::Note(n));
    }
}
BENCHMARK(BM_SynthPianoOctave)->Unit(benchmark::kMillisecond);

}  // namespace
