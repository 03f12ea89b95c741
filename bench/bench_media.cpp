// The media layer at once: a full UI canvas (a scroll view of 40 labelled buttons), 200
// physics bodies piling in a box and 500 live particles. Logic and physics are measured apart
// from the software drawing, which a window's GPU renderer does instead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "platform/anim/particle_system.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

using namespace wx;

namespace {

// Rasterised from text, so the benchmark needs no image file. The one sprite made from it is
// shared by the 40 buttons.
const char* kTile = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
<rect x="4" y="4" width="112" height="112" rx="24" fill="#ffa94d" stroke="#2b2b2b" stroke-width="4"/></svg>)svg";

// A collider without a Rigidbody2D, unlike the falling bodies: it bounds the pile and is not
// itself given a body.
void Wall(Vec2 at, Vec2 size) {
    GameObject* go = GameObject::Create("Wall");
    go->transform().localPosition = at;
    go->AddComponent<BoxCollider2D>()->size = size;
}

// Fills the engine with the whole scene: camera, box, bodies, particles, then the UI from the
// canvas inwards. Each parent is created before its children, because Create takes the parent as
// an argument.
void Build() {
    GameObject::Create("Camera")->AddComponent<Camera>();
    Wall({0, -3.6f}, {12, 0.2f});
    Wall({-6, 0}, {0.2f, 8});
    Wall({6, 0}, {0.2f, 8});
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Body" + std::to_string(i));
        // Ten rows of 20, using whole division for the row: body 45 is in column 5 of row 2, at x
        // -2.5 and y -1. Centres are 0.5 apart and the radius is 0.2, so the bodies start without
        // touching, between the side walls at -6 and 6.
        go->transform().localPosition = {-5.0f + (i % 20) * 0.5f, -2.0f + (i / 20) * 0.5f};
        go->AddComponent<CircleCollider2D>()->radius = 0.2f;
        go->AddComponent<Rigidbody2D>();
    }
    GameObject* stars = GameObject::Create("Stars");
    auto* ps = stars->AddComponent<ParticleSystem>();
    ps->startLifetime = ParticleRange(100.0f);
    ps->startSpeed = ParticleRange(0.1f, 0.5f);
    // Set before Emit, so the limit already allows the full 500.
    ps->maxParticles = 500;
    ps->Emit(500);

    SpritePtr tile = Sprite::FromSvg("tile", kTile);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("View", canvas);
    view->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {1100, 560});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    // Taller than the view's 560, so there is something to scroll, and anchored at the top.
    crt->Set({0.5f, 1}, {0, 0}, {1100, 1000}, {0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five cells of 200 with four gaps of 20 take 1080, which fits the content's width of 1100.
    grid->constraintCount = 5;
    scroll->content = crt;
    for (int i = 0; i < 40; ++i) {
        GameObject* b = GameObject::Create("Button" + std::to_string(i), content);
        b->AddComponent<RectTransform>();
        b->AddComponent<Image>()->sprite = tile;
        b->AddComponent<Button>();
        GameObject* label = GameObject::Create("Label", b);
        label->AddComponent<RectTransform>()->Stretch();
        label->AddComponent<Text>()->text = "Game " + std::to_string(i);
    }
}

// Runs the same scene with the argument 0 for the step alone and 1 for step and drawing. The
// engine's own timings are summed apart, so the two shares can be read even when both are in the
// total.
void BM_MediaFrame(benchmark::State& state) {
    Debug::SetStderr(false);
    Graphics g;
    // Tried before the scene is built, so an early return leaves nothing behind in the engine.
    if (!bench::InitHeadless(g)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Engine::ResetForTests();
    Screen::SetSize(1334, 750);
    Build();
    // Three untimed frames take the first-use work, such as starting components and drawing things
    // for the first time, out of the result.
    for (int i = 0; i < 3; ++i) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    double logic = 0, render = 0;
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        // The engine reports only its last step, so this has to be read on each turn before the
        // next one.
        logic += Engine::lastStepSeconds();
        if (state.range(0)) {
            Engine::Render(g);
            render += Engine::lastRenderSeconds();
        }
    }
    double n = static_cast<double>(state.iterations());
    // Seconds in total become milliseconds a frame: 0.5 s over 100 iterations is 5 ms. Without
    // drawing, render_ms stays 0.
    state.counters["logic_physics_ms"] = logic / n * 1e3;
    state.counters["render_ms"] = render / n * 1e3;
    Engine::ResetForTests();
}
BENCHMARK(BM_MediaFrame)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond);

}  // namespace
