// Simon's busiest frames, offscreen at the reference size: a long series lighting button after
// button while star bursts fly (a burst every second), logic alone and with software drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/wallet.h"
#include "games/simon/controller.h"
#include "platform/anim/particle_system.h"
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
void RegisterSimon();
}

using namespace wx;

namespace {

void Init() {
    Debug::SetStderr(false);
    Resources::SetRoots(
        {WHEELIX_RESOURCES_DIR, std::string(WHEELIX_SOURCE_DIR) + "/assets", WHEELIX_SOURCE_DIR});
    Screen::SetSize(1334, 750);
    // Starting from an empty registry leaves a single Simon entry even when Init runs again.
    SceneManager::ClearRegistry();
    games::RegisterSimon();
}

Simon::Controller* Load() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Simon");
    auto* c = FindObject("Simon")->GetComponent<Simon::Controller>();
    // Set after the scene is built, which would overwrite it, and before Play, which draws the
    // series from it. 400 lights of 0.3 s last 120 s, or 7200 frames.
    c->startSeriesLength = 400;
    c->timeBetweenLights = 0.3f;
    // Lets Start2 run before Play; the other way round it would bring back the play button and the
    // tint that Play hides.
    Engine::Step(1.0 / 60);
    c->Play();
    return c;
}

void Run(benchmark::State& state, Graphics* g) {
    Simon::Controller* c = Load();
    int frame = 0;
    auto step = [&] {
        if (++frame % 60 == 0) {
            if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42, {1, 0}, false);
        }
        bench::PlayFrame(g);
    };
    // Three seconds of warm-up pass the 1.42 s pause before the first light and set off three star
    // bursts.
    for (int i = 0; i < 180; ++i) step();
    for (auto _ : state) {
        // A series that has run out would leave idle frames to measure, so a new one is loaded and
        // warmed up off the clock. The old controller goes with its scene, hence the new `c`.
        if (!c->showingSeries()) {
            state.PauseTiming();
            c = Load();
            for (int i = 0; i < 180; ++i) step();
            state.ResumeTiming();
        }
        step();
    }
    // Read before the reset clears the scene.
    if (Wallet* w = Wallet::instance.get())
        state.counters["stars"] = w->starsPS() ? w->starsPS()->particleCount() : 0;
    Engine::ResetForTests();
}

WHEELIX_BENCHMARK_LOGIC_AND_DRAWN(SimonSeriesWithStars, Init, Run);

}  // namespace
