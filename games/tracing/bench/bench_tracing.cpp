// Frames of letter tracing offscreen at the reference size: the busiest one is a long brush
// trail being drawn, a finger sweeping along a letter's strokes frame after frame, a dot (and
// gap fills) a frame, the direction judged over the last ten points. Logic alone, and with
// software drawing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_support.h"
#include "games/tracing/controller.h"
#include "games/tracing/pointers.h"
#include "platform/camera.h"
#include "platform/collider.h"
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
void RegisterTracing();
}

using namespace wx;

namespace {

// The scene with its first letter, tracing on and nothing to stop the trail from growing: no
// wrong-way test, and the letter's area off so that a sweep past its edge is no redo.
Tracing::Controller* LoadTracing(Graphics& g) {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Tracing");
    auto* c = FindObject("Tracing")->GetComponent<Tracing::Controller>();
    bench::Settle(g, 10);
    c->maxAngle = 180;
    if (auto* area = c->itemUsing()->GetComponent<PolygonCollider2D>()) area->SetEnabled(false);
    c->NextPointer(true);
    Engine::Step(1.0 / 60);
    return c;
}

bool Init(Graphics& g, benchmark::State& state) {
    return bench::InitGame(g, state, {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR},
                           games::RegisterTracing);
}

template <bool kDraw>
void BM_TracingLongTrail(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Tracing::Controller* c = LoadTracing(g);
    // The finger goes down on the section begun, then sweeps back and forth across the letter
    // and every frame adds dots.
    Vec2 centre = c->transform().position();
    auto press = [&] {
        Vec2 at = c->PointerAt(0)->transform().position();
        Input::OnPointer(PointerAction::Down, Camera::main()->WorldToScreenPoint(at));
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
    };
    press();
    long frame = 0;
    for (auto _ : state) {
        if (c->DotCount() > 3000) {
            state.PauseTiming();
            c = LoadTracing(g);
            press();
            state.ResumeTiming();
        }
        float t = static_cast<float>(++frame) / 60;
        Vec2 p = centre + Vec2{2.2f * std::sin(t * 2.1f), 2.2f * std::sin(t * 1.3f)};
        Input::OnPointer(PointerAction::Move, Camera::main()->WorldToScreenPoint(p));
        // A pointer passed at the end of a stroke stops tracing; the finger goes on.
        c->canPaint = true;
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        if (kDraw) Engine::Render(g);
    }
    state.counters["dots"] = c->DotCount();
    // A sweep that draws nothing would time an idle frame.
    if (c->DotCount() == 0) state.SkipWithError("the finger drew no trail");
    Engine::ResetForTests();
}
BENCHMARK_TEMPLATE(BM_TracingLongTrail, false)
    ->Name("BM_TracingTrailLogic")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TracingLongTrail, true)
    ->Name("BM_TracingTrailDrawn")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
