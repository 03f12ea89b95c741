// The guessing game's busiest frames, offscreen at the reference size: the picture coming
// clear after an answer, the block count changing every frame so the whole screen is spread
// again each time, with the choice cards, the bar and a star burst drawn sharp over it.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/pixelate/controller.h"
#include "platform/effects/pixelation.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"

namespace games {
void RegisterPixelate();
}

using namespace wx;

namespace {

Pixelate::Controller* Load(Graphics& g) {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Pixelate");
    auto* c = FindObject("Pixelate")->GetComponent<Pixelate::Controller>();
    bench::Settle(g, 30);
    return c;
}

bool Init(Graphics& g, benchmark::State& state) {
    return bench::InitGame(
        g, state, {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR},
        games::RegisterPixelate);
}

// Answers whenever a question waits, so most frames show the picture sharpening.
void Keep(Pixelate::Controller*& c, Graphics& g) {
    if (c->gameFinished) c = Load(g);
    if (!c->depixelating()) c->answer((c->correct() + 1) % 4);
}

void BM_PixelateSharpeningLogic(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Pixelate::Controller* c = Load(g);
    for (auto _ : state) {
        state.PauseTiming();
        Keep(c, g);
        state.ResumeTiming();
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_PixelateSharpeningLogic)->Unit(benchmark::kMicrosecond);

void BM_PixelateSharpeningFrame(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Pixelate::Controller* c = Load(g);
    for (auto _ : state) {
        state.PauseTiming();
        Keep(c, g);
        state.ResumeTiming();
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_PixelateSharpeningFrame)->Unit(benchmark::kMicrosecond);

// The question waiting at its last step: a still picture costs one small read a frame.
void BM_PixelateStillFrame(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Load(g);
    bench::Settle(g, 400);
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_PixelateStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
