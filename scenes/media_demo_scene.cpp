// The runtime's media on one screen: UI fills, a grid inside a scroll view, a masked picture,
// the five characters moving, a star burst and the nine languages' names.
#include <string>

#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/camera.h"
#include "platform/effects/sprite_mask.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// White, so that the tint of each Image decides the colour: this one sprite serves the bars'
// backs, their fills and the language buttons.
const char* kRound = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect x="2" y="2" width="96" height="96" rx="22" fill="#ffffff"/></svg>)svg";

const char* kCheckers = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect width="200" height="200" fill="#ffd54a"/>
<g fill="#ff7a59"><rect width="50" height="50"/><rect x="100" width="50" height="50"/>
<rect x="50" y="50" width="50" height="50"/><rect x="150" y="50" width="50" height="50"/>
<rect y="100" width="50" height="50"/><rect x="100" y="100" width="50" height="50"/>
<rect x="50" y="150" width="50" height="50"/><rect x="150" y="150" width="50" height="50"/></g></svg>)svg";

const char* kDisc = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<circle cx="50" cy="50" r="48" fill="#ffffff"/></svg>)svg";

// Drawn on the same 200 by 200 field as the checkers, and both are shown 1.8 units wide, so star
// and picture line up exactly.
const char* kStarMask = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<path d="M100 8 L127 72 L196 76 L142 120 L160 188 L100 150 L40 188 L58 120 L4 76 L73 72 Z" fill="#000"/></svg>)svg";

// Bursts stars every second and a half.
class Bursts : public Component {
public:
    // May be null: Loop then leaves out that burst but keeps running, so a system assigned after
    // Start is picked up at the next turn, 1.5 seconds later at most.
    Ref<ParticleSystem> system;
    void Start() override { StartRoutine(Loop()); }
    // Emits before it waits, so the first burst comes at once instead of after 1.5 seconds.
    Routine Loop() {
        while (true) {
            if (ParticleSystem* ps = system.get()) ps->Emit(42);
            co_await Seconds{1.5f};
        }
    }
};

// Places a fixed-size box at an anchor of its parent. Build uses the top corners, {0, 1} and {1,
// 1}, from where a negative y moves down and, at the right corner, a negative x moves left.
GameObject* UiBox(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set(anchor, pos, size);
    return go;
}

// Puts the text in a child stretched over the parent, so that it sits on top of the parent's own
// Image and follows its size, which for the language buttons is set by the grid.
Text* Label(GameObject* parent, const std::string& text, float size, Color color) {
    GameObject* go = GameObject::Create("Label", parent);
    go->AddComponent<RectTransform>()->Stretch();
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    return t;
}

// The groups built here don't depend on each other, except that the round sprite made for the bars
// is used again by the language buttons.
void Build(Scene) {
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#dff3ff");

    // The five characters, each in a different animation.
    const char* names[5] = {"brann", "sola", "pim", "tobo", "marro"};
    // Paired with names by index, so sola waves and tobo talks. The figures stand 2.6 apart, from
    // x = -5.2 to 5.2, with the third at 0.
    const char* anims[5] = {"idle", "wave", "action", "talk", "ok"};
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create(std::string("Figure_") + names[i]);
        go->transform().localPosition = {-5.2f + 2.6f * i, -2.2f};
        go->transform().localScale = {0.75f, 0.75f};
        auto* sa = go->AddComponent<SkeletonAnimation>();
        sa->skeletonData = SkeletonData::Figure(names[i]);
        sa->startingAnimation = anims[i];
    }

    // A picture shown only through a star-shaped mask.
    GameObject* masked = GameObject::Create("MaskedPicture");
    masked->transform().localPosition = {-1.0f, 1.6f};
    auto* pic = masked->AddComponent<SpriteRenderer>();
    pic->sprite = Sprite::FromSvg("checkers", kCheckers);
    pic->size = {1.8f, 1.8f};
    pic->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* mask = masked->AddComponent<SpriteMask>();
    mask->sprite = Sprite::FromSvg("star-mask", kStarMask);
    mask->size = {1.8f, 1.8f};

    GameObject* stars = GameObject::Create("Stars");
    stars->transform().localPosition = {1.6f, 1.4f};
    auto* ps = stars->AddComponent<ParticleSystem>();
    ps->sortingOrder = 20;
    stars->AddComponent<Bursts>()->system = ps;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();

    // Fill amounts: horizontal bars and radial dials at 0.25, 0.5, 0.75 and 1.
    auto round = Sprite::FromSvg("round", kRound);
    for (int i = 0; i < 4; ++i) {
        // The bar and the dial with the same i share this amount: i = 0 gives 0.25 and i = 3 gives
        // 1.
        float amount = 0.25f * (i + 1);
        GameObject* bar = UiBox(canvas, ("Bar" + std::to_string(i)).c_str(), {0, 1},
                                {170, -50.0f - 46 * i}, {260, 34});
        auto* back = bar->AddComponent<Image>();
        back->sprite = round;
        back->color = Color::Hex("#bcd7e8");
        GameObject* fill = GameObject::Create("Fill", bar);
        fill->AddComponent<RectTransform>()->Stretch();
        auto* f = fill->AddComponent<Image>();
        f->sprite = round;
        f->color = Color::Hex("#58b35a");
        // Filled is what makes fillAmount count. No fill method is set, so the bar relies on
        // Image's default, while the dial below asks for Radial360.
        f->type = Image::Type::Filled;
        f->fillAmount = amount;

        GameObject* dial = UiBox(canvas, ("Dial" + std::to_string(i)).c_str(), {0, 1},
                                 {340.0f + 70 * i, -80}, {60, 60});
        auto* d = dial->AddComponent<Image>();
        d->sprite = Sprite::FromSvg("disc", kDisc);
        d->color = Color::Hex("#f2b51b");
        d->type = Image::Type::Filled;
        d->fillMethod = Image::FillMethod::Radial360;
        d->fillOrigin = 2;
        d->fillAmount = amount;
    }

    // The nine languages' names, a grid of buttons inside a scroll view.
    const char* languages[9] = {"ESPAÑOL", "ENGLISH", "DEUTSCH",  "FRANÇAIS", "PORTUGUÊS",
                                "LATINO",  "Pусский", "ITALIANO", "한국어"};
    GameObject* view = UiBox(canvas, "LanguageScroll", {1, 1}, {-250, -190}, {440, 330});
    view->AddComponent<Image>()->color = Color{1, 1, 1, 0.55f};
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    // Nine buttons in two columns need five rows, and a row takes 58 + 6 = 64, giving 320. The
    // number is fixed, so more languages or another cell height need a new one here. Anchored and
    // pivoted at the top, the content keeps its upper edge and extends downward.
    crt->sizeDelta = {0, 5 * 64.0f};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {205, 58};
    grid->spacing = {10, 6};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    scroll->content = crt;
    const char* colors[5] = {"#e8553f", "#f2b51b", "#4a9be8", "#58b35a", "#9a63d6"};
    for (int i = 0; i < 9; ++i) {
        GameObject* b = GameObject::Create(std::string("Lang_") + std::to_string(i), content);
        b->AddComponent<RectTransform>();
        auto* img = b->AddComponent<Image>();
        img->sprite = round;
        // Nine buttons share five colours: the sixth, i = 5, starts again with the first.
        img->color = Color::Hex(colors[i % 5]);
        b->AddComponent<Button>();
        Label(b, languages[i], 28, Color::White());
    }
}

}  // namespace

namespace scenes {

void RegisterMediaDemo() {
    SceneManager::Register("MediaDemo", Build);
}

}  // namespace scenes
