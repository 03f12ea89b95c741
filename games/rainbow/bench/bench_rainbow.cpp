// The final game's busiest frames: balls thrown at a sky full of clouds, bursts, star
// explosions and overlapping sky fades. Logic and physics alone, and with software drawing.
// And the frame a finger on the screen pays sixty times a second between throws: the clouds
// drifting over a sky half turned blue. The frame benchmarks report the megabytes of rasters
// held at their end.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/rainbow/cloud.h"
#include "games/rainbow/controller.h"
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
void RegisterRainbow();
}

using namespace wx;

namespace {

Rainbow::Controller* LoadRainbow() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Rainbow");
    auto* c = FindObject("Rainbow")->GetComponent<Rainbow::Controller>();
    // Never ends: the frames measured are those of play.
    c->hitsToWin = 1000000;
    return c;
}

// The game's scene on the reference screen, drawn by `g` when given; null when there is no
// renderer.
Rainbow::Controller* Open(benchmark::State& state, Graphics* g) {
    if (g && !bench::InitHeadless(*g)) {
        state.SkipWithError("no offscreen renderer");
        return nullptr;
    }
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterRainbow();
    return LoadRainbow();
}

void Run(benchmark::State& state, Graphics* g) {
    Rainbow::Controller* c = Open(state, g);
    if (!c) return;
    for (int i = 0; i < 30; ++i) {
        Engine::Step(1.0 / 60);
        if (g) Engine::Render(*g);
    }
    int frame = 0;
    for (auto _ : state) {
        if (FindObject("Clouds")->transform().childCount() < 3) {
            state.PauseTiming();
            c = LoadRainbow();
            c->hitsToWin = 1000000;
            state.ResumeTiming();
        }
        // A burst every few frames at a live cloud, and a throw at it.
        if (++frame % 6 == 0) {
            GameObject* sky = FindObject("Clouds");
            for (int i = 0; i < sky->transform().childCount(); ++i) {
                auto* cl = sky->transform().GetChildObject(i)->GetComponent<Rainbow::Cloud>();
                if (cl && cl->moving()) {
                    Vec2 p = cl->transform().position();
                    c->ThrowBall({p.x, p.y, 0});
                    if (frame % 24 == 0) {
                        cl->Hit();
                        c->Hit();
                    }
                    break;
                }
            }
        }
        Engine::Step(1.0 / 60);
        if (g) Engine::Render(*g);
    }
    if (g) state.counters["raster_MiB"] = static_cast<double>(g->rasterBytes()) / (1 << 20);
    Engine::ResetForTests();
}

void BM_RainbowBurstLogic(benchmark::State& state) {
    Run(state, nullptr);
}
BENCHMARK(BM_RainbowBurstLogic)->Unit(benchmark::kMicrosecond);

void BM_RainbowBurstFrame(benchmark::State& state) {
    Graphics g;
    Run(state, &g);
}
BENCHMARK(BM_RainbowBurstFrame)->Unit(benchmark::kMicrosecond);

void BM_RainbowDriftFrame(benchmark::State& state) {
    Graphics g;
    Rainbow::Controller* c = Open(state, &g);
    if (!c) return;
    // Half the clouds needed hit: the sky is half blue, the sun half shown.
    c->hitsToWin = 8;
    for (int i = 0; i < 4; ++i) c->Hit();
    for (int i = 0; i < 60; ++i) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    state.counters["raster_MiB"] = static_cast<double>(g.rasterBytes()) / (1 << 20);
    Engine::ResetForTests();
}
BENCHMARK(BM_RainbowDriftFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
