// Frames of Battleships at the reference size around its busiest moment: a ship of the device
// sinks (its picture shown, its marks cleared, a 42-star burst and two sounds), the stars fly
// over both boards while the boards change places for the device's turn, and the device fires.
// Measured as logic alone and with the software drawing of the frame.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/bench_support.h"
#include "games/battleships/board.h"
#include "games/battleships/controller.h"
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
void RegisterBattleships();
}

using namespace wx;

namespace {

// `zoom` times the reference screen on each side.
bool Init(Graphics* g, benchmark::State& state, int zoom = 1) {
    GraphicsConfig cfg;
    cfg.headless = true;
    cfg.width = 1334 * zoom;
    cfg.height = 750 * zoom;
    if (g && !g->Init(cfg)) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
    Screen::SetSize(cfg.width, cfg.height);
    SceneManager::ClearRegistry();
    games::RegisterBattleships();
    return true;
}

// The firing phase reached as a match reaches it: the device's fleet at random and the child's
// placed as drops would place it.
Battleships::Controller* LoadFiring(const std::function<void()>& frame) {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Battleships");
    auto* c = FindObject("Battleships")->GetComponent<Battleships::Controller>();
    for (int i = 0; i < 90; ++i) frame();
    int y = 0;
    for (const auto& piece : c->availableShips) {
        c->selectedPiece = piece;
        c->hasSelectedPiece = true;
        c->BoardUp(c->firstBoard.get(), y, 0);
        y += piece.size.y + 1;
    }
    for (int i = 0; i < 120; ++i) frame();
    return c;
}

void Run(benchmark::State& state, bool draw) {
    Graphics g;
    if (!Init(draw ? &g : nullptr, state)) return;
    auto frame = [&] {
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        if (draw) Engine::Render(g);
    };
    Battleships::Controller* c = LoadFiring(frame);
    int n = 0;
    for (auto _ : state) {
        if (n++ % 240 == 0) {
            // The boat, one cell from sinking, takes its last hit.
            auto& boat = c->secondPlacements[0];
            boat.hits = 1;
            c->playerBlocked = false;
            c->lastBoard = c->secondBoard.get();
            // The match never ends here: the device finds fresh water and the child's fleet
            // stays afloat.
            for (auto& row : c->hitsIA) row.assign(row.size(), false);
            for (auto& p : c->firstPlacements) p.hits = p.piece.size.x * p.piece.size.y;
            c->BoardUp(c->secondBoard.get(), boat.y, boat.x);
        }
        frame();
    }
    Engine::ResetForTests();
}

void BM_BattleshipsSinkingLogic(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_BattleshipsSinkingLogic)->Unit(benchmark::kMicrosecond);

void BM_BattleshipsSinkingFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_BattleshipsSinkingFrame)->Unit(benchmark::kMicrosecond);

// Only the frames of the boards changing places (each moving and scaling for half a second,
// one growing into the big place and the other shrinking out of it), on the reference screen
// and on one twice as wide and twice as high.
void BM_BattleshipsSwapFrame(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    Graphics g;
    if (!Init(&g, state, zoom)) return;
    auto frame = [&] {
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        Engine::Render(g);
    };
    Battleships::Controller* c = LoadFiring(frame);
    Battleships::Board* first = c->firstBoard.get();
    Battleships::Board* second = c->secondBoard.get();
    bool toFirst = true;
    auto swap = [&] {
        (toFirst ? second : first)->DuoOut();
        (toFirst ? first : second)->DuoIn();
        toFirst = !toFirst;
    };
    // Each size and its pictures drawn once before the timing, as a match has by its second swap.
    for (int i = 0; i < 2; ++i) {
        swap();
        for (int f = 0; f < 40; ++f) frame();
    }
    int n = 0;
    for (auto _ : state) {
        if (n++ % 30 == 0) swap();
        frame();
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_BattleshipsSwapFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
