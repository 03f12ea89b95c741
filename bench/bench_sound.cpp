// The sound manager's costs: every play copies the template object and every stop destroys it,
// with no pooling, so a burst of effects is the case to watch.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/synth.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

using wx::AudioDevice;
using wx::AudioMode;

struct SoundWorld {
    explicit SoundWorld(AudioMode mode) {
        wx::Debug::SetStderr(false);
        wx::Engine::ResetForTests();
        AudioDevice::Init(mode);
        hook = wx::Engine::AddEndOfFrame(
            [](double) { AudioDevice::Advance(wx::Time::unscaledDeltaTime()); });
        ManagerSound::UserLanguage = [] { return std::string("xx"); };
        ManagerSound::Init(ManagerSoundSource::CreateTemplate(), 1, 1, 1, 1);
    }
    ~SoundWorld() {
        ManagerSound::StopAll();
        wx::Engine::Step(1.0 / 60);
        wx::Engine::RemoveHook(hook);
        wx::Engine::ResetForTests();
        AudioDevice::Shutdown();
        ManagerSound::Source = nullptr;
        ManagerSound::UserLanguage = nullptr;
    }
    int hook = 0;
};

// 1,000 PlayEffect calls in one frame, then StopType of the effects and the frame that
// destroys their objects.
void BM_PlayEffect1000ThenStopType(benchmark::State& state) {
    const auto mode = static_cast<AudioMode>(state.range(0));
    SoundWorld world(mode);
    auto clip = wx::Synth::Pop();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(ManagerSound::PlayEffect(clip));
        ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 0);
        wx::Engine::Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel(wx::ToString(mode));
}
BENCHMARK(BM_PlayEffect1000ThenStopType)
    ->Arg(static_cast<int>(AudioMode::None))
    ->Arg(static_cast<int>(AudioMode::Loopback))
    ->Unit(benchmark::kMillisecond);

// The same burst left to stop by itself: frames run until every auto-stop has fired.
void BM_PlayEffect1000ThenAutoStop(benchmark::State& state) {
    SoundWorld world(AudioMode::None);
    auto clip = wx::Synth::Click();
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) ManagerSound::PlayEffect(clip);
        while (!ManagerSound::EffectsL.empty()) {
            wx::Engine::Step(1.0 / 60);
            ++frames;
        }
        wx::Engine::Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayEffect1000ThenAutoStop)->Unit(benchmark::kMillisecond);

// One frame with 1,000 effects alive (routines and bookkeeping only; nothing is created).
void BM_FrameWith1000LiveEffects(benchmark::State& state) {
    SoundWorld world(AudioMode::None);
    auto clip = wx::Synth::MusicLoop({}, "long");
    for (int i = 0; i < 1000; ++i) ManagerSound::PlayEffect(clip);
    wx::Engine::Step(1.0 / 60);
    for (auto _ : state) wx::Engine::Step(0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000LiveEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
