// One frame of a box of 200 dynamic balls and boxes that have piled up, and the same while
// they are still falling (the busier case for the solver).
#include <benchmark/benchmark.h>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using namespace wx;

// Times physics steps on worlds where a collider without a rigidbody stays put as a wall and one
// with a Rigidbody2D moves. The engine is cleared before each world is built, and some untimed
// frames run before the timed ones. The settled pile and the grid keep one world for the whole
// run, while the falling pile is built again for each iteration.
void Wall(Vec2 at, Vec2 size) {
    auto* go = GameObject::Create("Wall");
    go->transform().localPosition = at;
    go->AddComponent<BoxCollider2D>()->size = size;
}

void BuildPile(int n) {
    Debug::SetStderr(false);
    Engine::ResetForTests();
    Wall({0, -0.5f}, {8, 1});
    Wall({-4.5f, 5}, {1, 12});
    Wall({4.5f, 5}, {1, 12});
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("Body");
        // Fifteen bodies to a row, 0.5 apart and at most 0.44 wide, so none overlap at the start.
        // Body 199 is in column 4 of row 13, at x -1.5 and y 7.75, below the side walls' top at
        // 11.
        go->transform().localPosition = {-3.5f + 0.5f * static_cast<float>(i % 15),
                                         0.6f + 0.55f * static_cast<float>(i / 15)};
        if (i % 2) {
            go->AddComponent<CircleCollider2D>()->radius = 0.22f;
        } else {
            go->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        }
        go->AddComponent<Rigidbody2D>();
    }
}

void Frame() {
    Engine::Step(1.0 / 60.0);
    Input::BeginFrame();
}

void BM_PhysicsFrameSettledPile(benchmark::State& state) {
    BuildPile(200);
    for (int i = 0; i < 600; ++i) Frame();  // ten seconds to pile up
    for (auto _ : state) Frame();
    state.counters["bodies"] = Physics2D::bodyCount();
    Engine::ResetForTests();
}
BENCHMARK(BM_PhysicsFrameSettledPile)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrameFallingPile(benchmark::State& state) {
    for (auto _ : state) {
        // The pile must be new each time, or later iterations would measure bodies already at
        // rest; building it is not timed.
        state.PauseTiming();
        BuildPile(200);
        for (int i = 0; i < 30; ++i) Frame();
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) Frame();
    }
    // One iteration times 60 frames, so the inverted rate is the time per frame: 30 ms an
    // iteration gives 0.5 ms.
    state.counters["us_per_frame"] = benchmark::Counter(
        60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::ResetForTests();
}
BENCHMARK(BM_PhysicsFrameFallingPile)->Unit(benchmark::kMillisecond);

// A maze-sized grid of static wall segments under two parents, and one ball rolling in it.
void BM_PhysicsFrameStaticGrid(benchmark::State& state) {
    Debug::SetStderr(false);
    Engine::ResetForTests();
    GameObject* anchor = GameObject::Create("MazeAnchor");
    GameObject* maze = GameObject::Create("Maze", anchor);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            auto* seg = GameObject::Create("Line", maze);
            seg->transform().localPosition = {x - 10.0f, y - 10.0f};
            seg->transform().localRotation = (x + y) % 2 ? 90.0f : 0.0f;
            auto* box = seg->AddComponent<BoxCollider2D>();
            box->size = {0.1f, 1};
            // Mixes triggers with solid segments: 7x + y divides by 3 at (0, 0) and (1, 2) but not
            // at (1, 0), which makes 133 of the 400 triggers.
            box->isTrigger = (x * 7 + y) % 3 == 0;
        }
    auto* ball = GameObject::Create("Ball");
    ball->AddComponent<CircleCollider2D>()->radius = 0.3f;
    auto* rb = ball->AddComponent<Rigidbody2D>();
    // Without gravity the ball moves only by the velocity set below and by what it hits.
    rb->gravityScale = 0;
    rb->SetVelocity({1, 0.5f});
    for (int i = 0; i < 10; ++i) Frame();
    for (auto _ : state) Frame();
    Engine::ResetForTests();
}
BENCHMARK(BM_PhysicsFrameStaticGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
