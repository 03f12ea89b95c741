// Frames of Flow at the reference size while a finger draws: every frame the pointer enters
// the next cell of a 6 x 6 grid, extending a pipe, cutting another colour's pipe and going back
// over its own, so that segments are shown, turned, coloured and cleared each frame. Measured as
// logic alone and with the software drawing of the frame.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "games/flow/cell.h"
#include "games/flow/controller.h"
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
void RegisterFlow();
}

using namespace wx;

namespace {

Flow::Controller* LoadFlow() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Flow");
    auto* c = FindObject("Flow")->GetComponent<Flow::Controller>();
    // A first play with one of the largest grids as its first round (entry 1 of the list).
    c->tutorialLevels = {c->levels.back(), c->levels.back()};
    return c;
}

bool Init(Graphics* g, benchmark::State& state) {
    if (g && !bench::InitHeadless(*g)) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterFlow();
    return true;
}

// A walk over the whole grid, row by row and back, from the first dot of the grid.
std::vector<Vec2> Walk(Flow::Controller* c) {
    std::vector<Flow::Cell*> cells = c->Cells();
    int w = 0, h = 0;
    for (auto* cell : cells) {
        w = std::max(w, cell->x + 1);
        h = std::max(h, cell->y + 1);
    }
    auto at = [&](int x, int y) -> Vec2 {
        for (auto* cell : cells)
            if (cell->x == x && cell->y == y)
                return Camera::main()->WorldToScreenPoint(cell->transform().position());
        return {};
    };
    std::vector<Vec2> out;
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) out.push_back(at(y % 2 ? w - 1 - i : i, y));
    return out;
}

void Run(benchmark::State& state, bool draw) {
    Graphics g;
    if (!Init(draw ? &g : nullptr, state)) return;
    Flow::Controller* c = LoadFlow();
    auto frame = [&] {
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        if (draw) Engine::Render(g);
    };
    for (int i = 0; i < 60; ++i) frame();
    std::vector<Vec2> walk = Walk(c);
    size_t k = 0;
    int dot = 0;
    for (auto _ : state) {
        if (k == 0) {
            // Start from a different dot each pass, so that pipes of every colour are cut.
            std::vector<Flow::Cell*> cells = c->Cells();
            std::vector<Flow::Cell*> dots;
            for (auto* cell : cells)
                if (cell->hasBall) dots.push_back(cell);
            Flow::Cell* from = dots[dot++ % dots.size()];
            Vec2 p = Camera::main()->WorldToScreenPoint(from->transform().position());
            Input::OnPointer(PointerAction::Up, p);
            Input::OnPointer(PointerAction::Move, p);
            Input::OnPointer(PointerAction::Down, p);
        } else {
            Input::OnPointer(PointerAction::Move, walk[k]);
        }
        k = (k + 1) % walk.size();
        frame();
    }
    int inPipes = 0;
    for (const auto& pipe : c->cellsInPath) inPipes += static_cast<int>(pipe.size());
    state.counters["cellsOnPipes"] = inPipes;
    Engine::ResetForTests();
}

void BM_FlowDragLogic(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_FlowDragLogic)->Unit(benchmark::kMicrosecond);

void BM_FlowDragFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_FlowDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
