// A frame of each screen around the games (logic and drawing, offscreen, software rendering):
// the lobby, the main menu at rest and while the carousel turns, every character's menu, Memory
// and the finish screen over it; the lobby and the main menu at the pace of a screen left alone; a
// fade over Memory; and the whole program from its start to the lobby's first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_support.h"
#include "core/level.h"
#include "core/manager_scenes.h"
#include "core/manager_user.h"
#include "games/registry.h"
#include "menus/character_menu.h"
#include "menus/circular_menu.h"
#include "menus/fade.h"
#include "platform/engine.h"
#include "platform/frame_pacer.h"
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

void Frames(int n, double step = 1.0 / 60) {
    Graphics& g = Headless();
    for (int i = 0; i < n; ++i) {
        Engine::Step(step);
        Engine::Render(g);
    }
}

// The share of the screen each timed frame drew again, on average, and how much of it started
// from the kept layer.
void DrawnCounter(benchmark::State& state, const Graphics::DrawCounts& before) {
    const Graphics::DrawCounts& after = Headless().drawCounts();
    const double frames = static_cast<double>((after.nothing + after.partial + after.full) -
                                              (before.nothing + before.partial + before.full));
    if (frames > 0) {
        state.counters["drawn"] = (after.screens - before.screens) / frames;
        // Of that, what started from the kept picture of the still scenery.
        state.counters["over_layer"] = (after.overLayer - before.overLayer) / frames;
    }
}

void FreshRuntime() {
    Debug::SetStderr(false);
    Engine::ResetForTests();
    ManagerScenes::Reset();
    ManagerUser::ResetForTests();
    Resources::SetRoots(
        {WHEELIX_RESOURCES, std::string(WHEELIX_SOURCE_DIR) + "/assets", WHEELIX_SOURCE_DIR});
    Engine::Init();
}

Menu::CircularMenu* FreshMenu() {
    FreshRuntime();
    scenes::RegisterMenu();
    SceneManager::LoadSceneNow("Menu");
    // The first frames rasterise every picture; the benchmark is about the frames after.
    Frames(5);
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
    const Graphics::DrawCounts before = g.drawCounts();
    for (auto _ : state) {
        if (turning && !menu->moving) menu->ZoneUp(2);
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    DrawnCounter(state, before);
    Engine::ResetForTests();
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->ArgName("turning")->MeasureProcessCPUTime()->UseRealTime();

// The program as it starts: Main's start-up scene, then `scene` in its place, settled for a few
// seconds of its own play (entrances, fades and first narrations over).
bool BootInto(const std::string& scene) {
    FreshRuntime();
    SceneManager::ClearRegistry();
    scenes::RegisterAll();
    games::RegisterAll();
    scenes::Boot(scene);
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != scene; ++i) Frames(1);
    Frames(240);
    return SceneManager::GetActiveScene().name() == scene;
}

void Timed(benchmark::State& state, double frameStep = 1.0 / 60) {
    const Graphics::DrawCounts before = Headless().drawCounts();
    double step = 0, render = 0;
    for (auto _ : state) {
        Frames(1, frameStep);
        step += Engine::lastStepSeconds();
        render += Engine::lastRenderSeconds();
    }
    // Where a frame's time goes: the logic, and the drawing with its matching.
    const double n = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["step_ms"] = step / n * 1000;
    state.counters["render_ms"] = render / n * 1000;
    DrawnCounter(state, before);
    Engine::ResetForTests();
}

// Ambient frames: what each screen costs while a child looks at it.
void BM_ScreenFrame(benchmark::State& state, const std::string& scene, int character) {
    Menu::CharacterMenu::_characterToOpen = character;
    if (!BootInto(scene)) {
        state.SkipWithError(("cannot open " + scene).c_str());
        return;
    }
    Timed(state);
}
BENCHMARK_CAPTURE(BM_ScreenFrame, Lobby, std::string("Lobby"), -1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFrame, Menu, std::string("Menu"), -1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFrame, CharacterMenuBrann, std::string("CharacterMenu"), 0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFrame, CharacterMenuSola, std::string("CharacterMenu"), 1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFrame, CharacterMenuPim, std::string("CharacterMenu"), 2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFrame, CharacterMenuTobo, std::string("CharacterMenu"), 3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFrame, CharacterMenuMarro, std::string("CharacterMenu"), 4)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFrame, Memory, std::string("Memory"), -1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The frames a menu left alone is drawn at: further apart than at play, so every breath, cloud
// and bounce has moved further between two of them.
void BM_AmbientFrame(benchmark::State& state, const std::string& scene) {
    if (!BootInto(scene)) {
        state.SkipWithError(("cannot open " + scene).c_str());
        return;
    }
    Timed(state, FramePacer::Rates{}.ambient);
}
BENCHMARK_CAPTURE(BM_AmbientFrame, Lobby, std::string("Lobby"))
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_AmbientFrame, Menu, std::string("Menu"))
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The finish screen over a won Memory, with its confetti falling.
void BM_FinishScreenFrame(benchmark::State& state) {
    if (!BootInto("Memory")) {
        state.SkipWithError("cannot open Memory");
        return;
    }
    GameObject* cards = FindObject("Cards");
    Level* level = cards ? cards->GetComponent<Level>() : nullptr;
    if (!level) {
        state.SkipWithError("no level in Memory");
        return;
    }
    level->End(true);
    for (int i = 0; i < 240 && !FindObject("FinishScreen"); ++i) Frames(1);
    if (!FindObject("FinishScreen")) {
        state.SkipWithError("no finish screen");
        return;
    }
    Frames(120);
    Timed(state);
}
BENCHMARK(BM_FinishScreenFrame)->MeasureProcessCPUTime()->UseRealTime();

// A fade over Memory, washing in and out again and again: the standard overlay (the red flash of
// a wrong answer, slowed so most frames are mid-wash) or the additive one, which brightens.
void BM_FadeFrame(benchmark::State& state) {
    if (!BootInto("Memory")) {
        state.SkipWithError("cannot open Memory");
        return;
    }
    Fade* fade = Fade::Instance();
    if (!fade) {
        state.SkipWithError("no fade");
        return;
    }
    const auto option = state.range(0) != 0 ? Fade::Additive : Fade::Standard;
    const Graphics::DrawCounts before = Headless().drawCounts();
    for (auto _ : state) {
        if (fade->runningRoutines() == 0)
            fade->FadeTo({1, 0, 0, 0}, {1, 0, 0, 0.6f}, option, 0.4f, 0.2f);
        Frames(1);
    }
    DrawnCounter(state, before);
    Engine::ResetForTests();
}
BENCHMARK(BM_FadeFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("additive")
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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
