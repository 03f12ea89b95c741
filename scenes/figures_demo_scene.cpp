// The five characters and the curtain playing their animations, for artists and for checking
// the skeletal animations by eye (screenshots of the headless run).
#include <array>
#include <string>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// Shows five skeletal figures in a row, with a finish figure and a curtain on a canvas above them,
// and keeps all of them changing animation. Build creates the skeletons and stores references to
// them in one FiguresDemo component, whose Start launches a coroutine for each figure and one each
// for the finish figure and the curtain. The references must be filled in before Start runs. These
// names serve as object names, as suffixes of the finish animations and, in lower case, as
// skeleton names, so changing one affects all three.
const char* kNames[5] = {"Brann", "Sola", "Pim", "Tobo", "Marro"};

const char* kBackdrop = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1334" height="750">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="100%">
<stop offset="0%" stop-color="#8fd3f4"/><stop offset="100%" stop-color="#dff3ff"/></linearGradient></defs>
<rect width="1334" height="750" fill="url(#sky)"/>
<circle cx="1180" cy="120" r="60" fill="#ffcf33" stroke="#f5a623" stroke-width="6"/>
<g fill="#ffffff"><ellipse cx="220" cy="120" rx="80" ry="34"/><ellipse cx="280" cy="100" rx="56" ry="40"/>
<ellipse cx="760" cy="80" rx="70" ry="28"/><ellipse cx="810" cy="64" rx="46" ry="32"/></g>
<path d="M0 520 Q 220 430 460 500 T 900 490 T 1334 470 V750 H0 Z" fill="#7cc96f"/>
<path d="M0 600 Q 300 540 640 590 T 1334 580 V750 H0 Z" fill="#4fae5b"/></svg>)svg";

// Walks each figure through its animations, so every one of them shows in a long run.
class FiguresDemo : public Component {
public:
    // Held in the order of kNames. Start reads the size once, so a figure added afterwards gets no
    // routine.
    std::vector<Ref<SkeletonAnimation>> figures;
    Ref<SkeletonGraphic> curtain;
    Ref<SkeletonGraphic> finish;
    // Counts full passes of Finish over the five characters; its parity decides who is shown
    // losing.
    int round = 0;

    void Start() override {
        for (size_t i = 0; i < figures.size(); ++i) StartRoutine(Cycle(static_cast<int>(i)));
        StartRoutine(Finish());
        StartRoutine(Curtain());
    }

    // Takes the index by value, so each coroutine keeps its own copy after the loop in Start has
    // moved on. It ends for good once its figure is gone.
    Routine Cycle(int i) {
        static const std::array<const char*, 8> kOrder = {"idle",  "action", "talk",  "ok",
                                                          "wrong", "wave",   "throw", "hit"};
        int step = i;  // each figure starts somewhere else, so a screenshot shows several
        while (true) {
            SkeletonAnimation* f = figures[i].get();
            if (!f) co_return;
            // The remainder wraps the growing step around the eight names: figure 3 begins with
            // "ok" and comes to "idle" at step 8.
            std::string name = kOrder[step % kOrder.size()];
            auto& st = f->animationState();
            if (name == "idle") {
                st.SetAnimation(0, "idle", true);
                co_await Seconds{3.0f};
            } else {
                st.SetAnimation(0, name, false);
                // Queues the idle loop behind the one-shot animation, so the figure goes on moving
                // once the action has played.
                st.AddAnimation(0, "idle", true, 0);
                // Counted from the start of the action, not its end; an action longer than 2.2
                // seconds would be cut off by the next SetAnimation.
                co_await Seconds{2.2f};
            }
            ++step;
        }
    }

    Routine Finish() {
        while (true) {
            for (int c = 0; c < 5; ++c) {
                SkeletonGraphic* g = finish.get();
                if (!g) co_return;
                std::string n = kNames[c];
                // In round 0 only Sola (c = 1) loses; in round 1 Brann and Pim do. Two rounds thus
                // show both outcomes for the first three, while Tobo and Marro only ever win.
                bool lost = (round + c) % 2 == 1 && c < 3;
                // Joins prefix and name, for example "Wrong_In_Sola" followed by the looping
                // "Wrong_Idle_Sola". The spelling, capitals included, must match the animations in
                // the skeleton.
                g->animationState().SetAnimation(0, (lost ? "Wrong_In_" : "In_") + n, false);
                g->animationState().AddAnimation(0, (lost ? "Wrong_Idle_" : "Idle_") + n, true, 0);
                co_await Seconds{3.5f};
            }
            ++round;
        }
    }

    Routine Curtain() {
        while (true) {
            // Waiting first leaves the figures in view for six seconds before the curtain closes;
            // with the one second below, a cycle lasts seven.
            co_await Seconds{6.0f};
            SkeletonGraphic* g = curtain.get();
            if (!g) co_return;
            g->animationState().SetAnimation(0, "in", false);
            co_await Seconds{1.0f};
            g->animationState().SetAnimation(0, "out", false);
        }
    }

    void Inspect(Inspector& ins) const override { ins.Field("round", round); }
};

void Build(Scene) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex("#8fd3f4");

    GameObject* bg = GameObject::Create("Backdrop");
    auto* br = bg->AddComponent<SpriteRenderer>();
    br->sprite = Sprite::FromSvg("figures_backdrop", kBackdrop);
    // The 1334 by 750 drawing at 100 pixels per unit.
    br->size = {13.34f, 7.5f};
    br->sortingOrder = -100;

    GameObject* host = GameObject::Create("FiguresDemo");
    auto* demo = host->AddComponent<FiguresDemo>();
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create(kNames[i], host);
        // Places the figures 2.25 apart, at x -5.2, -2.95, -0.7, 1.55 and 3.8.
        go->transform().localPosition = {-5.2f + 2.25f * i, -3.1f};
        go->transform().localScale = {0.72f, 0.72f};
        auto* sa = go->AddComponent<SkeletonAnimation>();
        std::string low = kNames[i];
        // The cast to unsigned char matters because tolower is undefined for negative char values.
        // "Brann" becomes "brann", the name used to fetch the skeleton.
        for (auto& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        sa->skeletonData = SkeletonData::Figure(low);
        sa->startingAnimation = "idle";
        // Gives each figure its own order, so neighbours that overlap stack in a fixed way.
        sa->sortingOrder = i;
        demo->figures.push_back(sa);
    }

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* fin = GameObject::Create("Finish", canvas);
    fin->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -170}, {300, 300});
    auto* fg = fin->AddComponent<SkeletonGraphic>();
    fg->skeletonData = SkeletonData::Figure("finish");
    fg->raycastTarget = false;
    demo->finish = fg;

    // Created after the finish figure on the same canvas, so the curtain is drawn over it.
    GameObject* cur = GameObject::Create("Curtain", canvas);
    cur->AddComponent<RectTransform>()->Stretch();
    auto* cg = cur->AddComponent<SkeletonGraphic>();
    cg->skeletonData = SkeletonData::Figure("transition");
    cg->fit = SkeletonGraphic::Fit::Cover;
    cg->raycastTarget = false;
    demo->curtain = cg;
}

}  // namespace

namespace scenes {

void RegisterFiguresDemo() {
    SceneManager::Register("FiguresDemo", Build);
}

}  // namespace scenes
