// Frames of the pairs game, logic and drawing, offscreen at the reference size: the largest
// stage lying still, and a play in which a card is turned every few frames (turns, matches,
// mismatches turning back, star bursts, the framing moves between stages).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "games/memory/card.h"
#include "games/memory/controller.h"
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
void RegisterMemory();
}

using namespace wx;

namespace {

Memory::Controller* LoadMemory(const std::vector<int>& levels) {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Memory");
    auto* c = FindObject("Cards")->GetComponent<Memory::Controller>();
    if (!levels.empty()) c->levels = levels;
    return c;
}

void Frame(Graphics& g) {
    Engine::Step(1.0 / 60);
    Input::BeginFrame();
    Engine::Render(g);
}

bool InitGraphics(Graphics& g, benchmark::State& state) {
    if (!bench::InitHeadless(g)) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    // The sound manager is not started here: its complaints are not what is measured.
    Debug::SetStderr(false);
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterMemory();
    return true;
}

void BM_MemoryStillFrame(benchmark::State& state) {
    Graphics g;
    if (!InitGraphics(g, state)) return;
    LoadMemory({12});
    for (int i = 0; i < 90; ++i) Frame(g);  // rasters, the bar and the hand settle
    for (auto _ : state) Frame(g);
    Engine::ResetForTests();
}
BENCHMARK(BM_MemoryStillFrame)->Unit(benchmark::kMicrosecond);

void BM_MemoryPlayFrame(benchmark::State& state) {
    Graphics g;
    if (!InitGraphics(g, state)) return;
    Memory::Controller* c = LoadMemory({});
    for (int i = 0; i < 10; ++i) Frame(g);
    int frame = 0;
    PointerEventData e;
    for (auto _ : state) {
        if (c->gameFinished) {
            state.PauseTiming();
            c = LoadMemory({});
            for (int i = 0; i < 10; ++i) Frame(g);
            state.ResumeTiming();
        }
        if (++frame % 8 == 0) {
            std::vector<Memory::Card*> hidden;
            for (auto& ref : c->cards) {
                GameObject* go = ref.get();
                auto* card = go ? go->GetComponent<Memory::Card>() : nullptr;
                if (card && go->activeInHierarchy() && card->hidden && !card->fliping &&
                    !card->blocked)
                    hidden.push_back(card);
            }
            if (!hidden.empty())
                hidden[Random::Range(0, static_cast<int>(hidden.size()))]->OnPointerUp(e);
        }
        Frame(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_MemoryPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
