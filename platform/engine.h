#pragma once
// One frame of the runtime, in this order:
//   input (fed before Step) -> finished downloads -> physics and triggers -> UI layout ->
//   pointer events (UI first, then world colliders) -> Start -> Update -> routines ->
//   LateUpdate -> scene loads and their notifications -> deferred destroys; then Render.
#include <functional>
#include <vector>

namespace wx {

class Graphics;
class Camera;
class Renderer;
struct Affine;

class Engine {
public:
    // Registers the built-in hit tests; safe to call again.
    static void Init();
    static void Step(double realDelta);
    static void Render(Graphics& g);

    // Draws every world renderer through the main camera (passes that wrap the world use it).
    static void DrawWorld(Graphics& g);
    // The same through any camera, onto the current target, honouring its culling mask.
    static void DrawWorld(Graphics& g, const Camera& cam, const Affine& worldToTarget);
    // Every world renderer that draws, in the order it draws (last is on top).
    static void WorldRenderers(std::vector<Renderer*>& out);

    // Systems that slot into the frame. Physics steps get the frame's game seconds.
    using Hook = std::function<void(double gameDelta)>;
    static int AddPhysicsStep(Hook fn);
    // Runs after the deferred destroys (audio follows the clock here).
    static int AddEndOfFrame(Hook fn);
    // Replaces how the world is drawn (null: DrawWorld). The pixelation effect wraps it.
    static void SetWorldPass(std::function<void(Graphics&)> pass);
    // Drawn after the UI, above everything.
    static int AddOverlayPass(std::function<void(Graphics&)> pass);
    static void RemoveHook(int id);

    // Time spent in the last Step and Render, in seconds of CPU (benchmarks, --log-level debug).
    static double lastStepSeconds();
    static double lastRenderSeconds();

    // Drops every scene, object and pending operation (tests).
    static void ResetForTests();
};

}  // namespace wx
