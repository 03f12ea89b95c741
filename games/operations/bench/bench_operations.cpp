// The sums game's busiest frame: the box full of balls (the most a sum allows), the last ones
// still tumbling in as new presses come, with stars and the character. Logic and physics
// alone, and with software drawing at the reference size.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/operations/controller.h"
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
void RegisterOperations();
}

using namespace wx;

namespace {

Operations::Controller* Load() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Operations");
    return FindObject("Operations")->GetComponent<Operations::Controller>();
}

void Prepare() {
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterOperations();
}

// Every 20 frames the box is emptied and filled again, so that balls are always falling
// onto a full box.
void Run(benchmark::State& state, Graphics* g) {
    Operations::Controller* c = Load();
    for (int i = 0; i < 5; ++i) {
        Engine::Step(1.0 / 60);
        if (g) Engine::Render(*g);
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 20 == 0) {
            c->ClearBalls();
            for (int i = 0; i < c->maxResult; ++i) c->AddBall();
        }
        bench::PlayFrame(g);
    }
    Engine::ResetForTests();
}

WHEELIX_BENCHMARK_LOGIC_AND_DRAWN(OperationsFullBox, Prepare, Run);

}  // namespace
