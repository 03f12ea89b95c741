// The throwing game's busiest frame: every mole up or on its way, Tobo throwing at each one
// in turn as soon as a ball is ready, hits with their puffs and animations. Logic and physics
// alone, and with software drawing at the reference size.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/wakamole/controler.h"
#include "games/wakamole/spot.h"
#include "platform/camera.h"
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
void RegisterWakamole();
}

using namespace wx;

namespace {

Wakamole::Controler* Load() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Wakamole");
    auto* c = FindObject("Wakamole")->GetComponent<Wakamole::Controler>();
    c->hitsToWin = 1 << 30;  // the play goes on for as long as the timing does
    return c;
}

void Prepare() {
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterWakamole();
}

void Run(benchmark::State& state, Graphics* g) {
    Wakamole::Controler* c = Load();
    Engine::Step(1.0 / 60);
    int frame = 0;
    size_t next = 0;
    for (auto _ : state) {
        for (auto& s : c->spots)
            if (!s->active) s->Show();
        if (++frame % 4 == 0 && c->ready()) {
            Wakamole::Spot* s = c->spots[next++ % c->spots.size()].get();
            Vec2 at = s->target->transform().position() + Vec2{0, 0.8f};
            Vec2 p = Camera::main()->WorldToScreenPoint(at);
            Input::OnPointer(PointerAction::Down, p);
            Input::OnPointer(PointerAction::Up, p);
        }
        bench::PlayFrame(g);
    }
    Engine::ResetForTests();
}

WHEELIX_BENCHMARK_LOGIC_AND_DRAWN(WakamoleAllUp, Prepare, Run);

}  // namespace
