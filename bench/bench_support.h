#pragma once
// What the benchmarks share: an offscreen renderer, a few frames to let rasters and layouts
// settle before timing, and running the program itself as a separate process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"

extern char** environ;

namespace bench {

inline bool InitHeadless(wx::Graphics& g) {
    wx::GraphicsConfig cfg;
    cfg.headless = true;
    return g.Init(cfg);
}

// Readies the benchmark of one game: the offscreen renderer, a quiet log, the program's files
// under `roots`, the reference screen size and a registry holding only that game's scenes.
// False, with the benchmark skipped, when there is no renderer.
inline bool InitGame(wx::Graphics& g, benchmark::State& state, std::vector<std::string> roots,
                     void (*registerGame)()) {
    if (!InitHeadless(g)) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    wx::Debug::SetStderr(false);
    wx::Resources::SetRoots(std::move(roots));
    wx::Screen::SetSize(1334, 750);
    wx::SceneManager::ClearRegistry();
    registerGame();
    return true;
}

// Steps and draws `frames` frames (pictures are rasterised once, before the timing starts).
inline void Settle(wx::Graphics& g, int frames) {
    for (int i = 0; i < frames; ++i) {
        wx::Engine::Step(1.0 / 60);
        wx::Engine::Render(g);
    }
}

// One frame as the program plays it: the step, a new frame of input, and the drawing when `g`
// is not null.
inline void PlayFrame(wx::Graphics* g) {
    wx::Engine::Step(1.0 / 60);
    wx::Input::BeginFrame();
    if (g) wx::Engine::Render(*g);
}

// Writes a script for the program to play and returns its path.
inline std::string WriteScript(const std::string& name, const std::string& text) {
    std::string path = "/tmp/wheelix-bench-" + name + ".script";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    return path;
}

// Runs the program with `args` (its output dropped) and waits for it; false if it cannot start.
inline bool RunProgram(std::vector<std::string> args) {
    std::string bin = WHEELIX_BINARY;
    std::vector<char*> argv{bin.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    bool started = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&fa);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace bench

// A play measured twice: BM_<Name>Logic steps its frames without drawing, BM_<Name>Drawn draws
// each one with the offscreen renderer too. `prepare()` builds the scene; `run(state, g)` plays
// it, drawing when `g` is not null.
#define WHEELIX_BENCHMARK_LOGIC_AND_DRAWN(Name, prepare, run)   \
    void BM_##Name##Logic(benchmark::State& state) {            \
        prepare();                                              \
        run(state, nullptr);                                    \
    }                                                           \
    BENCHMARK(BM_##Name##Logic)->Unit(benchmark::kMicrosecond); \
    void BM_##Name##Drawn(benchmark::State& state) {            \
        wx::Graphics g;                                         \
        if (!bench::InitHeadless(g)) {                          \
            state.SkipWithError("no offscreen renderer");       \
            return;                                             \
        }                                                       \
        prepare();                                              \
        run(state, &g);                                         \
    }                                                           \
    BENCHMARK(BM_##Name##Drawn)->Unit(benchmark::kMicrosecond)
