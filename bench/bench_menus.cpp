// The main menu's frame (logic and drawing, offscreen, software rendering), at rest and while
// the carousel turns; and the whole program from its start to the lobby's first frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/manager_scenes.h"
#include "core/manager_user.h"
#include "menus/circular_menu.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/graphics.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

Graphics& Headless() {
    static Graphics g;
    static bool ready = [] {
        GraphicsConfig cfg;
        cfg.headless = true;
        return g.Init(cfg);
    }();
    (void)ready;
    return g;
}

Menu::CircularMenu* FreshMenu() {
    Debug::SetStderr(false);
    Engine::ResetForTests();
    ManagerScenes::Reset();
    ManagerUser::ResetForTests();
    Resources::SetRoots(
        {WHEELIX_RESOURCES, std::string(WHEELIX_SOURCE_DIR) + "/assets", WHEELIX_SOURCE_DIR});
    Engine::Init();
    scenes::RegisterMenu();
    SceneManager::LoadSceneNow("Menu");
    Graphics& g = Headless();
    // The first frames rasterise every picture; the benchmark is about the frames after.
    for (int i = 0; i < 5; ++i) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    GameObject* host = FindObject("CircularMenu");
    return host ? host->GetComponent<Menu::CircularMenu>() : nullptr;
}

void BM_MenuFrame(benchmark::State& state) {
    Menu::CircularMenu* menu = FreshMenu();
    if (!menu) {
        state.SkipWithError("no menu");
        return;
    }
    bool turning = state.range(0) != 0;
    Graphics& g = Headless();
    for (auto _ : state) {
        if (turning && !menu->moving) menu->ZoneUp(2);
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->ArgName("turning")->MeasureProcessCPUTime()->UseRealTime();

// The whole process: start-up (Main, the profile, the sounds), the lobby built and drawn once.
void BM_StartToLobbyFirstFrame(benchmark::State& state) {
    std::string script = bench::WriteScript("lobby", "expect-scene Lobby 5\nframes 1\nquit\n");
    for (auto _ : state) {
        if (!bench::RunProgram({"--headless", "--mute", "--data-dir", "/tmp/wheelix-bench-data",
                                "--scene", "Lobby", "--script", script})) {
            state.SkipWithError("cannot start wheelix");
            return;
        }
    }
}
BENCHMARK(BM_StartToLobbyFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
