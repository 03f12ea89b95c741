// One frame of a full UI screen, laid out and drawn offscreen: a scroll view holding a grid of
// 40 image buttons with labels, and a progress bar masked by its rounded frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/soft_triangle.h"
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

const char* kTile = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
<rect x="4" y="4" width="112" height="112" rx="24" fill="#ffa94d" stroke="#2b2b2b" stroke-width="4"/>
<circle cx="60" cy="50" r="26" fill="#fff"/></svg>)svg";

const char* kPill = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="60">
<rect width="400" height="60" rx="30" fill="#fff"/></svg>)svg";

// Every rect made here gets the same {0.5, 0.5} first argument, so `pos` is an offset from the
// parent's middle; only the scroll content, which hangs from the top, is set up by hand.
GameObject* Rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, pos, size);
    return go;
}

void BuildScreen() {
    // One sprite serves all 40 buttons, so the tile's SVG is handed over once and not per button.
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
    // Pinned to the view's top edge, so the content grows downwards. The height of 100 is only a
    // start: the fitter below replaces it with the grid's preferred height.
    crt->Set({0.5f, 1}, {0, 0}, {1100, 100}, {0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns need 5 * 200 + 4 * 20 = 1080 of the 1100 width. The 40 buttons then make 8
    // rows, 8 * 200 + 7 * 20 = 1740 high in a view of 560, so much of the grid lies outside the
    // clip.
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
        // Every third label, 14 of the 40, carries bold tags, so the frame has both plain and
        // tagged text to lay out.
        t->text = i % 3 == 0 ? "<b>Game</b> " + std::to_string(i) : "Game " + std::to_string(i);
        t->fontSize = 32;
        t->color = Color(0.17f, 0.17f, 0.17f);
    }
    GameObject* bar = Rect("Bar", canvas, {0, 320}, {400, 60});
    auto* frame = bar->AddComponent<Image>();
    frame->sprite = Sprite::FromSvg("pill", kPill);
    // The pill lends only its shape: it cuts the fill's corners round without being drawn itself.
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
    // The scene goes while `g` still exists, since `g` is destroyed only on return.
    Engine::ResetForTests();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// A figure's head turned a little, as mid-breath: a round picture with a soft edge and clear
// corners drawn onto the screen as its two triangles, white (arg 0) or shaded as a figure at the
// back of the carousel (arg 1). Counts the pixels of the quad's box.
void BM_TurnedPicture(benchmark::State& state) {
    constexpr int kSide = 150, kW = 1334, kH = 750;
    std::vector<uint32_t> tex(kSide * kSide), screen(static_cast<size_t>(kW) * kH, 0xFF6CC4F0u);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f);
            // Opaque up to 73 - 1 = 72 pixels from the centre, clear from 73 on, with a ramp
            // between: d = 72.5 gives 0.5, stored as 127. The corners, about 106 away, are fully
            // clear.
            const float a = std::clamp(kSide / 2.0f - 2 - d, 0.0f, 1.0f);
            const uint32_t rgb = d < kSide / 5.0f ? 0xFFFFFFu : 0xF06543u;
            // Alpha goes in the top byte, and the colour is stored unscaled by it, even where the
            // pixel is clear.
            tex[static_cast<size_t>(y) * kSide + x] = static_cast<uint32_t>(a * 255) << 24 | rgb;
        }
    SoftPicture src{tex.data(), kSide, kSide, kSide, true};
    SoftPicture dst{screen.data(), kW, kW, kH, true};
    const SDL_Color color =
        state.range(0) ? SDL_Color{199, 199, 199, 255} : SDL_Color{255, 255, 255, 255};
    // Corners as SDL's fixed point takes them: whole pixels times two.
    const float turn = 2.5f * kDeg2Rad, c = std::cos(turn), s = std::sin(turn);
    SDL_Point d[4];
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        const float x = corner[k][0] * kSide / 2, y = corner[k][1] * kSide / 2;
        // The cast drops the fraction before the doubling, so each coordinate is even, a whole
        // pixel. Corner 0 (x = y = -75) lands at 528.3, 321.8 and is stored as 1056, 642.
        d[k] = {static_cast<int>(600 + c * x - s * y) * 2,
                static_cast<int>(400 + s * x + c * y) * 2};
    }
    // Same corner order as `corner`, so t[k] belongs to d[k]. These are texel positions, not
    // doubled, and the last one is 149.
    const SDL_Point t[4] = {{0, 0}, {kSide - 1, 0}, {kSide - 1, kSide - 1}, {0, kSide - 1}};
    const SDL_Rect clip{0, 0, kW, kH};
    for (auto _ : state) {
        // The two triangles share the diagonal from corner 0 to corner 2. The screen is not
        // repainted between iterations, so each pass blends over the one before.
        BlendTexturedTriangle(src, t[0], t[1], t[2], dst, clip, d[0], d[1], d[2], color);
        BlendTexturedTriangle(src, t[0], t[2], t[3], dst, clip, d[0], d[2], d[3], color);
        benchmark::DoNotOptimize(screen.data());
    }
    // Each iteration counts 150 * 150 = 22,500 pixels, clear corners included, reported per
    // second.
    state.counters["px"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSide * kSide, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnedPicture)->Arg(0)->Arg(1)->ArgName("shaded")->Unit(benchmark::kMicrosecond);

}  // namespace
