// The sorting game's busiest frame: as many balls as the scene allows bobbing in the sky,
// one of them dragged across the wagons and dropped every half second (a right or wrong
// answer with its stars), a new one spawned in its place. Logic alone, and with software
// drawing at the reference size.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/organize/ball.h"
#include "games/organize/controller.h"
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
void RegisterOrganize();
}

using namespace wx;

namespace {

Organize::Controller* Load() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Organize");
    return FindObject("Organize")->GetComponent<Organize::Controller>();
}

void Prepare() {
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterOrganize();
}

void Run(benchmark::State& state, Graphics* g) {
    Organize::Controller* c = Load();
    Engine::Step(1.0 / 60);
    c->StopAllRoutines();  // the frames below spawn the balls themselves
    int frame = 0;
    Vec2 to{0, -2.4f};
    for (auto _ : state) {
        while (c->activeBalls() < c->maxActiveBalls) c->TrySpawn();
        if (c->gameFinished) {
            state.PauseTiming();
            c = Load();
            Engine::Step(1.0 / 60);
            c->StopAllRoutines();
            state.ResumeTiming();
        }
        Camera* cam = Camera::main();
        int phase = ++frame % 30;
        if (phase == 1) {
            GameObject* first = c->ballsParent->transform().GetChildObject(0);
            Input::OnPointer(PointerAction::Down,
                             cam->WorldToScreenPoint(first->transform().position()));
        } else if (phase < 29) {
            Input::OnPointer(PointerAction::Move, cam->WorldToScreenPoint(to));
        } else {
            Input::OnPointer(PointerAction::Up, cam->WorldToScreenPoint(to));
            to.x = to.x > 3 ? -1.7f : to.x + 1.87f;
        }
        bench::PlayFrame(g);
    }
    Engine::ResetForTests();
}

WHEELIX_BENCHMARK_LOGIC_AND_DRAWN(OrganizeMostBalls, Prepare, Run);

}  // namespace
