// wheelix: opens a window and plays; with --headless the same program runs offscreen on a
// simulated clock, driven by an automation script.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/demo_script.h"
#include "app/options.h"
#include "app/script.h"
#include "games/registry.h"
#include "platform/application.h"
#include "platform/audio/audio_device.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/storage.h"
#include "platform/time.h"
#include "scenes/scenes.h"

namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace wx;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = app::ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "wheelix: %s\n", error.c_str());
        return 2;
    }
    app::Options opt = *parsed;
    if (opt.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("wheelix %s\n", Application::version().c_str());
        return 0;
    }

    Resources::SetRoots(
        {WHEELIX_RESOURCES_DIR, std::string(WHEELIX_SOURCE_DIR) + "/assets", WHEELIX_SOURCE_DIR});
    scenes::RegisterAll();
    games::RegisterAll();
    if (opt.listScenes) {
        for (const auto& n : SceneManager::RegisteredNames()) std::printf("%s\n", n.c_str());
        return 0;
    }
    if (!opt.scene.empty() && !SceneManager::Exists(opt.scene)) {
        std::fprintf(stderr, "wheelix: unknown scene '%s' (see --list-scenes)\n",
                     opt.scene.c_str());
        return 2;
    }

    Debug::SetLevel(opt.logLevel == "debug"     ? LogLevel::Debug
                    : opt.logLevel == "warning" ? LogLevel::Warning
                    : opt.logLevel == "error"   ? LogLevel::Error
                                                : LogLevel::Info);
    if (!opt.logFile.empty() && !Debug::SetFile(opt.logFile)) {
        std::fprintf(stderr, "wheelix: cannot write the log file '%s'\n", opt.logFile.c_str());
        return 2;
    }
    if (!opt.dataDir.empty())
        Storage::SetPersistentDataPath(std::filesystem::absolute(opt.dataDir).string());
    if (!opt.cacheDir.empty())
        Storage::SetTemporaryCachePath(std::filesystem::absolute(opt.cacheDir).string());
    if (!opt.lang.empty()) Application::SetSystemLocale(opt.lang);
    if (opt.seed) Random::InitState(*opt.seed);

    // No display and no --headless: play the built-in tour offscreen and say where it went.
    std::string demoDir;
    if (!opt.headless && !DisplayAvailable()) {
        opt.headless = true;
        if (opt.script.empty()) {
            demoDir = (std::filesystem::temp_directory_path() / "wheelix-demo").string();
            std::filesystem::create_directories(demoDir);
        }
    }

    std::unique_ptr<app::ScriptRunner> script;
    if (!demoDir.empty()) {
        script = app::ScriptRunner::FromText(ReplaceAll(app::DemoScript(), "@DIR@", demoDir),
                                             "demo", error);
    } else if (opt.script == "-") {
        script = app::ScriptRunner::FromStdin(opt.headless);
    } else if (!opt.script.empty()) {
        script = app::ScriptRunner::FromFile(opt.script, error);
    }
    if (!opt.script.empty() && !script) {
        std::fprintf(stderr, "wheelix: %s\n", error.c_str());
        return 2;
    }

    Graphics graphics;
    GraphicsConfig gc;
    gc.headless = opt.headless;
    gc.width = opt.width;
    gc.height = opt.height;
    gc.fullscreen = opt.fullscreen;
    if (!graphics.Init(gc)) {
        if (opt.headless) return 1;
        Debug::LogWarning("No window could be opened; running headless");
        gc.headless = opt.headless = true;
        if (!graphics.Init(gc)) return 1;
    }

    // Sound: the real device in a window, the simulated clock's loopback when it is written to
    // a file, and the silent clock otherwise. Without a device the program still runs.
    AudioDevice::SetMuted(opt.mute);
    AudioMode wanted = !opt.audioOut.empty() ? AudioMode::Loopback
                       : opt.headless        ? AudioMode::None
                                             : AudioMode::Device;
    AudioDevice::Init(wanted);
    if (!opt.audioOut.empty() && !AudioDevice::Capture(opt.audioOut)) {
        std::fprintf(stderr, "wheelix: cannot write the sound to '%s'\n", opt.audioOut.c_str());
        return 2;
    }
    // Real seconds: sounds go on at their own speed when the game is slowed or paused.
    Engine::AddEndOfFrame([](double) { AudioDevice::Advance(Time::unscaledDeltaTime()); });

    Engine::Init();
    Screen::SetNeverSleep(false);
    scenes::Boot(opt.scene);

    const double step = 1.0 / opt.fps;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Application::quitRequested()) {
        Input::BeginFrame();
        if (!opt.headless) PumpSdlEvents(graphics);
        if (script) script->BeforeFrame(&graphics);
        if (Application::quitRequested()) break;
        double dt = step;
        if (!opt.headless) {
            auto now = Clock::now();
            dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        Engine::Step(dt);
        Engine::Render(graphics);
        if (Time::frameCount() == 1)
            Debug::LogDebug("First frame rendered " +
                            std::to_string(static_cast<int>(Time::realtimeSinceStartup() * 1000)) +
                            " ms after start");
        if (!opt.headless) {
            // Vsync paces the loop where the display offers it; otherwise do not spin.
            double spent = std::chrono::duration<double>(Clock::now() - last).count();
            if (spent < step)
                std::this_thread::sleep_for(std::chrono::duration<double>(step - spent));
        }
    }

    Application::DeliverQuit();
    int code = script ? script->exitCode() : 0;
    script.reset();
    SceneManager::Reset();
    AudioDevice::Shutdown();
    graphics.Shutdown();
    if (!demoDir.empty() && code == 0)
        std::printf("No display found: played the demo headless; screenshots are in %s\n",
                    demoDir.c_str());
    SDL_Quit();
    return code;
}
