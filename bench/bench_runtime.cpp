// The runtime's own costs: an empty frame, a frame of 500 sprites, and the start of the
// program up to its first rendered frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sdl/graphics.h"
#include "platform/sprite.h"

using namespace wx;

namespace {

// Measures the engine's frame in growing steps: logic alone, logic with drawing, then 500 sprites
// at rest or turning, and last the program run as a separate process. The in-process benchmarks
// call Fresh first, because none of them clears the engine when it ends. Those that draw share one
// offscreen renderer, which outlives each of them.
Graphics& Headless() {
    static Graphics g;
    // A static initialiser runs once, so later calls return the renderer already started.
    static bool ready = bench::InitHeadless(g);
    (void)ready;
    return g;
}

void Fresh() {
    Debug::SetStderr(false);
    Engine::ResetForTests();
    GameObject::Create("Camera")->AddComponent<Camera>();
}

class Spin : public Component {
public:
    // One degree a step, so every sprite has a new transform in each frame.
    void Update() override { transform().localRotation += 1; }
};

void BM_EmptyFrameLogic(benchmark::State& state) {
    Fresh();
    for (auto _ : state) Engine::Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrameLogic);

void BM_EmptyFrameWithRender(benchmark::State& state) {
    Fresh();
    Graphics& g = Headless();
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
}
BENCHMARK(BM_EmptyFrameWithRender);

void BM_500Sprites(benchmark::State& state) {
    Fresh();
    Graphics& g = Headless();
    auto sprite = Sprite::FromSvg(
        "dot",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><circle cx="20" cy="20" r="18" fill="#4a9be8" stroke="#222" stroke-width="3"/></svg>)svg");
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("s" + std::to_string(i));
        // A grid of 25 columns and 20 rows centred near the origin: sprite 0 is at (-6, -3.5) and
        // sprite 499, in column 24 of row 19, at (6, 3.53).
        go->transform().localPosition = {-6.0f + (i % 25) * 0.5f, -3.5f + (i / 25) * 0.37f};
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        // Neighbours in the grid get different orders, so drawing order is not creation order.
        r->sortingOrder = i % 7;
        if (state.range(0)) go->AddComponent<Spin>();
    }
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    // Both counters describe the last frame only, in milliseconds, not an average over the run.
    state.counters["render_ms"] = Engine::lastRenderSeconds() * 1e3;
    state.counters["logic_ms"] = Engine::lastStepSeconds() * 1e3;
}
BENCHMARK(BM_500Sprites)->Arg(0)->Arg(1)->ArgName("rotating");

// The whole process: start, first scene, one rendered frame, quit.
void BM_StartToFirstFrame(benchmark::State& state) {
    std::string script = bench::WriteScript("first-frame", "frames 1\nquit\n");
    for (auto _ : state) {
        if (!bench::RunProgram({"--headless", "--mute", "--data-dir", "/tmp/wheelix-bench-data",
                                "--script", script})) {
            state.SkipWithError("cannot start wheelix");
            return;
        }
    }
}
// A fixed ten process starts, in place of a count the library would choose by time.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
