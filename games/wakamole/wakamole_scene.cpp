// The throwing game's scene: a meadow under a sunny sky with two rows of holes (four behind,
// two in front), each row's grass drawn over the moles hiding below it; Tobo stands at the
// bottom of the view with a ball in his raised hand; the progress bar runs along the top.
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/wakamole/ball.h"
#include "games/wakamole/controler.h"
#include "games/wakamole/spot.h"
#include "games/wakamole/target.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/wakamole/assets/";

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

// Where the holes are: the centre of each hole's mouth, back row first.
// In front of each row a band of grass: its wavy top edge runs along the holes' mouths and it
// reaches far enough down to hide a mole sunk below it.
struct Row {
    float y;
    std::vector<float> xs;
    int order;  // drawing order of the row's hole; its mole, rim and grass come just above
    float bandHeight;
};
const Row kRows[] = {{0.75f, {-3.45f, -1.15f, 1.15f, 3.45f}, 10, 2.6f},
                     {-1.35f, {-2.4f, 2.4f}, 20, 2.6f}};
// Where the wave's crest lies in the band's picture, from its top.
constexpr float kBandTopInset = 40.0f / 260.0f;
// A mole's rest positions under its hole's mouth.
constexpr Vec2 kVisible{0, -0.25f};
constexpr Vec2 kHidden{0, -1.95f};

Template BallTemplate() {
    return {"Ball", [](GameObject& go) {
                AddSprite(&go, Art("ball"), {0.42f, 0.42f}, 45);
                auto* col = go.AddComponent<CircleCollider2D>();
                col->radius = 0.21f;
                col->isTrigger = true;
                auto* rb = go.AddComponent<Rigidbody2D>();
                rb->gravityScale = 0;
                rb->fixedRotation = true;
                // Still in Tobo's hand until thrown.
                rb->simulated = false;
                GameObject* puff = GameObject::Create("Particles", &go);
                auto* ps = puff->AddComponent<ParticleSystem>();
                ps->sprite = Sprite::Load("ui/star.svg");
                ps->sortingOrder = 46;
                ps->startLifetime = {0.45f, 0.8f};
                ps->startSpeed = {2.0f, 4.5f};
                ps->startSize = {0.15f, 0.32f};
                ps->gravity = {0, -5};
                ps->drag = 1.5f;
                ps->startColor = Color::Hex("#ff9f43");
                ps->colorOverLifetime = Gradient({{0.0f, Color(1, 1, 1)}, {1.0f, Color(1, 1, 1)}},
                                                 {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
                auto* ball = go.AddComponent<Wakamole::Ball>();
                ball->particles = ps;
                ball->body = rb;
                ball->minScale = 0.7f;
                ball->maxScale = 1;
                ball->minY = -3;
                ball->maxY = 2;
            }};
}

Wakamole::Spot* MakeSpot(const std::string& name, Vec2 at, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform().localPosition = at;
    CreateSpriteObject("HoleBack", Art("hole_back"), go, {0, 0.08f}, {2.1f, 0.96f}, order);

    GameObject* target = GameObject::Create("Target", go);
    target->transform().localPosition = kHidden;
    auto* mole = target->AddComponent<SkeletonAnimation>();
    mole->skeletonData = SkeletonData::Load(std::string(kAssets) + "mole.json");
    mole->startingAnimation = "idle";
    mole->sortingOrder = order + 1;
    auto* col = target->AddComponent<BoxCollider2D>();
    col->size = {1.3f, 1.55f};
    col->offset = {0, 0.8f};
    auto* t = target->AddComponent<Wakamole::Target>();
    t->spine = mole;
    t->hitAnimations = {"hit_spin", "hit_squash"};

    GameObject* rim = GameObject::Create("Rim", go);
    auto* rimSpine = rim->AddComponent<SkeletonAnimation>();
    rimSpine->skeletonData = SkeletonData::Load(std::string(kAssets) + "hole.json");
    rimSpine->startingAnimation = "idle";
    rimSpine->sortingOrder = order + 2;
    rim->transform().localScale = {0.875f, 0.875f};

    auto* spot = go->AddComponent<Wakamole::Spot>();
    spot->target = target;
    spot->spine = rimSpine;
    spot->visiblePos = kVisible;
    spot->hiddenPos = kHidden;
    spot->movementDuration = 0.3f;
    return spot;
}

ProgressBar* MakeProgressBar() {
    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#5cc060"), 100);
    bar->transform().localPosition = {0, 3.75f - 0.55f};
    return bar;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#e2f6da");
    CreateSpriteObject("Meadow", Art("meadow"), nullptr, {0, 0}, {20, 8}, -100);

    GameObject* root = GameObject::Create("Wakamole");
    auto* c = root->AddComponent<Wakamole::Controler>();
    c->gameName = "Wakamole";
    c->character = 3;  // Tobo
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_wakamole");
    c->throwCooldown = 0.6f;
    c->throwDelay = 0.3f;
    c->ballSpeed = 13;
    c->targetVisibleTime = 2.4f;
    c->targetSpawnTime = 0.8f;
    c->hitsToWin = 8;
    c->throwSounds = {Synth::Whoosh(3), Synth::Whoosh(11)};
    c->hitSounds = {Synth::Pop(), Synth::Drum(DrumKind::Snare, 5), Synth::Coin()};

    GameObject* meadow = GameObject::Create("Spots");
    int n = 0;
    for (const Row& row : kRows) {
        // The band is drawn as its wavy crest and an opaque body below it: only the crest
        // needs blending, which is what costs in software.
        float top = row.y + row.bandHeight * kBandTopInset;
        GameObject* band = GameObject::Create("Grass" + std::to_string(row.order / 10), meadow);
        CreateSpriteObject("Crest", Art("grass_crest"), band, {0, top - 0.35f}, {20, 0.7f},
                           row.order + 3);
        CreateSpriteObject("Body", Art("grass_body"), band, {0, top - 0.6f - 1.0f}, {20, 2.0f},
                           row.order + 3);
        for (float x : row.xs) {
            Wakamole::Spot* s = MakeSpot("Spot" + std::to_string(++n), {x, row.y}, row.order);
            s->transform().SetParent(&meadow->transform(), false);
            c->spots.emplace_back(s);
        }
    }

    GameObject* tobo = GameObject::Create("Tobo");
    tobo->transform().localPosition = {0, -3.75f};
    tobo->transform().localScale = {0.62f, 0.62f};
    auto* fig = tobo->AddComponent<SkeletonAnimation>();
    fig->skeletonData = SkeletonData::Figure("tobo");
    fig->startingAnimation = "idle";
    fig->sortingOrder = 40;
    c->characterSpine = fig;
    // The launcher: over Tobo's right hand, where each new ball waits.
    GameObject* launcher = GameObject::Create("Launcher", tobo);
    launcher->transform().localPosition = {0.95f, 1.2f};
    launcher->transform().localScale = {1 / 0.62f, 1 / 0.62f};
    c->ballParent = launcher;
    c->ballPrefab = BallTemplate();
    c->ball = Instantiate(c->ballPrefab, launcher)->GetComponent<Wakamole::Ball>();

    c->progressBar = MakeProgressBar();
    Hand* hand = Hand::Create();
    hand->transform().localPosition = {1.15f, 1.3f};
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterWakamole() {
    SceneManager::Register("Wakamole", Build);
}

}  // namespace games
