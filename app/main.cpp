// wheelix: opens a window and plays; with --headless the same program runs offscreen on a
// simulated clock, driven by an automation script.
#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/demo_folders.h"
#include "app/demo_script.h"
#include "app/options.h"
#include "app/script.h"
#include "app/single_instance.h"
#include "app/window_setup.h"
#include "core/children.h"
#include "games/registry.h"
#include "links/catalogue_address.h"
#include "platform/application.h"
#include "platform/audio/audio_device.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser/browser_audio.h"
#include "platform/browser/browser_loop.h"
#endif
#include "platform/engine.h"
#include "platform/frame_demand.h"
#include "platform/frame_pacer.h"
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
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// Whether the machine has a graphics device that OpenGL could run on: a DRM node or NVIDIA's own.
// Without one, OpenGL is only ever emulated on the CPU.
bool GpuDevicePresent() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/nvidia0", ec)) return true;
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0 ||
            it->path().filename().string().rfind("card", 0) == 0)
            return true;
    return false;
}

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int sig) {
    gStopSignal = sig;
}

// SIGTERM (a logout, a kill) and SIGINT (Ctrl+C) end the run as a quit does, saving what a quit
// saves; a second one ends it at once.
void CatchStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sa.sa_flags = SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// One program per data folder. A second start near a display brings the first one's window to
// the front, or, when it cannot ask, says so in the child's language. Gives the exit code of a
// second start; nothing for the first.
std::optional<int> TakeDataFolder(const app::Options& opt) {
    using app::SingleInstance;
    const std::string folder = wx::Storage::persistentDataPath();
    std::string why;
    if (SingleInstance::Acquire(folder, why) != SingleInstance::Outcome::AlreadyRunning) {
        if (!why.empty()) wx::Debug::LogWarning("wheelix: " + why);
        return std::nullopt;
    }
    std::fprintf(stderr, "wheelix: %s\n", why.c_str());
    if (opt.headless || !DisplayAvailable()) return 3;
    if (SingleInstance::AskToRaise(folder)) {
        std::fprintf(stderr, "wheelix: the open window was asked to come to the front\n");
        return 0;
    }
    const std::string text = SingleInstance::AlreadyOpenText(SingleInstance::ChildLanguage());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Wheelix", text.c_str(), nullptr);
    return 3;
}

// Where the program's files are, found from its own place so that an installed or moved copy
// works: an installed program reads share/wheelix beside its bin/; one in a build folder reads
// the build's resources and the source tree at the same relative place as when it was built;
// the folders it was built in come last.
std::vector<std::string> ResourceRoots() {
#ifdef __EMSCRIPTEN__
    // Packed with the page, under the same names (cmake/browser.cmake).
    return {"/resources", "/assets", "/src"};
#endif
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> roots;
    fs::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    if (!base.empty()) {
        const fs::path installed = base / ".." / "share" / "wheelix";
        if (fs::exists(installed / ".wheelix-resources", ec))
            return {fs::weakly_canonical(installed, ec).string()};
        const fs::path source = base / WHEELIX_SOURCE_FROM_BUILD;
        if (fs::exists(base / "resources", ec) && fs::exists(source / "assets" / "style.json", ec))
            for (const fs::path& r : {base / "resources", source / "assets", source})
                roots.push_back(fs::weakly_canonical(r, ec).string());
    }
    for (const std::string& r :
         {std::string(WHEELIX_RESOURCES_DIR), std::string(WHEELIX_SOURCE_DIR) + "/assets",
          std::string(WHEELIX_SOURCE_DIR)})
        if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
    return roots;
}

int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Rasters of whole pictures are megabytes each. In pages of their own they go back to the
    // system when dropped, instead of staying in a heap that cannot shrink past the small
    // blocks allocated after them (glibc would otherwise raise this bound as they are freed).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // No failure of the file system or of a library may end the program without a word.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wheelix: %s\n", e.what());
        return 1;
    }
}

namespace {

int Run(int argc, char** argv) {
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

    Resources::SetRoots(ResourceRoots());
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
    Debug::LogDebug("Resources from " + Resources::roots().front());
    // No display and no --headless: play the built-in tour offscreen, on folders of its own, and
    // say where its screenshots went.
    app::DemoFolders demo;
    std::string demoDir;
    if (!opt.headless && !DisplayAvailable()) {
        opt.headless = true;
        if (opt.script.empty()) {
            if (!demo.Make(error)) {
                std::fprintf(stderr, "wheelix: %s\n", error.c_str());
                return 1;
            }
            demoDir = demo.screenshots();
            if (opt.dataDir.empty()) opt.dataDir = demo.data();
            if (opt.cacheDir.empty()) opt.cacheDir = demo.cache();
        }
    }
    if (!opt.dataDir.empty())
        Storage::SetPersistentDataPath(std::filesystem::absolute(opt.dataDir).string());
    if (!opt.cacheDir.empty())
        Storage::SetTemporaryCachePath(std::filesystem::absolute(opt.cacheDir).string());
    if (const auto second = TakeDataFolder(opt)) return *second;
    CatchStopSignals();
    if (!opt.lang.empty()) Application::SetSystemLocale(opt.lang);
    if (!opt.catalogue.empty()) CatalogueAddress::SetOverride(opt.catalogue);
    if (opt.seed) Random::InitState(*opt.seed);
    Children::requested = opt.child;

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

    // With no graphics device, an accelerated renderer would load OpenGL emulated on the CPU (a
    // 50 MB compiler and a tenth of a second of start-up) only to be turned down for the
    // software one: go straight to that, over the window system's own framebuffer. Settings
    // in the environment still win.
    if (!opt.headless && !GpuDevicePresent()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Where start-up time goes, for the debug log: everything here runs before the first frame.
    const double startOptions = Time::realtimeSinceStartup();
    Graphics graphics;
    GraphicsConfig gc;
    gc.headless = opt.headless;
    gc.width = opt.width;
    gc.height = opt.height;
    gc.fullscreen = opt.fullscreen;
    wx::WindowPlacementKeeper placement;
    wx::WindowPlacement planned;
    if (!opt.headless) planned = app::PlanWindow(opt, gc);
    if (!graphics.Init(gc)) {
        if (opt.headless) return 1;
        Debug::LogWarning("No window could be opened; running headless");
        gc.headless = opt.headless = true;
        if (!graphics.Init(gc)) return 1;
    }

    // The window's icon: the desktop shows it in the task bar and the window switcher.
    if (SDL_Window* w = graphics.window(); w && !opt.headless) {
        const std::string icon = Resources::Find("icon/wheelix.svg");
        SDL_RWops* rw = icon.empty() ? nullptr : SDL_RWFromFile(icon.c_str(), "rb");
        if (SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr) {
            SDL_SetWindowIcon(w, s);
            SDL_FreeSurface(s);
        }
        if (rw) SDL_RWclose(rw);
    }
    if (!opt.headless) {
        placement.Follow(graphics.window(), planned);
        Engine::AddEndOfFrame([&graphics](double) {
            if (app::SingleInstance::TakeRaiseRequest()) app::RaiseWindow(graphics.window());
        });
    }
    const double startWindow = Time::realtimeSinceStartup();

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
#ifdef __EMSCRIPTEN__
    // The page is silent until touched; its sounds wait for that rather than pass unheard. A
    // script never touches the page, and plays on the clock as headless.
    BrowserAudio::UnlockAtFirstTouch();
    Engine::AddEndOfFrame([scripted = !opt.script.empty()](double) {
        const bool heard = scripted || BrowserAudio::running();
        AudioDevice::Advance(heard ? Time::unscaledDeltaTime() : 0.0);
    });
#else
    Engine::AddEndOfFrame([](double) { AudioDevice::Advance(Time::unscaledDeltaTime()); });
#endif
    const double startSound = Time::realtimeSinceStartup();

    Engine::Init();
    Screen::SetNeverSleep(false);
    scenes::Boot(opt.scene);
    {
        auto ms = [](double s) { return std::to_string(static_cast<int>(s * 1000 + 0.5)); };
        const double now = Time::realtimeSinceStartup();
        Debug::LogDebug("Start-up: options and folders " + ms(startOptions) + " ms, window " +
                        ms(startWindow - startOptions) + " ms, sound " +
                        ms(startSound - startWindow) + " ms, first scene asked for in " +
                        ms(now - startSound) + " ms");
    }

    const double step = 1.0 / opt.fps;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto epoch = last;
    auto seconds = [&](Clock::time_point t) {
        return std::chrono::duration<double>(t - epoch).count();
    };
    // A window paces itself by what there is to do; a script plays every frame, as headless.
    const bool paced = !opt.headless && !script;
    FramePacer::Rates rates;
    rates.play = step;
    FramePacer pacer(rates);
    // How many frames a paced window ran: the debug log tells how often a window woke.
    long pacedFrames = 0;
    std::vector<int> scenesShown;
    // Checks every frame against a whole redraw (tests of the damage tracking).
    const bool checkDrawing = std::getenv("WHEELIX_CHECK_DRAWING") != nullptr;
    graphics.SetDamageCheck(checkDrawing);
    // Every frame drawn whole, as a comparison for the damage tracking.
    if (std::getenv("WHEELIX_FULL_REDRAW")) graphics.SetDamageTracking(false);
    // What a quit does after the last frame; the program's exit code.
    auto finish = [&] {
        Application::DeliverQuit();
        if (paced && Time::unscaledTime() > 0)
            Debug::LogDebug("Pacing: " + std::to_string(pacedFrames) + " frames in " +
                            std::to_string(static_cast<int>(Time::unscaledTime())) + " s, " +
                            std::to_string(pacedFrames / Time::unscaledTime()) + " a second");
        int code = script ? script->exitCode() : 0;
        {
            const Graphics::DrawCounts& d = graphics.drawCounts();
            std::string line = "Drawing: " + std::to_string(d.nothing) + " frames unchanged, " +
                               std::to_string(d.partial) + " in part, " + std::to_string(d.full) +
                               " whole; " + std::to_string(d.screens) + " screens drawn";
            if (checkDrawing) {
                Debug::Log(line);
            } else {
                Debug::LogDebug(line);
            }
        }
        if (checkDrawing) {
            const Graphics::DamageCheck& c = graphics.damageCheck();
            Debug::Log("Drawing check: " + std::to_string(c.compared) + " frames compared, " +
                       std::to_string(c.differing) + " differ, " + std::to_string(c.skipped) +
                       " drawn whole as they came");
            if (c.differing > 0) {
                Debug::LogError("Drawing check: frame " + std::to_string(c.firstDifferingFrame) +
                                " differs from its whole redraw at pixel " +
                                std::to_string(c.firstX) + "," + std::to_string(c.firstY));
                if (code == 0) code = 4;
            }
        }
        // A window played by a person keeps its size and place for the next start; one driven
        // by a script (tests, demos) leaves the device's settings as they were.
        if (!opt.headless && !script) placement.Save();
        script.reset();
        SceneManager::Reset();
        AudioDevice::Shutdown();
        graphics.Shutdown();
        demo.RemovePlayed();
        if (!demoDir.empty() && code == 0)
            std::printf(
                "No display found: played the demo headless on a temporary profile; screenshots "
                "are in %s\n",
                demoDir.c_str());
        SDL_Quit();
        return code;
    };
#ifdef __EMSCRIPTEN__
    // A script in the page plays on the simulated clock, as headless: the same frames as the
    // desktop's headless run, whatever the browser's frame times.
    const bool simulatedClock = opt.headless || script;
#else
    const bool simulatedClock = opt.headless;
#endif
    // One frame: input, the script, a step of the game and its drawing. False once the program
    // is to end.
    auto frame = [&](bool hadInput) {
        const double frameStart = seconds(Clock::now());
        Input::BeginFrame();
        if (!opt.headless) PumpSdlEvents(graphics);
        if (script) script->BeforeFrame(&graphics);
        if (Application::quitRequested()) return false;
        double dt = step;
        if (!simulatedClock) {
            auto now = Clock::now();
            // A paced frame may come seconds after the last one, and the clocks must see all of
            // that time (the pacer knows how long it meant to sleep).
            const double elapsed = std::chrono::duration<double>(now - last).count();
            dt = paced ? pacer.ClockStep(elapsed) : std::min(0.1, elapsed);
            last = now;
        }
        Engine::Step(dt);
        if (!paced || pacer.drawing()) Engine::Render(graphics);
        if (paced) {
            // A new screen counts as something happening: its entrance plays at the full rate.
            std::vector<int> scenesNow;
            for (Scene sc : SceneManager::LoadedScenes()) scenesNow.push_back(sc.handle());
            const bool activity = hadInput || scenesNow != scenesShown;
            scenesShown = std::move(scenesNow);
            // What the pieces asked for, from the game's real clock onto the loop's.
            const FrameDemand::Due asked = FrameDemand::Next();
            const double shift = seconds(last) - Time::unscaledTime();
            FramePacer::Due due;
            due.play = asked.play;
            due.motion = asked.motion + shift;
            due.moment = asked.moment + shift;
            pacer.FrameDone(frameStart, activity,
                            graphics.lastFrameDraw() != Graphics::FrameDraw::Nothing, due);
            ++pacedFrames;
        }
        if (Time::frameCount() == 1)
            Debug::LogDebug("First frame rendered " +
                            std::to_string(static_cast<int>(Time::realtimeSinceStartup() * 1000)) +
                            " ms after start");
        return !Application::quitRequested();
    };
#ifdef __EMSCRIPTEN__
    BrowserLoop::Run(
        &pacer, [&] { return seconds(Clock::now()); }, frame,
        [&] { Debug::Log("The program ended with exit code " + std::to_string(finish())); });
#endif
    while (!Application::quitRequested()) {
        if (gStopSignal) {
            Debug::Log("Stopped by signal " + std::to_string(gStopSignal));
            Application::Quit();
            break;
        }
        bool hadInput = false;
        if (paced) {
            const Uint32 flags = SDL_GetWindowFlags(graphics.window());
            if (pacer.SetShown(!(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))))
                graphics.RequestFullRedraw();
            // Not before the full rate allows; then until the frame is due or input comes.
            std::this_thread::sleep_until(epoch +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(pacer.EarliestAt())));
            double wait = pacer.NextFrameAt() - seconds(Clock::now());
            // SDL marks each pump with an event of its own, which is nobody's input.
            auto pending = [] {
                return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT,
                                      SDL_POLLSENTINEL - 1) > 0;
            };
            SDL_PumpEvents();
            hadInput = pending();
            const double due = seconds(Clock::now()) + wait;
            // Rounded up: a routine woken a millisecond early would wait a whole frame more.
            while (!hadInput && wait > 0) {
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e,
                                         std::max(1, static_cast<int>(std::ceil(wait * 1000)))) &&
                    e.type != SDL_POLLSENTINEL) {
                    SDL_PushEvent(&e);  // back for the frame to read
                    hadInput = true;
                }
                wait = due - seconds(Clock::now());
            }
        }
        if (!frame(hadInput)) break;
        if (!opt.headless && !paced) {
            // A script in a window plays every frame; vsync or this keeps it from spinning.
            double spent = std::chrono::duration<double>(Clock::now() - last).count();
            if (spent < step)
                std::this_thread::sleep_for(std::chrono::duration<double>(step - spent));
        }
    }

    return finish();
}

}  // namespace
