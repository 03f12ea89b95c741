// Frames of the pipes while the water flows: a solved 5 x 5 grid lights its path cell by cell,
// the drops stream and the stars burst, and a piece turns every few frames; when the run moves
// to the next grid it is solved again. Logic alone, and with software drawing.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "games/pipes/controller.h"
#include "games/pipes/piece.h"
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
void RegisterPipes();
}

using namespace wx;

namespace {

Pipes::Controller* Load() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Pipes");
    auto* c = FindObject("Controller")->GetComponent<Pipes::Controller>();
    c->sizes = {{5, 5}};
    c->iterations = 1000;  // the run never ends while it is measured
    return c;
}

// Turns the laid path back as it was laid and lets the water through.
void Solve(Pipes::Controller* c) {
    for (auto cell : c->pathCreated) {
        Pipes::Piece* p = c->GetPiece(cell.row, cell.col);
        while (p && p->state % 4 != 0) p->RotateInstantly();
    }
    c->CalculateWin();
}

bool Init(Graphics& g, benchmark::State& state) {
    return bench::InitGame(g, state, {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR},
                           games::RegisterPipes);
}

void Run(benchmark::State& state, bool draw) {
    Graphics g;
    if (!Init(g, state)) return;
    Pipes::Controller* c = Load();
    for (int i = 0; i < 30; ++i) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    int frame = 0;
    for (auto _ : state) {
        if (!c->solved()) Solve(c);
        // A piece off the path turns (the lock is the controller's to hold, not ours).
        if (++frame % 20 == 0 && !Pipes::Piece::rotatingLock) {
            if (Pipes::Piece* p = c->GetPiece(c->height - 1, c->width - 1)) p->Rotate();
        }
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        if (draw) Engine::Render(g);
    }
    Engine::ResetForTests();
}

void BM_PipesWaterLogic(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_PipesWaterLogic)->Unit(benchmark::kMicrosecond);

void BM_PipesWaterFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_PipesWaterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
