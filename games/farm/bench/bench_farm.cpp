// The picking game's busiest frame: a fruit on every spot at every stage of its life, ripe
// ones shining, and a pick every half second (a quick child) with its flight, star bursts and the
// basket filling. Logic alone, and with software drawing at the reference size.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/farm/controller.h"
#include "games/farm/fruit.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"

namespace games {
void RegisterFarm();
}

using namespace wx;

namespace {

Farm::Controller* Load() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Farm");
    auto* c = FindObject("Farm")->GetComponent<Farm::Controller>();
    c->fruitsToWin = 1 << 30;  // the play goes on for as long as the timing does
    return c;
}

void Prepare() {
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterFarm();
}

void Run(benchmark::State& state, Graphics* g) {
    Farm::Controller* c = Load();
    Engine::Step(1.0 / 60);
    int frame = 0;
    size_t next = 0;
    PointerEventData e;
    for (auto _ : state) {
        for (auto& f : c->fruits)
            if (!f->busy) f->Init(c->fruitGrowDuration, c->fruitGoodDuration, c->fruitRotDuration);
        if (++frame % 30 == 0) {
            Farm::Fruit* f = c->fruits[next++ % c->fruits.size()].get();
            if (f->tappable()) f->OnPointerClick(e);
        }
        bench::PlayFrame(g);
    }
    Engine::ResetForTests();
}

WHEELIX_BENCHMARK_LOGIC_AND_DRAWN(FarmFullGarden, Prepare, Run);

}  // namespace
