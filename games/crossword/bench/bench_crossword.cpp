// The symbol search's busiest frames, offscreen at the reference size: a stroke dragged across
// the board (marks on and off, each with its sound), boards changing with all sixteen symbols
// fading, Pim answering and star bursts; logic alone and with software drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_support.h"
#include "games/crossword/controller.h"
#include "games/crossword/grid.h"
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
void RegisterCrossword();
}

using namespace wx;

namespace {

Crossword::Controller* Load(Graphics& g) {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Crossword");
    auto* c = FindObject("Crossword")->GetComponent<Crossword::Controller>();
    bench::Settle(g, 120);
    return c;
}

bool Init(Graphics& g, benchmark::State& state) {
    return bench::InitGame(
        g, state, {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR},
        games::RegisterCrossword);
}

// Every frame a step of a stroke along a row and back; every few strokes the right one.
void Play(Crossword::Controller*& c, Graphics& g, int frame) {
    if (c->gameFinished) c = Load(g);
    int k = frame % 12;
    if (k == 0) c->firstGrid(c->At(frame / 12 % 4, 0));
    if (k > 0 && k < 6) c->midGrid(c->At(frame / 12 % 4, k % 4));
    if (k == 6) c->lastGrid({600, 400});
    if (frame % 120 == 60) {
        auto t = c->targetCells();
        std::vector<int> ids;
        for (auto [i, j] : t) ids.push_back(c->At(i, j)->id);
        if (c->solution != ids) std::reverse(t.begin(), t.end());
        c->firstGrid(c->At(t[0].first, t[0].second));
        c->midGrid(c->At(t[2].first, t[2].second));
        c->lastGrid({600, 400});
    }
}

void BM_CrosswordStrokeLogic(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Crossword::Controller* c = Load(g);
    int frame = 0;
    for (auto _ : state) {
        Play(c, g, ++frame);
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_CrosswordStrokeLogic)->Unit(benchmark::kMicrosecond);

void BM_CrosswordStrokeFrame(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Crossword::Controller* c = Load(g);
    int frame = 0;
    for (auto _ : state) {
        Play(c, g, ++frame);
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_CrosswordStrokeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
