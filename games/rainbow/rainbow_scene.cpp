// The final game's scene: a grey sky over a meadow, a blue one with its sun to fade into, ten
// grey clouds drifting at four heights, the launcher at the bottom with a ball in its cup, the
// progress bar along the top and the game's own back button (the side menu is hidden here).
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/rainbow/ball.h"
#include "games/rainbow/cloud.h"
#include "games/rainbow/controller.h"
#include "games/rainbow/sky.h"
#include "menus/progress_bar.h"
#include "platform/anim/animator.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/rainbow/assets/";
// What shows through the grey sky while it fades.
const Color kBehindSkies = Color::Hex("#b9bcc4");

SpritePtr Art(const std::string& name, float pixelsPerUnit = 100) {
    return Sprite::Load(std::string(kAssets) + name + ".svg", pixelsPerUnit);
}

// The cloud's pictures are drawn 300 of their units to 2.7 world units, each at its own size
// around the cloud's middle: the grey cloud a child watches drift is cut close to its outline,
// so that each step of its drift redraws a third fewer pixels than a frame as wide as the
// burst's puffs would; the burst frames keep that frame.
constexpr float kCloudPixelsPerUnit = 300 / 2.7f;

SpritePtr CloudArt(const std::string& name) {
    SpritePtr s = Art(name, kCloudPixelsPerUnit);
    if (s && name == "cloud_grey") {
        // Its box is x -144..122, y -73..53 of the puffs' -150..150 by -90..90 (y down).
        s->pivot = {144.0f / 266.0f, 53.0f / 126.0f};
    }
    return s;
}

// Where the clouds start: x, height, size. Spread so that every height has clouds in view
// on a 4:3 screen as on a 21:9 one.
struct CloudPlace {
    float x, y, scale;
};
const CloudPlace kClouds[] = {{-4.2f, 2.35f, 1.0f},  {1.0f, 2.5f, 0.9f},   {5.6f, 2.3f, 1.05f},
                              {-2.0f, 1.45f, 1.1f},  {3.3f, 1.55f, 0.95f}, {-6.4f, 1.6f, 0.9f},
                              {-4.6f, 0.55f, 0.95f}, {0.4f, 0.6f, 1.0f},   {5.0f, 0.5f, 0.9f},
                              {-1.2f, -0.35f, 0.85f}};

// A recipe rather than an object: the lambda equips the ball that Instantiate makes. Build uses it
// for the first ball and also gives it to the controller as ballPrefab, so later balls come out
// the same.
Template BallTemplate() {
    return {"Ball", [](GameObject& go) {
                AddSprite(&go, Art("ball"), {0.5f, 0.5f}, 31);
                auto* col = go.AddComponent<CircleCollider2D>();
                col->radius = 0.25f;
                col->isTrigger = true;
                auto* rb = go.AddComponent<Rigidbody2D>();
                // Without gravity a thrown ball keeps a straight line towards the tap instead of
                // falling in an arc.
                rb->gravityScale = 0;
                rb->fixedRotation = true;
                // Waits in the launcher's cup until thrown.
                rb->simulated = false;
                go.AddComponent<Rainbow::Ball>()->body = rb;
            }};
}

void MakeCloud(GameObject* parent, int index, const CloudPlace& at, float bound,
               const std::vector<SpritePtr>& idle, const std::vector<SpritePtr>& burst) {
    GameObject* go = GameObject::Create("Cloud" + std::to_string(index), parent);
    go->transform().localPosition = {at.x, at.y};
    go->transform().localScale = {at.scale, at.scale};
    auto* col = go->AddComponent<BoxCollider2D>();
    col->size = {2.3f, 1.1f};
    col->offset = {0, 0.05f};
    GameObject* look = CreateSpriteObject("Look", idle[0], go, {0, 0}, {0, 0}, 10 + index);
    auto* anim = look->AddComponent<Animator>();
    anim->AddFrameState("Idle", idle, 2, true);
    anim->AddFrameState("Action", burst, 7, false);
    auto* cloud = go->AddComponent<Rainbow::Cloud>();
    cloud->animator = anim;
    cloud->child = look;
    cloud->minPos = -bound;
    cloud->maxPos = bound;
    cloud->minSpeed = 0.25f;
    cloud->maxSpeed = 0.6f;
    cloud->randomMovementMax = 0.1f;
    cloud->movementDurationMin = 1.2f;
    cloud->movementDurationMax = 2.2f;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();

    GameObject* root = GameObject::Create("Rainbow");
    auto* c = root->AddComponent<Rainbow::Controller>();
    c->gameName = "Rainbow";
    c->character = 4;  // Marro opens it from the tower of the main menu
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_rainbow");
    c->throwCooldown = 0.45f;
    c->throwDelay = 0;
    c->ballSpeed = 11;
    c->hitsToWin = 8;
    c->throwSounds = {Synth::Whoosh(5), Synth::Whoosh(9)};

    // The skies are one colour each but for the sun: the camera clears to their mix, and only
    // the sun's square is drawn in layers (see Rainbow::Sky).
    GameObject* sun = GameObject::Create("SunSquare");
    sun->transform().localPosition = {3.6f, 2.9f};
    CreateSpriteObject("Behind", nullptr, sun, {0, 0}, {2.8f, 2.8f}, -101)
        ->GetComponent<SpriteRenderer>()
        ->color = kBehindSkies;
    c->greyBg = CreateSpriteObject("GreySky", nullptr, sun, {0, 0}, {2.8f, 2.8f}, -100)
                    ->GetComponent<SpriteRenderer>();
    c->greyBg->color = Color::Hex("#cfd2d8");
    c->blueBg = CreateSpriteObject("BlueSky", Art("sun"), sun, {0, 0}, {2.8f, 2.8f}, -99)
                    ->GetComponent<SpriteRenderer>();
    c->rainbow =
        // Only the arc's top shows over the meadow: below that its picture is cut off.
        CreateSpriteObject("RainbowArc", Art("rainbow"), nullptr, {0, 0.05f - 3.1659f / 2},
                           {11.5f, 3.1659f}, -90)
            ->GetComponent<SpriteRenderer>();
    // As the play starts, from the first frame on: a grey sky, no sun and no rainbow yet (the
    // blue sky and the rainbow are not even rasterised until they show).
    for (SpriteRenderer* r : {c->blueBg.get(), c->rainbow.get()}) {
        r->color.a = 0;
        r->SetEnabled(false);
    }
    auto* skies = cam->gameObject()->AddComponent<Rainbow::Sky>();
    skies->camera = cam;
    skies->behind = kBehindSkies;
    skies->grey = c->greyBg;
    skies->blue = c->blueBg;
    skies->blueColor = Color::Hex("#dff3ff");  // sun.svg's sky
    skies->Apply();
    // The meadow as far as the widest window and the bottom of the view reach, and no further:
    // a raster is made of all of it.
    CreateSpriteObject("Ground", Art("ground"), nullptr, {0, -2.8f}, {18.4f, 2.2f}, 20);

    const float bound = 3.75f * Screen::aspect() + 1.6f;
    std::vector<SpritePtr> idle = {CloudArt("cloud_grey")};
    std::vector<SpritePtr> burst = {CloudArt("cloud_white"), CloudArt("cloud_puff1"),
                                    CloudArt("cloud_puff2"), CloudArt("cloud_puff3")};
    GameObject* sky = GameObject::Create("Clouds");
    int n = 0;
    for (const CloudPlace& at : kClouds) MakeCloud(sky, n++, at, bound, idle, burst);
    // The clouds wrap just past the view's sides, wherever the window puts them.
    ScreenLayout::Add(sky, [clouds = Ref<GameObject>(sky)] {
        GameObject* sky = clouds.get();
        if (!sky) return;
        const float edge = 3.75f * Screen::aspect() + 1.6f;
        for (Rainbow::Cloud* c : sky->GetComponentsInChildren<Rainbow::Cloud>(true)) {
            c->minPos = -edge;
            c->maxPos = edge;
        }
    });

    GameObject* launcher =
        CreateSpriteObject("Launcher", Art("launcher"), nullptr, {0, -2.75f}, {1.3f, 1.42f}, 30);
    GameObject* cup = GameObject::Create("Cup", launcher);
    cup->transform().localPosition = {0, 0.5f};
    c->ballParent = cup;
    c->ballPrefab = BallTemplate();
    c->ball = Instantiate(c->ballPrefab, cup)->GetComponent<Rainbow::Ball>();

    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#4aa3f0"), 100);
    bar->transform().localPosition = {0, 3.75f - 0.55f};
    c->progressBar = bar;

    GameObject* canvas = GameObject::Create("Canvas");
    auto* cv = canvas->AddComponent<Canvas>();
    cv->matchWidthOrHeight = 1;
    cv->sortingOrder = 5;
    GameObject* back = GameObject::Create("BackButton", canvas);
    back->AddComponent<RectTransform>()->Set({0, 1}, {90, -85}, {130, 130});
    auto* img = back->AddComponent<Image>();
    img->sprite = Sprite::Load("ui/overlays/back_marro.svg");
    img->preserveAspect = true;
    Ref<Rainbow::Controller> ctl = c;
    back->AddComponent<Button>()->onClick.Add([ctl] {
        if (Rainbow::Controller* k = ctl.get()) k->BackButtonCallBack();
    });

    Hand* hand = Hand::Create();
    hand->transform().localPosition = {0.4f, 0.6f};
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

// Only stores Build under the name; the objects are made when the scene is loaded. The name has to
// match the one the controller's restart asks for.
void RegisterRainbow() {
    SceneManager::Register("Rainbow", Build);
}

}  // namespace games
