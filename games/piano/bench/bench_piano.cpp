// The piano's busiest frames, offscreen at the reference size: a fast song with many notes
// falling in every lane, each pressed in its zone (stars, confetti, the bar filling), logic
// alone and with software drawing; and the time from a key going down to its note being in the
// mixed sound (the loopback device mixes each frame's samples at its end).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "games/piano/controller.h"
#include "games/piano/key.h"
#include "games/piano/note.h"
#include "games/piano/note_zone.h"
#include "platform/audio/audio_device.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

namespace games {
void RegisterPiano();
}

using namespace wx;

namespace {

std::string DenseBook() {
    // 400 notes a quarter beat apart, stepping across all eight keys.
    std::string notes, rithm;
    for (int i = 0; i < 400; ++i) {
        notes += (i ? "," : "") + std::to_string(1 + (i * 3) % 8);
        rithm += (i ? "," : "") + std::string("0.25");
    }
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "wheelix-bench-piano";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "dense.json") << R"({"songs": [{"name": "Dense", "notes": [)" << notes
                                      << "], \"rithm\": [" << rithm << "]}]}";
    return dir.string();
}

void Init() {
    Debug::SetStderr(false);
    std::string dir = DenseBook();
    Resources::SetRoots({WHEELIX_RESOURCES_DIR, std::string(WHEELIX_SOURCE_DIR) + "/assets",
                         WHEELIX_SOURCE_DIR, dir});
    Screen::SetSize(1334, 750);
    SceneManager::ClearRegistry();
    games::RegisterPiano();
}

Piano::Controller* LoadDense() {
    Engine::ResetForTests();
    Random::InitState(3);
    SceneManager::LoadSceneNow("Piano");
    auto* c = FindObject("Piano")->GetComponent<Piano::Controller>();
    c->songBook = "dense.json";
    Engine::Step(1.0 / 60);
    Engine::Step(1.0 / 60);
    c->PlayButtonCallback();
    return c;
}

// Presses the oldest note's key once it is in its zone, as a perfect player would.
void PlayWell(Piano::Controller* c) {
    for (auto& r : c->activeNotes) {
        Piano::Note* n = r.get();
        if (!n) continue;
        float d = n->transform().position().y - c->noteZones[n->id]->transform().position().y;
        if (d < 0.05f) c->keys[n->id]->KeyDown();
        break;
    }
}

void Frame(Graphics* g) {
    bench::PlayFrame(g);
}

void Run(benchmark::State& state, Graphics* g) {
    Piano::Controller* c = LoadDense();
    for (int i = 0; i < 240; ++i) {  // the lanes fill
        PlayWell(c);
        Frame(g);
    }
    size_t most = 0;
    for (auto _ : state) {
        if (c->gameFinished || c->activeNotes.empty()) {
            state.PauseTiming();
            c = LoadDense();
            for (int i = 0; i < 240; ++i) {
                PlayWell(c);
                Frame(g);
            }
            state.ResumeTiming();
        }
        PlayWell(c);
        Frame(g);
        most = std::max(most, c->activeNotes.size());
    }
    state.counters["notes"] = static_cast<double>(most);
    Engine::ResetForTests();
}

WHEELIX_BENCHMARK_LOGIC_AND_DRAWN(PianoManyNotes, Init, Run);

// A key goes down (the pointer event of a frame), the frame runs, and the frame's samples are
// mixed: the note is in them. Timed from the event to the end of the mix.
void BM_PianoKeyPressToMixedSound(benchmark::State& state) {
    Init();
    Engine::ResetForTests();
    if (AudioDevice::Init(AudioMode::Loopback) != AudioMode::Loopback) {
        state.SkipWithError("no loopback audio device");
        return;
    }
    GameObject* model = ManagerSoundSource::CreateTemplate();
    ManagerSound::Init(model, 1, 1, 1, 1);
    SceneManager::LoadSceneNow("PianoFree");
    auto* c = FindObject("Piano")->GetComponent<Piano::Controller>();
    for (int i = 0; i < 10; ++i) {
        Engine::Step(1.0 / 60);
        AudioDevice::Advance(1.0 / 60);
    }
    int key = 0;
    size_t voices = 0;
    for (auto _ : state) {
        Vec2 p = Camera::main()->WorldToScreenPoint(c->keys[key]->transform().position());
        Input::OnPointer(PointerAction::Down, p);
        Engine::Step(1.0 / 60);
        AudioDevice::Advance(1.0 / 60);
        voices = std::max(voices, AudioDevice::activeVoices());
        state.PauseTiming();
        Input::BeginFrame();
        Input::OnPointer(PointerAction::Up, p);
        Engine::Step(1.0 / 60);
        AudioDevice::Advance(1.0 / 60);
        Input::BeginFrame();
        key = (key + 1) % 8;
        state.ResumeTiming();
    }
    state.counters["voices"] = static_cast<double>(voices);
    Engine::ResetForTests();
    ManagerSound::Source = nullptr;
    AudioDevice::Shutdown();
}
BENCHMARK(BM_PianoKeyPressToMixedSound)->Unit(benchmark::kMicrosecond);

}  // namespace
