// The rewards and helpers on one screen: star bursts from the wallet, coins flying into stars,
// both progress bars at several amounts (and one of each filling over and over), and the
// tutorial hand tapping and dragging.
#include <string>

#include "core/coin_animation.h"
#include "core/hand.h"
#include "core/wallet.h"
#include "menus/progress_bar.h"
#include "menus/progress_bar_ui.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/particle_system.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// Same proportions as the 14 by 1.6 units it is shown at, so the rounded corners keep their shape.
// The top 20 rows are empty, which puts the visible grass 0.2 units below the sprite's upper edge.
const char* kGround = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="160">
<rect x="0" y="20" width="1400" height="140" rx="40" fill="#7cc96f"/>
<rect x="0" y="20" width="1400" height="26" rx="13" fill="#a5dc8f"/></svg>)svg";

// White, so that the image's colour alone decides the tint and the transparency.
const char* kPanel = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="4" y="4" width="192" height="192" rx="32" fill="#ffffff"/></svg>)svg";

// What the screen does over time: bursts, coins and the bars that keep filling.
class WalletShow : public Component {
public:
    // Filled in by Build. The routines test each reference before use, so a bar that is missing or
    // destroyed is skipped and the others carry on.
    Ref<ProgressBar> worldBar;
    Ref<ProgressBarUI> uiBar;
    Ref<ProgressBar> stillBars[3];
    Ref<ProgressBarUI> stillUiBars[3];
    SpritePtr coin;

    // Four independent routines, so the pauses of one never delay another.
    void Start() override {
        StartRoutine(StillAmounts());
        StartRoutine(Bursts());
        StartRoutine(Coins());
        StartRoutine(Fills());
    }

private:
    // After the bars' own start, which empties them.
    Routine StillAmounts() {
        co_await NextFrame{};
        const float amounts[3] = {0.25f, 0.6f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            if (stillBars[i]) stillBars[i]->SetAmount(amounts[i]);
            if (stillUiBars[i]) stillUiBars[i]->SetAmount(amounts[i]);
        }
    }
    Routine Bursts() {
        // One round lasts 3 s: the large burst comes at 0.3 s, the small one at 1.9 s, the next
        // large one at 3.3 s. The wallet is looked up afresh for each burst, so without one the
        // round goes on and shows nothing.
        co_await Seconds{0.3f};
        while (true) {
            if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42, {3.6f, -1.4f}, true);
            co_await Seconds{1.6f};
            if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(10, {0.6f, -2.4f}, false);
            co_await Seconds{1.4f};
        }
    }
    Routine Coins() {
        while (true) {
            Launch();
            // Longer than the 1.2 s flight set in Launch, so one coin has landed before the next
            // sets off.
            co_await Seconds{2.0f};
        }
    }
    // Builds in a function of its own: a scope held across the routine's wait would keep
    // everything made meanwhile from waking up.
    void Launch() {
        // Holds back the new components until Launch returns, so CoinAnimation wakes with its
        // points, duration and particle system already set.
        BuildScope scope;
        GameObject* go = GameObject::Create("Coin");
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = coin;
        r->size = {0.7f, 0.7f};
        r->sortingOrder = 300;
        auto* c = go->AddComponent<CoinAnimation>();
        c->start = {-5.8f, -3.0f, 0};
        c->mid = {-3.4f, -0.7f, 0};
        c->end = {-1.2f, -2.6f, 0};
        c->duration = 1.2f;
        // The coin borrows the wallet's particle system for its stars; with no wallet the field
        // keeps its default.
        if (Wallet* w = Wallet::instance.get()) c->ps = w->starsPS();
        // Matches the flight's start point, so the coin is not seen elsewhere before its animation
        // first moves it. Change both together.
        go->transform().localPosition = {-5.8f, -3.0f};
    }
    Routine Fills() {
        // Waits for the same reason as StillAmounts: an amount set earlier would be wiped when the
        // bars start.
        co_await NextFrame{};
        // Climbs in fifths and then drops to empty, so both filling and emptying are shown. Six
        // steps of 0.8 s make a round of 4.8 s.
        float steps[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f};
        while (true) {
            for (float f : steps) {
                if (worldBar) worldBar->SetAmount(f);
                if (uiBar) uiBar->SetAmount(f);
                co_await Seconds{0.8f};
            }
        }
    }
};

Text* Label(GameObject* canvas, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
            TextAnchor align) {
    GameObject* go = GameObject::Create("Label", canvas);
    go->AddComponent<RectTransform>()->Set(anchor, pos, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = 26;
    t->bold = true;
    t->color = Color::Hex("#3b2e4a");
    t->alignment = align;
    return t;
}

void Build(Scene) {
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#dff3ff");

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().localPosition = {0, -3.1f};
    auto* gr = ground->AddComponent<SpriteRenderer>();
    gr->sprite = Sprite::FromSvg("demo-ground", kGround);
    gr->size = {14.0f, 1.6f};
    gr->sortingOrder = -10;

    // The bursts and coins of WalletShow reach the wallet through Wallet::instance, so without
    // this line both would run with no stars.
    Wallet::Create();

    // World bars: three still amounts and one that keeps filling.
    const Color colours[4] = {Color::Hex("#f06543"), Color::Hex("#ffc83d"), Color::Hex("#5cc060"),
                              Color::Hex("#4aa3f0")};
    // Made before the bars so that the two loops below can hand each bar over as it is created.
    auto* show = GameObject::Create("Show")->AddComponent<WalletShow>();
    show->coin = Sprite::Load("ui/coin.svg");
    // The bars step down by 0.78 from y = 2.55 to 0.21, with sorting orders 100 to 130. Bars 0 to
    // 2 get the fixed amounts by index (25, 60 and 100 percent), and the fourth goes to Fills.
    for (int i = 0; i < 4; ++i) {
        ProgressBar* bar = ProgressBar::Create(("WorldBar" + std::to_string(i)).c_str(), nullptr,
                                               {4.4f, 0.52f}, colours[i], 100 + 10 * i);
        bar->transform().localPosition = {-3.9f, 2.55f - 0.78f * i};
        if (i < 3)
            show->stillBars[i] = bar;
        else
            show->worldBar = bar;
    }

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Created before the interface bars so that it lies behind them.
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>()->Set({1, 1}, {-300, -175}, {520, 310});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->sprite = Sprite::FromSvg("demo-panel", kPanel);
    panelImage->color = Color{1, 1, 1, 0.6f};
    panelImage->raycastTarget = false;
    // Same colours and same split as the world bars, which lets the two kinds be compared side by
    // side. A step of 66 with a height of 50 leaves a gap of 16.
    for (int i = 0; i < 4; ++i) {
        ProgressBarUI* bar =
            ProgressBarUI::Create(("UIBar" + std::to_string(i)).c_str(), canvas, {1, 1},
                                  {-300, -75.0f - 66 * i}, {440, 50}, colours[i]);
        if (i < 3)
            show->stillUiBars[i] = bar;
        else
            show->uiBar = bar;
    }
    Label(canvas, "ProgressBar", {0, 1}, {276, -32}, {440, 40}, TextAnchor::MiddleCenter);
    Label(canvas, "ProgressBarUI", {1, 1}, {-300, -32}, {440, 40}, TextAnchor::MiddleCenter);

    // A hand dragging between two spots with an easing, and one tapping a coin.
    Hand* drag = Hand::Create();
    drag->gameObject()->name = "HandDrag";
    // Set before HoldAndTravel starts the pattern, so the easing is in place from the first trip.
    drag->moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    drag->HoldAndTravel({1.4f, 0.2f}, {5.0f, 0.2f}, 1.5f);

    // The coin stands exactly where the second hand clicks; move both positions together. Its
    // order of 200 puts it over the world bars and under the flying coins at 300.
    GameObject* target = GameObject::Create("TapTarget");
    target->transform().localPosition = {-4.8f, -1.2f};
    auto* tr = target->AddComponent<SpriteRenderer>();
    tr->sprite = Sprite::Load("ui/coin.svg");
    tr->size = {0.9f, 0.9f};
    tr->sortingOrder = 200;
    Hand* tap = Hand::Create();
    tap->gameObject()->name = "HandTap";
    tap->Click({-4.8f, -1.2f});
    // The hands stay on their first pose until their patterns move them.
    (void)cam;
}

}  // namespace

namespace scenes {

void RegisterWalletDemo() {
    SceneManager::Register("WalletDemo", Build);
}

}  // namespace scenes
