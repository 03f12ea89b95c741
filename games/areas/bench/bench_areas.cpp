// Frames of area painting offscreen at the reference size: the busiest one is a picture whose
// areas are all painted at once (every fill judged, ten-star bursts at each area, the stars
// tumbling) and then drawn. Logic alone, and logic with software drawing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "games/areas/controller.h"
#include "games/areas/painter.h"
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
void RegisterAreas();
}

using namespace wx;

namespace {

Areas::Controller* LoadAreas() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Areas");
    return FindObject("Areas")->GetComponent<Areas::Controller>();
}

bool Init(Graphics& g, benchmark::State& state) {
    return bench::InitGame(g, state, {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR},
                           games::RegisterAreas);
}

// Paints every area of the picture on screen with its right colour, all in one frame; the
// verdicts and star bursts follow 0.2 s later.
void PaintAll(Areas::Controller* c) {
    for (Areas::Painter* a : c->Areas()) a->Paint(a->correctColor);
}

template <bool kDraw>
void BM_AreasPaintedPicture(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Areas::Controller* c = LoadAreas();
    bench::Settle(g, 30);
    int frame = 0;
    for (auto _ : state) {
        // Every 90 frames: the picture painted whole, the bursts, the next picture.
        if (frame++ % 90 == 0) {
            if (c->gameFinished) {
                state.PauseTiming();
                c = LoadAreas();
                bench::Settle(g, 30);
                state.ResumeTiming();
            }
            PaintAll(c);
        }
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        if (kDraw) Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK_TEMPLATE(BM_AreasPaintedPicture, false)
    ->Name("BM_AreasPlayLogic")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_AreasPaintedPicture, true)
    ->Name("BM_AreasPlayDrawn")
    ->Unit(benchmark::kMicrosecond);

// A finished picture lying still, every area coloured: what each frame draws most of the time.
void BM_AreasFilledPictureDrawn(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Areas::Controller* c = LoadAreas();
    bench::Settle(g, 5);
    PaintAll(c);
    // Past the verdicts and the bursts, before the next picture.
    bench::Settle(g, 50);
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_AreasFilledPictureDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
