// The sorting game's scene: a countryside with rails along the bottom and Tobo's little train
// on them (his green engine with him in the cab, then a red, a yellow, a blue and a purple
// wagon); balls of those four colours appear in the sky above and bob there.
#include <string>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/organize/ball.h"
#include "games/organize/controller.h"
#include "games/organize/wagon.h"
#include "menus/progress_bar.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/organize/assets/";

// The name goes in without folder or extension: "ball_0" becomes
// "games/organize/assets/ball_0.svg".
SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

// The train stands on the rails of the backdrop: the rails' top lies here.
constexpr float kRailY = -3.22f;
constexpr Vec2 kWagonSize{1.75f, 1.3125f};
constexpr Vec2 kEngineSize{2.04f, 1.87f};
constexpr float kCoupling = 0.12f;
constexpr float kBallSize = 0.8f;

// Each pair is a time and the value at that time, listed in rising order.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// A picked-up ball swells a little; a dropped one settles back with a small bounce.
void AddStates(Animator& anim) {
    // The clips find their target by the name "Visual", which must match the child made in
    // BallTemplate. Scaling that child leaves the collider on the ball itself at its own size.
    auto grab = std::make_shared<AnimationClip>("Grab");
    AnimationCurve up = Keys({{0, 1}, {0.08f, 1.28f}, {0.16f, 1.18f}});
    grab->SetCurve("Visual", AnimProperty::LocalScaleX, up);
    grab->SetCurve("Visual", AnimProperty::LocalScaleY, up);
    auto release = std::make_shared<AnimationClip>("Release");
    // Starts at 1.18, where "Grab" ends, so a drop after a finished swell shows no jump in size.
    AnimationCurve down = Keys({{0, 1.18f}, {0.1f, 0.9f}, {0.2f, 1.05f}, {0.3f, 1}});
    release->SetCurve("Visual", AnimProperty::LocalScaleX, down);
    release->SetCurve("Visual", AnimProperty::LocalScaleY, down);
    // The controller plays both states by these exact names.
    anim.AddState("Release", release);
    anim.AddState("Grab", grab);
    anim.defaultState = "Release";
}

Template BallTemplate() {
    return {"Ball", [](GameObject& go) {
                auto* col = go.AddComponent<CircleCollider2D>();
                // Larger than the picture: easy to catch with a small finger.
                col->radius = 0.55f;
                GameObject* visual = GameObject::Create("Visual", &go);
                // No picture yet: TrySpawn sets the one for the ball's colour and replaces the
                // sorting order 5 as well.
                auto* r = AddSprite(visual, nullptr, {kBallSize, kBallSize}, 5);
                auto* anim = go.AddComponent<Animator>();
                AddStates(*anim);
                auto* ball = go.AddComponent<Organize::Ball>();
                // The controller and the bobbing routine reach the parts through these references,
                // and they skip whatever is left unset.
                ball->spriteRenderer = r;
                ball->anim = anim;
                ball->child = visual;
                ball->randomMovementMax = 0.12f;
                ball->movementDurationMin = 0.6f;
                ball->movementDurationMax = 1.3f;
            }};
}

ProgressBar* MakeProgressBar() {
    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#5cc060"), 100);
    // Comes to a height of 3.2, above the highest spawn point at 2.45.
    bar->transform().localPosition = {0, 3.75f - 0.55f};
    return bar;
}

void MakeEngine(GameObject* train, float left) {
    float x = left + kEngineSize.x / 2;
    // Sprites are placed by their centre. The fraction lifts it 0.884 above the rails, a little
    // less than half the height of 0.935, so the picture's lower edge reaches about 0.05 below the
    // rails' top.
    float y = kRailY + kEngineSize.y * (104.0f / 220.0f);
    // Tobo drives, seen through the cab's window.
    GameObject* tobo = GameObject::Create("Tobo", train);
    tobo->transform().localPosition = {x + 0.44f, y - 0.52f};
    tobo->transform().localScale = {0.34f, 0.34f};
    auto* fig = tobo->AddComponent<SkeletonAnimation>();
    fig->skeletonData = SkeletonData::Figure("tobo");
    fig->startingAnimation = "idle";
    // Below the engine's order of 1, so that the cab is drawn over him.
    fig->sortingOrder = 0;
    CreateSpriteObject("Engine", Art("locomotive"), train, {x, y}, kEngineSize, 1);

    GameObject* smoke = GameObject::Create("Smoke", train);
    smoke->transform().localPosition = {x - 0.62f, y + 0.62f};
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->sprite = Art("puff");
    ps->playOnAwake = true;
    // With lives of 1.6 to 2.2 seconds, this rate keeps roughly two to three puffs in the air.
    ps->rateOverTime = 1.4f;
    ps->startLifetime = {1.6f, 2.2f};
    ps->startSpeed = {0.5f, 0.8f};
    ps->startSize = {0.3f, 0.45f};
    ps->startRotation = {-10.0f, 10.0f};
    ps->rotationSpeed = {-20.0f, 20.0f};
    ps->direction = 100;
    ps->spread = 30;
    ps->sortingOrder = 0;
    // A puff of start size 0.4 grows from 0.2 to 0.6 while the gradient below fades it out; its
    // colour stays white throughout.
    ps->sizeOverLifetime = Keys({{0, 0.5f}, {0.3f, 1}, {1, 1.5f}});
    ps->colorOverLifetime =
        Gradient({{0.0f, Color(1, 1, 1)}, {1.0f, Color(1, 1, 1)}}, {{0.0f, 0.9f}, {1.0f, 0.0f}});
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#e2f6da");
    CreateSpriteObject("Countryside", Art("countryside"), nullptr, {0, 0}, {20, 8}, -100);

    GameObject* root = GameObject::Create("Organize");
    auto* c = root->AddComponent<Organize::Controller>();
    c->gameName = "Organize";
    c->character = 3;  // Tobo
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_organize");
    c->maxActiveBalls = 6;
    c->ballSpawnMin = 0.6f;
    c->ballSpawnMax = 1.4f;
    c->maxXpos = 4.2f;
    c->maxYpos = 2.45f;
    c->ballPickUpSound = Synth::Pop();
    c->ballSpawnSound = Synth::Tone(880, 0.18, "organize_spawn");
    for (int i = 0; i < 4; ++i) c->ballSprites.push_back(Art("ball_" + std::to_string(i)));

    GameObject* train = GameObject::Create("Train");
    float width = kEngineSize.x + 4 * (kCoupling + kWagonSize.x);
    float left = -width / 2;
    MakeEngine(train, left);
    float x = left + kEngineSize.x + kCoupling;
    for (int i = 0; i < 4; ++i) {
        Vec2 at{x + kWagonSize.x / 2, kRailY + kWagonSize.y * (67.0f / 150.0f)};
        GameObject* go =
            CreateSpriteObject("Wagon" + std::to_string(i), Art("wagon_" + std::to_string(i)),
                               train, at, kWagonSize, 2);
        // The drop zone reaches above the wagon's rim: a ball let go just over it lands in it.
        auto* col = go->AddComponent<BoxCollider2D>();
        col->size = {kWagonSize.x + 0.1f, kWagonSize.y + 0.6f};
        col->offset = {0, 0.3f};
        auto* w = go->AddComponent<Organize::Wagon>();
        w->id = i;
        c->wagons.emplace_back(w);
        x += kWagonSize.x + kCoupling;
    }

    c->ballsParent = GameObject::Create("Balls");
    c->ballPrefab = BallTemplate();
    c->progressBar = MakeProgressBar();
    Hand* hand = Hand::Create();
    // An eased drag from the first ball to the wagon of its colour.
    hand->moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

// Nothing is built yet: Build is only stored under the name that Restart2 also loads, so the two
// strings must agree.
void RegisterOrganize() {
    SceneManager::Register("Organize", Build);
}

}  // namespace games
