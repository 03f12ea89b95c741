// One frame of a full UI screen, laid out and drawn offscreen: a scroll view holding a grid of
// 40 image buttons with labels, and a progress bar masked by its rounded frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

using namespace wx;

namespace {

// Builds one screen from two SVG pictures and times its step and drawing together. BuildScreen
// hangs two separate branches under a canvas: a clipped scroll view whose content is sized by its
// grid of buttons, and a bar whose fill is cut to the pill's shape. The tree is built once and
// nothing in it is changed by the benchmark, so the timed frames show a screen at rest.
const char* kTile = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
<rect x="4" y="4" width="112" height="112" rx="24" fill="#ffa94d" stroke="#2b2b2b" stroke-width="4"/>
<circle cx="60" cy="50" r="26" fill="#fff"/></svg>)svg";

// The corner radius is half the height, which gives round ends; the size matches the bar's
// rectangle.
const char* kPill = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="60">
<rect width="400" height="60" rx="30" fill="#fff"/></svg>)svg";

// Anchors the new object to its parent's centre, so pos is an offset from there. The RectTransform
// is already in place when the caller adds graphics or layout.
GameObject* Rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, pos, size);
    return go;
}

void BuildScreen() {
    // One sprite shared by all 40 buttons, so the picture is made once.
    SpritePtr tile = Sprite::FromSvg("tile", kTile);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = Rect("View", canvas, {0, -40}, {1100, 560});
    view->AddComponent<Image>()->color = Color(0.9f, 0.95f, 1);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    // Anchor and pivot are both at the top centre, so the content hangs from the view's top edge
    // and grows downwards. The height of 100 is only a start, since the fitter below sets it.
    crt->Set({0.5f, 1}, {0, 0}, {1100, 100}, {0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five cells of 200 with four gaps of 20 take 1080 of the 1100 width. The 40 buttons make 8
    // rows, 1740 high, so most of them lie outside the 560 high view.
    grid->constraintCount = 5;
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = crt;
    for (int i = 0; i < 40; ++i) {
        GameObject* b = Rect("Button" + std::to_string(i), content, {0, 0}, {200, 200});
        b->AddComponent<Image>()->sprite = tile;
        b->AddComponent<Button>();
        GameObject* label = Rect("Label", b, {0, -60}, {180, 50});
        auto* t = label->AddComponent<Text>();
        // Every third label carries bold tags, so both rich and plain text are laid out.
        t->text = i % 3 == 0 ? "<b>Game</b> " + std::to_string(i) : "Game " + std::to_string(i);
        t->fontSize = 32;
        t->color = Color(0.17f, 0.17f, 0.17f);
    }
    GameObject* bar = Rect("Bar", canvas, {0, 320}, {400, 60});
    auto* frame = bar->AddComponent<Image>();
    frame->sprite = Sprite::FromSvg("pill", kPill);
    // The pill gives the mask its shape but is not itself drawn.
    bar->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* fill = Rect("Fill", bar, {0, 0}, {400, 60});
    auto* f = fill->AddComponent<Image>();
    f->color = Color(0.3f, 0.8f, 0.4f);
    f->type = Image::Type::Filled;
    f->fillAmount = 0.6f;
}

void BM_UiFrame(benchmark::State& state) {
    Graphics g;
    if (!bench::InitHeadless(g)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Engine::ResetForTests();
    // Set before the screen is built, so the layout is worked out for this size.
    Screen::SetSize(1334, 750);
    BuildScreen();
    for (int i = 0; i < 3; ++i) {  // rasters and layouts settle
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        Engine::Render(g);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
