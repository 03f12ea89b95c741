// Five characters animating, stepped and drawn headless: the cost of the skeletal figures in
// a frame (the character menu shows one, the finish screen one, the demo scene five).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/graphics.h"

using namespace wx;

namespace {

// Builds a row of five figures and times their frames twice, first the step alone and then the
// step with drawing, so the difference between the two is the cost of drawing. Setup does the same
// work for both. Each name here serves as the object's name and as the key its skeleton data is
// asked for by.
const char* kFigures[5] = {"brann", "sola", "pim", "tobo", "marro"};

void Setup(std::vector<SkeletonAnimation*>& out) {
    Debug::SetStderr(false);
    Engine::ResetForTests();
    Resources::SetRoots({std::string(WHEELIX_SOURCE_DIR) + "/assets"});
    GameObject::Create("Camera")->AddComponent<Camera>();
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create(kFigures[i]);
        // Spreads the figures evenly about the centre, at x -5.2, -2.6, 0, 2.6 and 5.2.
        go->transform().localPosition = {-5.2f + 2.6f * i, -3};
        auto* sa = go->AddComponent<SkeletonAnimation>();
        sa->skeletonData = SkeletonData::Figure(kFigures[i]);
        // Figures 0, 2 and 4 play "action" and 1 and 3 play "idle"; looping keeps them moving
        // however many iterations run.
        sa->startingAnimation = i % 2 ? "idle" : "action";
        sa->startingLoop = true;
        out.push_back(sa);
    }
}

void BM_FiveCharactersStep(benchmark::State& state) {
    std::vector<SkeletonAnimation*> figs;
    Setup(figs);
    for (auto _ : state) Engine::Step(1.0 / 60.0);
    Engine::ResetForTests();
}
BENCHMARK(BM_FiveCharactersStep)->Unit(benchmark::kMicrosecond);

void BM_FiveCharactersStepAndDraw(benchmark::State& state) {
    Graphics g;
    // Tried before Setup, so a failure leaves without having built a scene.
    if (!bench::InitHeadless(g)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    std::vector<SkeletonAnimation*> figs;
    Setup(figs);
    for (int i = 0; i < 10; ++i) {  // rasters made once, before timing
        Engine::Step(1.0 / 60.0);
        Engine::Render(g);
    }
    for (auto _ : state) {
        Engine::Step(1.0 / 60.0);
        Engine::Render(g);
    }
    // Clears the scene while the local renderer still exists.
    Engine::ResetForTests();
}
BENCHMARK(BM_FiveCharactersStepAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
