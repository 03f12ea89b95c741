// The lobby: the bouncing title over a meadow where the five friends wait, and one big round
// play button. Clouds drift by; now and then one of the friends waves.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "menus/circular_menu_decor.h"
#include "menus/lobby.h"
#include "menus/parallax.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// Each name serves as the object's name and as the key of its skeleton. The order is also the
// order from left to right, with index 2 in the middle under the play button.
const char* kFigures[5] = {"brann", "sola", "pim", "tobo", "marro"};

// The colour changes only from top to bottom, so the picture can be stretched to any width without
// showing it.
const char* kSky = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="76">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#6cc4f0"/><stop offset="100%" stop-color="#dff3ff"/></linearGradient></defs>
<rect width="200" height="76" fill="url(#g)"/></svg>)svg";

// Drawn at 22 by 4.2 units, which is 100 picture pixels to a unit; the hills and their ground use
// the same scale.
const char* kMeadow = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2200" height="420">
<path d="M0 120 Q 250 30 560 100 T 1120 90 T 1680 100 T 2200 80 V420 H0 Z" fill="#a6dea0"/>
<path d="M0 200 Q 300 120 640 180 T 1300 170 T 1900 180 T 2200 170 V420 H0 Z" fill="#7cc96f"/>
<g fill="#ffffff"><circle cx="300" cy="250" r="10"/><circle cx="900" cy="300" r="8"/><circle cx="1500" cy="260" r="10"/><circle cx="1900" cy="320" r="8"/></g>
<g fill="#ffc83d"><circle cx="300" cy="250" r="4"/><circle cx="900" cy="300" r="3"/><circle cx="1500" cy="260" r="4"/><circle cx="1900" cy="320" r="3"/></g></svg>)svg";

// Far hills: only their ridge drifts, in a strip whose two ends meet so two copies leapfrog
// without a seam. The even ground under it stays put: moving it would look the same and cost
// a band of the screen drawn again every frame.
const char* kFarHills =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2200" height="74" viewBox="0 38 2200 74">
<path d="M0 110 Q 180 40 380 90 T 760 80 T 1140 70 T 1520 95 T 1900 60 T 2200 110 V160 H0 Z" fill="#c3e8c8"/></svg>)svg";
// Must have the same fill as the hills, or the line where the still ground meets the moving ridge
// would show.
const char* kFarGround = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2200" height="50">
<rect width="2200" height="50" fill="#c3e8c8"/></svg>)svg";

const char* kCloud = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120">
<path d="M40 100 Q6 100 10 74 Q14 50 44 54 Q50 18 92 20 Q126 8 148 40 Q176 22 200 46 Q236 50 230 78 Q228 100 200 100 Z" fill="#ffffff"/></svg>)svg";

const char* kPlay = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="250">
<circle cx="120" cy="132" r="112" fill="#3f9a45"/>
<circle cx="120" cy="120" r="112" fill="#5cc060" stroke="#3b2e4a" stroke-width="8"/>
<circle cx="120" cy="120" r="86" fill="#7fd683"/>
<path d="M96 70 L170 120 L96 170 Z" fill="#ffffff" stroke="#3b2e4a" stroke-width="10" stroke-linejoin="round"/>
<path d="M52 84 Q64 54 96 44" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-opacity="0.7"/></svg>)svg";

// The play button breathes so it asks to be pressed.
class Breathe : public Component {
public:
    // Swings between 0.95 and 1.05 about every 1.6 seconds (2 pi / 4). It writes the whole scale
    // each frame, so a scale set on the button elsewhere would be lost.
    void Update() override {
        float s = 1 + 0.05f * std::sin(static_cast<float>(Time::time()) * 4);
        transform().localScale = {s, s};
    }
};

// Every few seconds one of the friends waves.
class Waves : public Component {
public:
    // Filled by Build after the component is added; the loop looks at it only after its first
    // wait.
    std::vector<Ref<SkeletonAnimation>> friends;
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        while (true) {
            // The wait comes first on every pass, so the skip for a missing friend below cannot
            // turn into a loop that never yields.
            co_await Seconds{Random::Range(2.0f, 3.5f)};
            if (friends.empty()) co_return;
            // Counts on the integer Range leaving out its upper bound: five friends give 0 to 4.
            // The same friend may be picked twice running.
            SkeletonAnimation* f =
                friends[Random::Range(0, static_cast<int>(friends.size()))].get();
            if (!f) continue;
            // The wave plays once on track 0 in place of the idle, and the looping idle is queued
            // behind it; without that the friend would not go back to idling after the wave.
            f->animationState().SetAnimation(0, "wave", false);
            f->animationState().AddAnimation(0, "idle", true, 0);
        }
    }
};

// The scenery and the friends are sprites and skeletons in the world, while the title and the play
// button sit on a canvas. World objects are made first at provisional places, then a layout
// callback fits them to the view's width. The Lobby component comes last, as it needs the title's
// skeleton and the button needs it.
void Build(Scene) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex("#6cc4f0");

    // Places and sizes are in world units. Depth comes from the order given, not from creation:
    // sky -100, far ground -96, far hills -95, clouds -90, meadow -80, and the friends at 10 in
    // front.
    auto sprite = [](const char* name, GameObject* parent, SpritePtr s, Vec2 pos, Vec2 size,
                     int order) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = std::move(s);
        r->size = size;
        r->sortingOrder = order;
        return go;
    };
    GameObject* decor = GameObject::Create("Decor");
    decor->AddComponent<Menu::KeptScenery>();
    // The width of 1 is only provisional; the layout callback below sets the real one.
    GameObject* sky =
        sprite("Sky", decor, Sprite::FromSvg("lobby_sky", kSky), {0, 0}, {1, 7.6f}, -100);
    // Far hills drift slowly behind the meadow, an endless strip.
    sprite("FarGround", decor, Sprite::FromSvg("lobby_far_ground", kFarGround), {0, -1.1f},
           {22, 0.5f}, -96);
    // The strip reaches down to -0.5 - 0.37 = -0.87, and the ground behind it up to -1.1 + 0.25 =
    // -0.85. That overlap of 0.02 keeps the sky from showing between them, so move or resize the
    // two together.
    GameObject* far = sprite("FarHills", decor, Sprite::FromSvg("lobby_far_hills", kFarHills),
                             {0, -0.5f}, {22, 0.74f}, -95);
    auto* drift = far->AddComponent<Menu::Parallax>();
    drift->speed = 0.18f;
    drift->direction = {-1, 0};
    sprite("Meadow", decor, Sprite::FromSvg("lobby_meadow", kMeadow), {0, -2.0f}, {22, 4.2f}, -80);
    auto cloud = Sprite::FromSvg("lobby_cloud", kCloud);
    // Each row is x, y and scale. The first cloud is 2.4 * 1.4 = 3.36 wide and 1.68 high, which
    // keeps the art's two-to-one shape.
    const float at[3][3] = {{-4.8f, 2.6f, 1.4f}, {3.6f, 3.0f, 1.0f}, {0.6f, 1.4f, 0.8f}};
    std::vector<Ref<Menu::Cloud>> clouds;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = sprite(("Cloud" + std::to_string(i)).c_str(), decor, cloud,
                               {at[i][0], at[i][1]}, {2.4f * at[i][2], 1.2f * at[i][2]}, -90);
        auto* cl = c->AddComponent<Menu::Cloud>();
        cl->minSpeed = 0.12f;
        cl->maxSpeed = 0.3f;
        // The second cloud drifts against the other two.
        cl->directionRight = i != 1;
        clouds.push_back(cl);
    }

    GameObject* friendsRow = GameObject::Create("Friends");
    auto* waves = friendsRow->AddComponent<Waves>();
    std::vector<Ref<GameObject>> figures;
    for (int i = 0; i < 5; ++i) {
        GameObject* f = GameObject::Create(kFigures[i], friendsRow);
        bool middle = i == 2;
        figures.push_back(f);
        // The middle friend is smaller because it has to fit under the play button.
        float s = middle ? 0.5f : 0.8f;
        f->transform().localScale = {s, s};
        auto* sa = f->AddComponent<SkeletonAnimation>();
        sa->skeletonData = SkeletonData::Figure(kFigures[i]);
        sa->startingAnimation = "idle";
        sa->sortingOrder = 10;
        waves->friends.push_back(sa);
    }

    // What depends on the view's width, laid out again when the window changes shape.
    ScreenLayout::Add(decor, [sky = Ref<GameObject>(sky), clouds, figures] {
        // Half the view's width, for a view 7.5 units high: at 16:9 it is 3.75 * 1.78 = 6.67. The
        // callback can run again later, so it holds Refs and checks each one before use.
        const float hw = 3.75f * Screen::aspect();
        // One unit to spare on each side; the sky's height of 7.6 already covers the view's 7.5.
        if (GameObject* s = sky.get()) s->GetComponent<SpriteRenderer>()->size.x = 2 * hw + 2;
        for (const Ref<Menu::Cloud>& c : clouds)
            if (Menu::Cloud* cl = c.get()) cl->maxPos = hw + 1.6f;
        // Two friends on each side of the play button and one just under it; closer together
        // on narrow screens.
        const float squeeze = std::min(1.0f, (hw - 0.9f) / 5.6f);
        // Places at full spread, one for each figure. At 4:3, hw is 5 and squeeze is 4.1 / 5.6 =
        // 0.73, which brings the outer friends in to about 3.44; from hw 6.5 upwards squeeze stays
        // at 1 and they spread no further.
        const float xs[5] = {-4.7f, -2.6f, 0, 2.6f, 4.7f};
        for (size_t i = 0; i < figures.size(); ++i)
            if (GameObject* f = figures[i].get())
                f->transform().localPosition = {xs[i] * squeeze, i == 2 ? -3.72f : -3.5f};
    });

    Wallet::Create();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;
    GameObject* title = GameObject::Create("Title", canvas);
    title->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -170}, {1000, 290});
    auto* titleSpine = title->AddComponent<SkeletonGraphic>();
    titleSpine->skeletonData = SkeletonData::Figure("title");
    // The title is only a picture, so it is kept from catching the pointer.
    titleSpine->raycastTarget = false;

    GameObject* play = GameObject::Create("Play", canvas);
    play->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, -105}, {230, 240});
    play->AddComponent<Image>()->sprite = Sprite::FromSvg("lobby_play", kPlay);
    auto* button = play->AddComponent<Button>();
    play->AddComponent<Breathe>();

    GameObject* host = GameObject::Create("Lobby");
    auto* lobby = host->AddComponent<Lobby>();
    lobby->BackgroundClip = ProgramSounds::MenuMusic();
    lobby->LocutionClip = ManagerSound::NarrationKey("lobby_greeting");
    lobby->titleSpine = titleSpine;
    // The button is on the canvas and the Lobby on an object of its own, so neither keeps the
    // other alive; the press goes through a Ref and does nothing once the Lobby is gone.
    Ref<Lobby> ref(lobby);
    button->onClick.Add([ref] {
        if (Lobby* l = ref.get()) l->PlayCallback();
    });
}

}  // namespace

namespace scenes {

// Ties the name "Lobby" to Build; it has to run before the scene is asked for by that name.
void RegisterLobby() {
    SceneManager::Register("Lobby", Build);
}

}  // namespace scenes
