// Frame costs of the animation runtime: 500 live particles stepped and drawn offscreen, and
// 100 objects each playing a keyframe clip. Times are per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"

using namespace wx;

namespace {

// Puts the engine in a known state for one benchmark and resets it again at the end. Declare it
// first: locals are destroyed in reverse order, so whatever follows it is gone before the closing
// reset.
struct Runtime {
    Runtime() {
        Debug::SetStderr(false);
        Engine::ResetForTests();
        Screen::SetSize(1334, 750);
        // A fixed seed, so random draws start from the same point in each benchmark.
        Random::InitState(1);
    }
    ~Runtime() { Engine::ResetForTests(); }
};

ParticleSystem* LiveStars(int n) {
    auto* ps = GameObject::Create("Stars")->AddComponent<ParticleSystem>();
    // At 1/60 s a step, this lifetime lasts about 60 million steps, so the particle count does not
    // fall while timing.
    ps->startLifetime = 1e6f;  // they stay for the whole run
    ps->startSpeed = {0.01f, 0.05f};
    ps->radius = 3;
    ps->startSize = {0.2f, 0.5f};
    ps->colorOverLifetime = Gradient::FadeOut();
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.5f);
    ps->Emit(n);
    return ps;
}

void BM_Particles500Step(benchmark::State& state) {
    Runtime rt;
    ParticleSystem* ps = LiveStars(500);
    // Simulate is called directly, so neither the rest of the engine's step nor any drawing is in
    // this time.
    for (auto _ : state) ps->Simulate(1.0f / 60);
    benchmark::DoNotOptimize(ps->particleCount());
}
BENCHMARK(BM_Particles500Step)->Unit(benchmark::kMicrosecond);

// A whole offscreen frame (clear, world, UI, present) with and without the stars, so the
// stars' own share is the difference.
void RenderFrames(benchmark::State& state, int particles) {
    Runtime rt;
    Graphics g;
    if (!bench::InitHeadless(g)) {
        // The loop must not run without a renderer, so the function returns right after marking
        // the error.
        state.SkipWithError("no offscreen renderer");
        return;
    }
    GameObject::Create("Camera")->AddComponent<Camera>();
    ParticleSystem* ps = particles > 0 ? LiveStars(particles) : nullptr;
    Engine::Render(g);  // rasterise the star once
    for (auto _ : state) {
        // No Engine::Step runs here, so the stars are moved by hand. The difference between the
        // two benchmarks thus holds one Simulate as well as the drawing.
        if (ps) ps->Simulate(1.0f / 60);
        Engine::Render(g);
    }
}
void BM_FrameRenderEmpty(benchmark::State& state) {
    RenderFrames(state, 0);
}
void BM_FrameRender500Particles(benchmark::State& state) {
    RenderFrames(state, 500);
}
BENCHMARK(BM_FrameRenderEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRender500Particles)->Unit(benchmark::kMicrosecond);

void BM_Clips100Step(benchmark::State& state) {
    Runtime rt;
    // One clip is shared by the 100 objects. With four curves each, that makes 400 animated
    // properties a frame.
    auto clip = std::make_shared<AnimationClip>("bob");
    clip->wrapMode = WrapMode::Loop;
    clip->SetCurve("", AnimProperty::LocalPositionX,
                   AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}}));
    clip->SetCurve("", AnimProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("", AnimProperty::LocalScaleX, AnimationCurve::EaseInOut(0, 1, 1, 1.2f));
    clip->SetCurve("", AnimProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
    int events = 0;
    // The handler counts through a reference to a local, so no step may run once this function has
    // returned.
    clip->AddEvent(0.5f, "Beat", [&] { ++events; });
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("bob" + std::to_string(i));
        go->AddComponent<SpriteRenderer>();
        go->AddComponent<Animation>()->clip = clip;
    }
    // Run before the timed loop, so the cost of starting 100 clips is not counted.
    Engine::Step(1.0 / 60);  // Start: every clip begins
    for (auto _ : state) Engine::Step(1.0 / 60);
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_Clips100Step)->Unit(benchmark::kMicrosecond);

}  // namespace
