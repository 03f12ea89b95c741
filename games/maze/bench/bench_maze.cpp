// Frames of the maze with the ball rolling, on the largest level (9 x 6, 123 wall segments):
// the finger circles round the board so the spring keeps pulling the ball into walls.
// Logic and physics alone, and with software drawing, offscreen at the reference size.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_support.h"
#include "games/maze/controller.h"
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
void RegisterMaze();
}

using namespace wx;

namespace {

Maze::Controller* LoadLargest() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Maze");
    auto* c = FindObject("Controller")->GetComponent<Maze::Controller>();
    Maze::LevelText largest{"maze12", Resources::ReadText("games/maze/assets/levels/maze12.json")};
    c->levels = {largest};
    c->iterations = 1;
    return c;
}

bool Init(Graphics& g, benchmark::State& state) {
    return bench::InitGame(g, state, {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR},
                           games::RegisterMaze);
}

// The finger goes round a circle over the board, pressed all the time.
void Steer(int frame) {
    float a = static_cast<float>(frame) * 0.02f;
    Vec2 p{667 + 380 * std::cos(a), 375 + 230 * std::sin(a)};
    Input::OnPointer(frame == 0 ? PointerAction::Down : PointerAction::Move, p);
}

void Run(benchmark::State& state, bool draw) {
    Graphics g;
    if (!Init(g, state)) return;
    LoadLargest();
    for (int i = 0; i < 60; ++i) {
        Steer(i);
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        Engine::Render(g);
    }
    int frame = 60;
    for (auto _ : state) {
        Steer(frame++);
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        if (draw) Engine::Render(g);
    }
    Engine::ResetForTests();
}

void BM_MazeRollingLogic(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_MazeRollingLogic)->Unit(benchmark::kMicrosecond);

void BM_MazeRollingFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_MazeRollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
