// The jigsaw's busiest frame: a piece dragged over the board and back over the list, the
// dragged picture composed under its mask every frame, the list scrolled between drags.
// Logic alone, and with software drawing, offscreen at the reference size.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_support.h"
#include "games/puzzle/controller.h"
#include "games/puzzle/puzzle.h"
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
#include "platform/ui/scroll_rect.h"

namespace games {
void RegisterPuzzle();
}

using namespace wx;

namespace {

Puzzle::Controller* LoadPuzzle(int size) {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Puzzle");
    auto* c = FindObject("Jigsaw")->GetComponent<Puzzle::Controller>();
    Engine::Step(1.0 / 60);
    c->SelectPuzzleSize(static_cast<float>(size));
    c->Play();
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
    games::RegisterPuzzle();
    return true;
}

// Frame `i` of a drag: the pointer sweeps from the list over the board and back.
Vec2 PointerAt(int i) {
    float t = 0.5f + 0.5f * std::sin(i * 0.05f);
    return {1100 - 900 * t, 200 + 300 * t};
}

void Run(benchmark::State& state, Graphics* g, bool drag = true) {
    if (!Init(g, state)) return;
    Puzzle::Controller* c = LoadPuzzle(4);  // twelve pieces: the longest list
    for (int i = 0; i < 30; ++i) {
        bench::PlayFrame(g);
    }
    int frame = 0;
    for (auto _ : state) {
        if (drag && !c->isDragging) {
            if (Puzzle::Puzzle* p = c->puzzle.get()) {
                if (ScrollRect* s = p->scroll.get())
                    s->SetVerticalNormalizedPosition((frame / 120) % 2 ? 0.0f : 1.0f);
            }
            c->StartDraggingPiece(frame % 12);
        }
        Input::OnPointer(PointerAction::Move, PointerAt(frame));
        bench::PlayFrame(g);
        // Each drag ends off its slot, so the board never fills up.
        if (++frame % 90 == 0) {
            c->MouseOverPlace(-1);
            c->EndDraggingPiece(c->pieceDragging);
        }
    }
    Engine::ResetForTests();
}

void BM_PuzzleDragLogic(benchmark::State& state) {
    Run(state, nullptr);
}
BENCHMARK(BM_PuzzleDragLogic)->Unit(benchmark::kMicrosecond);

void BM_PuzzleDragFrame(benchmark::State& state) {
    Graphics g;
    Run(state, &g);
}
BENCHMARK(BM_PuzzleDragFrame)->Unit(benchmark::kMicrosecond);

// The same board and list lying still, for comparison.
void BM_PuzzleStillFrame(benchmark::State& state) {
    Graphics g;
    Run(state, &g, false);
}
BENCHMARK(BM_PuzzleStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
