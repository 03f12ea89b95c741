// The rest screen of the play-time limit, over whatever screen is open: the night sky with the
// moon and a few stars, a character asleep on its cloud, the words "time to rest" and, in a
// corner, a small button for a grown-up (behind the parental gate).
#include <string>

#include "core/manager_sound.h"
#include "localization/autotranslated_text.h"
#include "menus/rest_screen.h"
#include "platform/anim/skeleton_data.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/overlay_art.h"
#include "scenes/parents_texts.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

using scenes::overlays::Picture;

// Over the side menu and the finish screen; under the gate that ends it.
constexpr int kRestOrder = 11000;

// Shapes drawn later cover earlier ones. The crescent is a pale disc of radius 78 partly hidden by
// a dark one of radius 70 shifted 38 right and 26 up, so those two circles must keep their order.
// The hill runs from -20 to 1360, past both sides of the 1334 wide picture.
const char* kNight = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1334" height="750">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#2b2350"/><stop offset="1" stop-color="#5a4a8f"/></linearGradient></defs>
<rect width="1334" height="750" fill="url(#sky)"/>
<circle cx="1080" cy="150" r="78" fill="#fff3c4" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="1118" cy="124" r="70" fill="#3a2f66"/>
<g fill="#fff3c4"><circle cx="180" cy="110" r="6"/><circle cx="320" cy="210" r="4"/>
<circle cx="420" cy="250" r="5"/><circle cx="940" cy="260" r="6"/><circle cx="900" cy="70" r="4"/>
<circle cx="1240" cy="300" r="5"/><circle cx="90" cy="330" r="4"/><circle cx="640" cy="260" r="3"/></g>
<path d="M-20 750 V640 Q300 560 667 610 Q1040 660 1360 590 V750 Z" fill="#3a2f66"/>
</svg>)svg";

const char* kCloud = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="200">
<path d="M70 170 Q10 170 20 120 Q30 80 90 90 Q110 30 190 40 Q240 0 300 40 Q380 20 410 80 Q490 80 500 130 Q505 170 450 172 Z" fill="#ece0ff" stroke="#3b2e4a" stroke-width="6" stroke-linejoin="round"/>
</svg>)svg";

// Three Z shapes that shrink as they rise to the right: 36, 28 and 20 wide.
const char* kZzz = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160">
<g fill="none" stroke="#fff3c4" stroke-width="9" stroke-linecap="round" stroke-linejoin="round">
<path d="M20 110 H56 L20 146 H56"/><path d="M76 60 H104 L76 88 H104"/><path d="M122 18 H142 L122 38 H142"/></g></svg>)svg";

// The lock's bow is the same path drawn twice, 14 wide in dark and then 6 wide in light, which
// leaves an outline of 4 on either side. Both paths must be changed together.
const char* kGrownUp = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="128">
<circle cx="60" cy="68" r="54" fill="#7646b8" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="60" cy="60" r="54" fill="#9b6bde" stroke="#3b2e4a" stroke-width="5"/>
<path d="M42 62 V48 A18 18 0 0 1 78 48 V62" fill="none" stroke="#3b2e4a" stroke-width="14" stroke-linecap="round"/>
<path d="M42 62 V48 A18 18 0 0 1 78 48 V62" fill="none" stroke="#ece0ff" stroke-width="6" stroke-linecap="round"/>
<rect x="32" y="58" width="56" height="44" rx="12" fill="#fff8ec" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="60" cy="78" r="6" fill="#3b2e4a"/></svg>)svg";

// Builds the screen from back to front: sky, cloud, sleeper, words and button, and last the
// component that runs it. Unlike the splash scene it adds neither Main nor a camera, as it opens
// over a screen that is already running.
void Build(Scene) {
    GameObject* root = GameObject::Create("Rest");
    root->AddComponent<Canvas>()->sortingOrder = kRestOrder;
    GameObject* sky = Picture("Sky", root, Sprite::FromSvg("rest_sky", kNight));
    // Takes every tap: nothing under the rest screen can be played.
    sky->GetComponent<Image>()->raycastTarget = true;
    // The negative margins carry the sky past all four edges, so no strip is left where a tap
    // could reach the screen below.
    sky->GetComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);

    GameObject* cloud = Picture("Cloud", root, Sprite::FromSvg("rest_cloud", kCloud));
    cloud->GetComponent<RectTransform>()->Set({0.5f, 0}, {-40, 90}, {520, 200});
    GameObject* figureGo = GameObject::Create("Character", root);
    // Shares the cloud's anchor at the bottom centre and its -40 sideways, so the sleeper stays in
    // the middle of the cloud at any screen width. Moving one means moving the other.
    figureGo->AddComponent<RectTransform>()->Set({0.5f, 0}, {-40, 170}, {300, 330});
    auto* figure = figureGo->AddComponent<SkeletonGraphic>();
    figure->skeletonData = SkeletonData::Figure("marro");
    // The figure is only a picture; taps on it are left to the sky behind.
    figure->raycastTarget = false;
    GameObject* zzz = Picture("Zzz", root, Sprite::FromSvg("rest_zzz", kZzz));
    zzz->GetComponent<RectTransform>()->Set({0.5f, 0}, {140, 430}, {150, 150});

    GameObject* title = GameObject::Create("Title", root);
    title->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -60}, {900, 120}, {0.5f, 1});
    auto* t = title->AddComponent<Text>();
    // English stands in until the translation component below, which gets the whole table, sets
    // the text.
    t->text = scenes::parents::kRest[1].Text;
    t->fontSize = 72;
    t->bold = true;
    t->bestFit = true;
    t->wrap = false;
    t->color = Color::Hex("#fff3c4");
    title->AddComponent<AutotranslatedText>()->translations = scenes::parents::kRest;

    GameObject* parents = GameObject::Create("Parents", root);
    // Anchored to the bottom right corner, away from the sleeper in the middle. The size of 110 by
    // 117 keeps nearly the proportions of the 120 by 128 drawing.
    parents->AddComponent<RectTransform>()->Set({1, 0}, {-80, 84}, {110, 117});
    parents->AddComponent<Image>()->sprite = Sprite::FromSvg("rest_grown_up", kGrownUp);
    GameObject* label = GameObject::Create("Label", parents);
    label->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, 26}, {200, 40});
    auto* l = label->AddComponent<Text>();
    l->text = scenes::parents::kRestParents[1].Text;
    l->fontSize = 26;
    l->bestFit = true;
    l->color = Color::Hex("#fff3c4");
    label->AddComponent<AutotranslatedText>()->translations = scenes::parents::kRestParents;

    // Last, so that its late update closes the eyes after the figure has posed.
    GameObject* host = GameObject::Create("Sleep", root);
    auto* rest = host->AddComponent<Menu::RestScreen>();
    rest->narration = ManagerSound::NarrationKey("rest_time");
    rest->figure = figure;
    // Gets the root and not its own object, so the component can act on the whole screen at once.
    rest->screen = root;
    // The button is added only now because its handler needs the finished component. The captured
    // pointer is plain and keeps nothing alive; button and component both hang under root, so they
    // belong to the same tree.
    parents->AddComponent<Button>()->onClick.Add([rest] { rest->CallbackParents(); });
}

}  // namespace

namespace scenes {

void RegisterRest() {
    SceneManager::Register("Rest", Build);
}

}  // namespace scenes
