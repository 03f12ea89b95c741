// Frames of Battleships at the reference size around its busiest moment: a ship of the device
// sinks (its picture shown, its marks cleared, a 42-star burst and two sounds), the stars fly
// over both boards while the boards change places for the device's turn, and the device fires.
// Measured as logic alone and with the software drawing of the frame.
#include <benchmark/benchmark.h>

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

bool Init(Graphics* g, benchmark::State& state) {
    if (g && !bench::InitHeadless(*g)) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterBattleships();
    return true;
}

void Run(benchmark::State& state, bool draw) {
    Graphics g;
    if (!Init(draw ? &g : nullptr, state)) return;
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Battleships");
    auto* c = FindObject("Battleships")->GetComponent<Battleships::Controller>();
    auto frame = [&] {
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        if (draw) Engine::Render(g);
    };
    for (int i = 0; i < 90; ++i) frame();
    // The child's fleet, placed as a drop would place it; then the firing phase.
    int y = 0;
    for (const auto& piece : c->availableShips) {
        c->selectedPiece = piece;
        c->hasSelectedPiece = true;
        c->BoardUp(c->firstBoard.get(), y, 0);
        y += piece.size.y + 1;
    }
    for (int i = 0; i < 120; ++i) frame();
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

}  // namespace
