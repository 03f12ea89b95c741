// The helicopter's busiest frames, offscreen at the reference size: in full flight with three
// areas placed, the sky's parallax layers moving, a puff of particles at every lift and star
// bursts from coins; logic and physics alone, and with software drawing. Beside them the frame of
// a flight nobody touches.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "core/wallet.h"
#include "games/helicopter/controller.h"
#include "games/helicopter/prop.h"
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
void RegisterHelicopter();
}

using namespace wx;

namespace {

Helicopter::Controller* LoadFlying(Graphics* g) {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Helicopter");
    auto* c = FindObject("Helicopter")->GetComponent<Helicopter::Controller>();
    // Through the countdown, with a full ring of areas ahead.
    for (int i = 0; i < 200; ++i) {
        Engine::Step(1.0 / 60);
        if (g) Engine::Render(*g);
    }
    c->PlaceArea();
    c->PlaceArea();
    return c;
}

// `zoom` times the reference screen on each side.
bool Init(Graphics& g, benchmark::State& state, int zoom = 1) {
    if (!bench::InitGame(g, state,
                         {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR},
                         games::RegisterHelicopter))
        return false;
    if (zoom != 1 && !g.Resize(1334 * zoom, 750 * zoom)) {
        state.SkipWithError("no offscreen renderer of that size");
        return false;
    }
    return true;
}

// A flight that lifts every half second, lets go in between, and bursts stars now and then.
void Fly(Helicopter::Controller*& c, Graphics* g, int frame) {
    if (c->gameFinished || c->lifes < 2) c = LoadFlying(g);
    c->lifes = 3;
    if (frame % 30 == 0) c->StartUp();
    if (frame % 30 == 15) c->EndUp();
    if (frame % 20 == 0)
        if (Wallet* w = Wallet::instance.get())
            w->StarsExplosion(10, c->boyTrans->transform().position(), false);
}

void BM_HelicopterFlightLogic(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Helicopter::Controller* c = LoadFlying(&g);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fly(c, &g, ++frame);
        state.ResumeTiming();
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_HelicopterFlightLogic)->Unit(benchmark::kMicrosecond);

void BM_HelicopterFlightFrame(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state)) return;
    Helicopter::Controller* c = LoadFlying(&g);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fly(c, &g, ++frame);
        state.ResumeTiming();
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_HelicopterFlightFrame)->Unit(benchmark::kMicrosecond);

// A flight left alone: the helicopter sits on the grass, tilted as it came down, while the world
// and the sky scroll past and the rotors turn; on the reference screen and on one twice as wide
// and high.
void BM_HelicopterRestFrame(benchmark::State& state) {
    Graphics g;
    if (!Init(g, state, static_cast<int>(state.range(0)))) return;
    Helicopter::Controller* c = LoadFlying(&g);
    for (int i = 0; i < 120; ++i) {
        c->lifes = 3;
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (c->gameFinished) c = LoadFlying(&g);
        c->lifes = 3;
        state.ResumeTiming();
        Engine::Step(1.0 / 60);
        Input::BeginFrame();
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_HelicopterRestFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
