/*
 * Runs the game one frame at a time in two calls: Step advances the clock and the game's state,
 * and Render draws what came of it. Both work on a single state object that holds the registered
 * hooks and passes, the scenes last drawn and a renderer list reused between draws. World drawing
 * gathers the renderers of the loaded scenes, sorts them and draws them through a camera, unless a
 * world pass has taken that job over.
 */
#include "platform/engine.h"

#include <algorithm>
#include <chrono>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/effects/render_texture.h"
#include "platform/event_system.h"
#include "platform/http/web_client.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"
#include "platform/ui/ui_layer.h"
#include "platform/world.h"

namespace wx {

namespace {

struct HookEntry {
    int id;
    Engine::Hook fn;
};
struct PassEntry {
    int id;
    std::function<void(Graphics&)> fn;
};

struct EngineState {
    std::vector<HookEntry> physics, endOfFrame;
    std::vector<PassEntry> overlays;
    std::function<void(Graphics&)> worldPass;
    int nextId = 1;
    double stepSeconds = 0, renderSeconds = 0;
    // Refilled by each DrawWorld, which walks it while drawing; a renderer's Draw must therefore
    // not call DrawWorld itself.
    std::vector<Renderer*> scratch;
    std::vector<int> drawnScenes;  // the scenes the last frame drew
};

// Built on the first call, so a hook can be registered from another file's static initialiser
// whatever order those run in.
EngineState& En() {
    static EngineState s;
    return s;
}

using Clock = std::chrono::steady_clock;

// An inactive object hides its whole subtree. Parents are listed before their children, and that
// order later settles ties in sorting.
void CollectRenderers(GameObject* go, std::vector<Renderer*>& out) {
    if (!go->activeSelf()) return;
    for (auto& c : go->components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->enabled()) out.push_back(r);
    for (auto& ch : go->transform().children()) CollectRenderers(ch.get(), out);
}

}  // namespace

void Engine::Init() {
    UILayer::Install();
    Collider2D::InstallRaycaster();
}

void Engine::Step(double realDelta) {
    // A steady clock measures elapsed time, so any waiting inside the frame counts too.
    auto t0 = Clock::now();
    Time::Advance(realDelta);
    // Downloads arrive like input: whatever finished is seen by the whole frame.
    WebClient::Poll();
    EngineState& s = En();
    for (size_t i = 0; i < s.physics.size(); ++i) s.physics[i].fn(Time::deltaTime());
    UILayer::Layout();
    EventSystem::Process();
    World::RunStart();
    World::RunUpdate();
    World::RunRoutines();
    World::RunLateUpdate();
    SceneManager::Update();
    World::ProcessDestroys();
    for (size_t i = 0; i < s.endOfFrame.size(); ++i) s.endOfFrame[i].fn(Time::deltaTime());
    s.stepSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
}

void Engine::DrawWorld(Graphics& g) {
    Camera* cam = Camera::main();
    if (!cam) return;
    DrawWorld(g, *cam, cam->worldToScreen());
}

void Engine::WorldRenderers(std::vector<Renderer*>& list) {
    list.clear();
    for (Scene sc : SceneManager::LoadedScenes())
        for (GameObject* r : sc.GetRootGameObjects()) CollectRenderers(r, list);
    // The sort must be stable: renderers with equal layer and order keep their hierarchy order, so
    // a child lands on top of its parent. Layer decides first: layer 1 with order 0 is drawn after
    // layer 0 with order 5.
    std::stable_sort(list.begin(), list.end(), [](Renderer* a, Renderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
}

void Engine::DrawWorld(Graphics& g, const Camera& cam, const Affine& worldToTarget) {
    EngineState& s = En();
    auto& list = s.scratch;
    WorldRenderers(list);
    // A full mask skips the filter. Otherwise bit n stands for layer n: mask 8 keeps layer 3 (1 <<
    // 3 = 8) and drops layer 4 (16 & 8 = 0). The & 31 keeps the shift within an int's width.
    if (cam.cullingMask != ~0)
        std::erase_if(list, [&](Renderer* r) {
            return (cam.cullingMask & (1 << (r->gameObject()->layer & 31))) == 0;
        });
    RenderContext ctx{g, &cam, worldToTarget};
    for (Renderer* r : list) r->Draw(ctx);
}

void Engine::Render(Graphics& g) {
    auto t0 = Clock::now();
    EngineState& s = En();
    // Layout again: the frame's scene loads may have brought new UI.
    UILayer::Layout();
    // A scene that came or went changes most of the picture: one whole pass is cheapest.
    std::vector<int> scenes;
    for (Scene sc : SceneManager::LoadedScenes()) scenes.push_back(sc.handle());
    // Handles are compared in order, so a mere reordering counts as a change, as does the first
    // frame with a scene loaded.
    const bool newScreen = scenes != s.drawnScenes;
    if (newScreen) {
        g.RequestFullRedraw();
        g.ReleaseUndrawnAfterFrame();
    }
    s.drawnScenes = std::move(scenes);
    if (newScreen && !s.worldPass) {
        // Its pictures are all new: found by drawing it once for nothing, made side by side.
        g.BeginLookAhead();
        DrawWorld(g);
        UILayer::Render(g);
        g.EndLookAhead();
    }
    Camera* cam = Camera::main();
    // Without a main camera the screen is cleared to black and DrawWorld returns early, but the UI
    // is still drawn.
    g.BeginFrame(cam ? cam->backgroundColor : Color::Black());
    RenderTexture::RenderCameras(g);
    if (s.worldPass) {
        s.worldPass(g);
    } else {
        DrawWorld(g);
    }
    UILayer::Render(g);
    for (size_t i = 0; i < s.overlays.size(); ++i) s.overlays[i].fn(g);
    g.Present();
    g.TrimCaches();
    s.renderSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
}

int Engine::AddPhysicsStep(Hook fn) {
    int id = En().nextId++;
    En().physics.push_back({id, std::move(fn)});
    return id;
}

int Engine::AddEndOfFrame(Hook fn) {
    int id = En().nextId++;
    En().endOfFrame.push_back({id, std::move(fn)});
    return id;
}

void Engine::SetWorldPass(std::function<void(Graphics&)> pass) {
    En().worldPass = std::move(pass);
}

int Engine::AddOverlayPass(std::function<void(Graphics&)> pass) {
    int id = En().nextId++;
    En().overlays.push_back({id, std::move(pass)});
    return id;
}

// One counter numbers all three lists, so an id matches at most one entry and an unknown id does
// nothing. The world pass has no id; setting a null one removes it.
void Engine::RemoveHook(int id) {
    EngineState& s = En();
    std::erase_if(s.physics, [id](auto& h) { return h.id == id; });
    std::erase_if(s.endOfFrame, [id](auto& h) { return h.id == id; });
    std::erase_if(s.overlays, [id](auto& h) { return h.id == id; });
}

double Engine::lastStepSeconds() {
    return En().stepSeconds;
}
double Engine::lastRenderSeconds() {
    return En().renderSeconds;
}

// Hooks, passes and the id counter stay as they are, so a test that adds a hook has to remove it.
void Engine::ResetForTests() {
    SceneManager::Reset();
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    Input::Reset();
    EventSystem::Reset();
    WebClient::AbortAll();
    Time::Reset();
    Init();
}

}  // namespace wx
