// The helicopter game's scene: a rig ("Level") carrying the camera, the sky's parallax layers,
// Pim in the helicopter, the floor and the top-of-sky zone; nine area templates (meadow, hills,
// trees, clouds, birds, coin arc, coin wave, balloons, a gap between a pine and a cloud) and the
// rainbow end area; the heads-up canvas with the lives, the coin count, the countdown and the
// touch area over the whole screen.
#include <cmath>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/helicopter/area.h"
#include "games/helicopter/controller.h"
#include "games/helicopter/flapper.h"
#include "games/helicopter/prop.h"
#include "games/helicopter/top_sky_controller.h"
#include "games/helicopter/touch_detection.h"
#include "menus/parallax.h"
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
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

using namespace wx;
using Helicopter::Prop;

namespace {

constexpr const char* kAssets = "games/helicopter/assets/";
// Inside a template x runs from 0 at the left edge to 18 at the right.
constexpr float kAreaWidth = 18;
// The floor the helicopter rests on when it has come down; the grass starts just above it.
constexpr float kFloorTop = -3.25f;
constexpr float kStandY = -3.3f;  // where things standing on the grass have their feet
// The helicopter is drawn from about 1.2 below its centre (the skids, tilted) to 1.15 above it
// (the rotor's tip, tilted), and its collider is a circle of 0.5: the floor and the ceiling
// keep all of it on screen, the skids in the grass and the rotor under the top edge.
constexpr float kViewTop = 3.75f;
// The top of the solid floor. The circle of 0.5 comes to rest with its centre at -2.35, which puts
// the lowest drawn point near -3.55, below the grass line at -3.25.
constexpr float kRestTop = -2.85f;
// Comes to 3.0, so the centre stops at 2.5 and the rotor's tip at about 3.65, a tenth under the
// view's top.
constexpr float kCeilingBottom = kViewTop - 1.25f + 0.5f;
// Where the helicopter sits at the end, its skids on the pad.
constexpr float kLandingHeight = -1.3f;

// Terrain is drawn behind the ground, which hides the feet of trees and hills, while coins and
// enemies go in front. The sky uses negative orders and the helicopter 18 to 23.
enum Order { kGround = 5, kTerrain = 4, kCoins = 6, kEnemies = 7 };

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

const AudioClipPtr& HitSound() {
    // A local static, so the sound is synthesised on the first call and the same clip is handed
    // out afterwards.
    static const AudioClipPtr clip = Synth::Drum(DrumKind::Kick, 5);
    return clip;
}

// Without art the result is a bare object, as for the gate: size and order are then unused and the
// position is set by hand. The collider is left to the caller, because each kind has its own
// shape.
Prop* MakeProp(GameObject& area, const std::string& name, Prop::Type type, const SpritePtr& art,
               Vec2 pos, Vec2 size, int order) {
    GameObject* go = art ? CreateSpriteObject(name, art, &area, pos, size, order)
                         : GameObject::Create(name, &area);
    if (!art) go->transform().localPosition = pos;
    auto* p = go->AddComponent<Prop>();
    p->type = type;
    return p;
}

// A trigger reports a touch without blocking, so the helicopter passes through hills and birds and
// loses a life instead of bouncing off. The solid boxes are the rig's floor and ceiling.
void Trigger(Collider2D* c) {
    c->isTrigger = true;
}

void Coin(GameObject& area, Vec2 pos) {
    // The area's child count grows with each prop, which gives every coin in an area its own name:
    // after a gate, a ground and two bushes the first is Coin4.
    Prop* p = MakeProp(area, "Coin" + std::to_string(area.transform().childCount()),
                       Prop::Type::Coin, Sprite::Load("ui/coin.svg"), pos, {0.7f, 0.7f}, kCoins);
    auto* c = p->gameObject()->AddComponent<CircleCollider2D>();
    // Slightly wider than the drawn radius of 0.35, so a near miss still collects the coin.
    c->radius = 0.38f;
    Trigger(c);
    // A gentle bob: a coin that turned would be drawn afresh at every width.
    auto* f = p->gameObject()->AddComponent<Helicopter::Flapper>();
    f->bobHeight = 0.08f;
    f->bobPeriod = 1.2f;
}

// Coins along a curve: y(t) for t in [0, 1] between x0 and x1.
template <class F>
void CoinRun(GameObject& area, float x0, float x1, int count, F y) {
    for (int i = 0; i < count; ++i) {
        // Both ends get a coin: 7 coins from 6.5 to 12.5 lie exactly 1 apart. A single coin goes
        // to the middle, which also avoids dividing by zero.
        float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0.5f;
        Coin(area, {x0 + (x1 - x0) * t, y(t)});
    }
}

// Half a sine wave, with the end coins at low and the middle at high. For the meadow, 7 coins
// start at -1.4, reach 1.0 at x 9.5 and come back to -1.4.
void Arc(GameObject& area, float x0, float x1, int count, float low, float high) {
    CoinRun(area, x0, x1, count,
            [=](float t) { return low + (high - low) * std::sin(3.14159265f * t); });
}

// waves counts full periods over the run, so 1.5 of them end at mid again after two crests and one
// trough. Heights stay within mid plus or minus amp.
void Wave(GameObject& area, float x0, float x1, int count, float mid, float amp, float waves) {
    CoinRun(area, x0, x1, count,
            [=](float t) { return mid + amp * std::sin(2 * 3.14159265f * waves * t); });
}

void Ground(GameObject& area) {
    // At 18.4 the picture reaches 0.2 past each edge of the area, so neighbours overlap and no
    // seam shows.
    Prop* p = MakeProp(area, "Ground", Prop::Type::Terrain, Art("ground"),
                       {kAreaWidth / 2, kFloorTop + 0.05f}, {18.4f, 1.1f}, kGround);
    auto* c = p->gameObject()->AddComponent<BoxCollider2D>();
    c->size = {18.4f, 0.6f};
    // The trigger's top comes to -2.78, a little above the solid floor at -2.85. A helicopter
    // resting on the floor therefore touches the ground and it counts as terrain; lowering this
    // box below kRestTop would make landing on the grass free.
    c->offset = {0, 0.12f};
    Trigger(c);
}

// Invisible and at the area's left edge, so it is touched as the helicopter enters. Its height of
// 12 covers -6 to 6, more than the band between floor and ceiling, so it can't be flown around.
void Gate(GameObject& area) {
    Prop* p = MakeProp(area, "Gate", Prop::Type::Loading, nullptr, {0, 0}, {}, 0);
    auto* c = p->gameObject()->AddComponent<BoxCollider2D>();
    c->size = {0.3f, 12};
    Trigger(c);
}

void Hill(GameObject& area, float x, float w, float h) {
    Prop* p = MakeProp(area, "Hill", Prop::Type::Terrain, Art("hill"), {x, kStandY + h / 2}, {w, h},
                       kTerrain);
    auto* c = p->gameObject()->AddComponent<PolygonCollider2D>();
    // The outline keeps inside the picture: a hill 2.4 high is drawn up to -0.9, but its collider
    // peaks at about -1.09, so brushing the edge costs nothing.
    c->points = {{-0.46f * w, -0.5f * h}, {-0.36f * w, 0.0f},    {-0.22f * w, 0.3f * h},
                 {0, 0.42f * h},          {0.22f * w, 0.3f * h}, {0.36f * w, 0.0f},
                 {0.46f * w, -0.5f * h}};
    Trigger(c);
}

void Tree(GameObject& area, float x, float h) {
    // The width follows from the height, which keeps the picture's proportions at any size.
    float w = h * 240.0f / 420.0f;
    Prop* p = MakeProp(area, "Tree", Prop::Type::Terrain, Art("tree"), {x, kStandY + h / 2}, {w, h},
                       kTerrain);
    auto* c = p->gameObject()->AddComponent<CircleCollider2D>();
    c->radius = w * 0.42f;
    // The circle's centre lies 150/420 of the height below the top, here turned into an offset
    // from the middle. For a tree of 3.2 that is 0.46 up with a radius of 0.77, so the lower part
    // of the picture has no collider.
    c->offset = {0, h * (0.5f - 150.0f / 420.0f)};
    Trigger(c);
}

void Pine(GameObject& area, float x, float h) {
    float w = h * 200.0f / 460.0f;
    Prop* p = MakeProp(area, "Pine", Prop::Type::Terrain, Art("pine"), {x, kStandY + h / 2}, {w, h},
                       kTerrain);
    auto* c = p->gameObject()->AddComponent<PolygonCollider2D>();
    // A triangle inside the picture. For a pine of 3.4 its tip is at about -0.07, a little below
    // the drawn top at 0.1, and its base stops short of the feet.
    c->points = {{0, 0.45f * h}, {0.42f * w, -0.34f * h}, {-0.42f * w, -0.34f * h}};
    Trigger(c);
}

void Bush(GameObject& area, float x) {
    Prop* p = MakeProp(area, "Bush", Prop::Type::Terrain, Art("bush"), {x, kStandY + 0.43f},
                       {1.6f, 0.86f}, kTerrain);
    auto* c = p->gameObject()->AddComponent<BoxCollider2D>();
    // Smaller than the picture of 1.6 by 0.86. Its top is at -2.67, about a tenth above the
    // ground's trigger, so a bush asks for hardly more height than the grass does.
    c->size = {1.3f, 0.6f};
    c->offset = {0, -0.1f};
    Trigger(c);
}

// The bob goes both ways from pos: a bird at 1.6 with a bob of 0.5 moves between 1.1 and 2.1, so
// leave that much room when placing coins or other props. Collider and Flapper sit on the same
// object and move together.
void Bird(GameObject& area, Vec2 pos, float bob) {
    Prop* p =
        MakeProp(area, "Bird", Prop::Type::Enemy, Art("bird_up"), pos, {1.1f, 0.92f}, kEnemies);
    auto* c = p->gameObject()->AddComponent<CircleCollider2D>();
    c->radius = 0.36f;
    Trigger(c);
    auto* f = p->gameObject()->AddComponent<Helicopter::Flapper>();
    f->frames = {Art("bird_up"), Art("bird_down")};
    f->frameTime = 0.16f;
    f->bobHeight = bob;
    f->bobPeriod = 2.4f;
}

void StormCloud(GameObject& area, Vec2 pos) {
    Prop* p =
        MakeProp(area, "Cloud", Prop::Type::Enemy, Art("storm_cloud"), pos, {2.4f, 1.5f}, kEnemies);
    auto* c = p->gameObject()->AddComponent<BoxCollider2D>();
    // Narrower and flatter than the picture of 2.4 by 1.5, so its soft edges can be grazed.
    c->size = {1.9f, 0.8f};
    c->offset = {0, 0.05f};
    Trigger(c);
    auto* f = p->gameObject()->AddComponent<Helicopter::Flapper>();
    f->bobHeight = 0.12f;
    f->bobPeriod = 3;
}

void Balloon(GameObject& area, Vec2 pos, float bob) {
    Prop* p =
        MakeProp(area, "Balloon", Prop::Type::Enemy, Art("balloon"), pos, {1.4f, 2.05f}, kEnemies);
    auto* c = p->gameObject()->AddComponent<CircleCollider2D>();
    c->radius = 0.62f;
    // Raised by 0.25, the circle covers from 0.37 below the middle to 0.87 above it; the lowest
    // part of the picture does not count as a hit.
    c->offset = {0, 0.25f};
    Trigger(c);
    auto* f = p->gameObject()->AddComponent<Helicopter::Flapper>();
    f->bobHeight = bob;
    f->bobPeriod = 4;
}

// Gives every regular area its width, gate and ground before fill adds the rest. Because fill is a
// plain function pointer, the lambdas passed in can't capture anything.
Template AreaTemplate(const std::string& name, void (*fill)(GameObject&)) {
    return Template{name, [fill](GameObject& root) {
                        // StartPositions reads this width from a trial copy of the first template,
                        // so it has to be set inside the builder.
                        root.AddComponent<Helicopter::Area>()->width = kAreaWidth;
                        Gate(root);
                        Ground(root);
                        fill(root);
                    }};
}

// The order matters: the controller takes the last entry as the end area, so a new area has to go
// in before AreaFinish. The other entries are drawn at random and may follow one another in any
// order, so each must be flyable from any height at which its neighbour lets the player out.
std::vector<Template> AreaTemplates() {
    std::vector<Template> t;
    t.push_back(AreaTemplate("AreaMeadow", [](GameObject& a) {
        Bush(a, 4);
        Bush(a, 14.5f);
        Arc(a, 6.5f, 12.5f, 7, -1.4f, 1.0f);
    }));
    t.push_back(AreaTemplate("AreaHills", [](GameObject& a) {
        Hill(a, 5, 3.6f, 2.4f);
        Hill(a, 13, 4.2f, 3.0f);
        // The height swings between 0.4 and 1.3. It is greatest at u = 0.2, x 4.8, just over the
        // first hill, and falls to its lowest near x 11.8 before rising again over the second.
        CoinRun(a, 2, 16, 8, [](float u) {
            return 0.4f + 0.9f * std::fabs(std::cos(3.14159265f * (u - 0.2f)));
        });
    }));
    t.push_back(AreaTemplate("AreaTrees", [](GameObject& a) {
        Tree(a, 4, 3.2f);
        Tree(a, 9.5f, 2.4f);
        Pine(a, 15, 3.4f);
        // The coins mark the way to fly: high over each tree, low in the gaps between them.
        Coin(a, {4, 1.5f});
        Coin(a, {6.8f, -0.6f});
        Coin(a, {9.5f, 0.7f});
        Coin(a, {12.3f, -0.6f});
        Coin(a, {15, 1.7f});
    }));
    t.push_back(AreaTemplate("AreaClouds", [](GameObject& a) {
        StormCloud(a, {5, 2.5f});
        StormCloud(a, {12.5f, 1.9f});
        // One full wave: the crest at x 5.5 reaches -0.3 and the trough at x 12.5 goes down to
        // -1.7, so the line dips under the second, lower cloud.
        Wave(a, 2, 16, 9, -1.0f, 0.7f, 1);
    }));
    t.push_back(AreaTemplate("AreaBirds", [](GameObject& a) {
        Bird(a, {6, 1.6f}, 0.5f);
        Bird(a, {13, -0.9f}, 0.5f);
        // Two straight pieces with a jump between them: -1.2 rising towards -0.6 leads under the
        // first bird, then 1.1 sinking to 0.2 leads over the second, which bobs no higher than
        // -0.4.
        CoinRun(a, 2, 16, 8, [](float u) { return u < 0.5f ? -1.2f + u * 1.2f : 2.0f - u * 1.8f; });
    }));
    t.push_back(AreaTemplate("AreaCoinArc", [](GameObject& a) {
        Bush(a, 2.5f);
        Bush(a, 15.5f);
        // Eleven coins 1.1 apart, with the sixth at the top, x 9 and height 2.2, still under the
        // 2.5 at which the ceiling stops the helicopter's centre.
        Arc(a, 3.5f, 14.5f, 11, -1.8f, 2.2f);
    }));
    t.push_back(AreaTemplate("AreaCoinWave", [](GameObject& a) {
        Wave(a, 1.5f, 14, 12, 0.2f, 1.6f, 1.5f);
        Bird(a, {16, 2.4f}, 0.3f);
    }));
    t.push_back(AreaTemplate("AreaBalloons", [](GameObject& a) {
        Balloon(a, {5, 1.7f}, 0.35f);
        Balloon(a, {12.5f, -0.6f}, 0.35f);
        // Under the first balloon, then climbing over the second, which hangs lower.
        Coin(a, {5, -1.3f});
        Coin(a, {7.5f, 0.0f});
        Coin(a, {10, 1.2f});
        Coin(a, {12.5f, 2.4f});
        Coin(a, {15, 1.2f});
    }));
    t.push_back(AreaTemplate("AreaGap", [](GameObject& a) {
        Pine(a, 5, 2.8f);
        StormCloud(a, {5, 2.7f});
        // The pine's collider ends at about -0.64 and the cloud's, at its lowest bob, at 2.23, so
        // the coins at 0.9 lie near the middle of an opening almost 2.9 high.
        CoinRun(a, 3.5f, 6.5f, 3, [](float) { return 0.9f; });
        Hill(a, 13, 3.4f, 2.0f);
        Bird(a, {13, 2.3f}, 0.25f);
        Coin(a, {13, 0.8f});
    }));
    // The end: a rainbow gate over a landing pad; its gate stops the flight.
    t.push_back(Template{"AreaFinish", [](GameObject& root) {
                             root.AddComponent<Helicopter::Area>()->width = kAreaWidth;
                             Gate(root);
                             // A plain picture in the place where Ground puts its prop, with no
                             // collider, so the end area holds nothing that can cost a life.
                             CreateSpriteObject("Ground", Art("ground"), &root,
                                                {kAreaWidth / 2, kFloorTop + 0.05f}, {18.4f, 1.1f},
                                                kGround);
                             CreateSpriteObject("Rainbow", Art("finish_gate"), &root,
                                                {4.5f, -3.0f + 2.3f}, {6.8f, 4.6f}, kTerrain);
                             // The gate is touched when the helicopter's centre is about 0.9 short
                             // of it, and the glide covers some 4 units, so it stops near x 3.1,
                             // over a pad reaching from 2.7 to 6.3. A change of levelSpeed or of
                             // the glide's length moves that spot.
                             CreateSpriteObject("Pad", Art("pad"), &root, {4.5f, -2.75f},
                                                {3.6f, 0.77f}, kGround + 1);
                             CreateSpriteObject("FlagLeft", Art("flag"), &root, {1.0f, -1.9f},
                                                {1.1f, 2.5f}, kTerrain + 1);
                             CreateSpriteObject("FlagRight", Art("flag"), &root, {8.2f, -1.9f},
                                                {1.1f, 2.5f}, kTerrain + 1);
                         }});
    return t;
}

// A strip of the sky that scrolls to the left behind the world, one of `width` world units.
Menu::Parallax* SkyLayer(GameObject* sky, const std::string& name, const std::string& art, float y,
                         Vec2 size, int order, float speed, Menu::Parallax* relativeTo,
                         float relativeSpeed) {
    GameObject* go = CreateSpriteObject(name, Art(art), sky, {0, y}, size, order);
    auto* p = go->AddComponent<Menu::Parallax>();
    p->direction = {-1, 0};
    p->speed = speed;
    // A layer with relativeTo is tied to another layer through relativeSpeed; the calls that use
    // this pass 0 as the layer's own speed.
    if (relativeTo) {
        p->type = Menu::Parallax::Type::Relative;
        p->relativeTo = relativeTo;
        p->relativeSpeed = relativeSpeed;
    }
    return p;
}

GameObject* MakeBoy(GameObject* rig) {
    GameObject* boy = GameObject::Create("Boy", rig);
    // Just the height lasts: StartPositions replaces x with a place measured from the view's left
    // edge.
    boy->transform().localPosition = {0, 0.5f};
    auto* rb = boy->AddComponent<Rigidbody2D>();
    // The tilt is written to the transform by Update2 and Glide, so the physics must not turn the
    // body as well.
    rb->fixedRotation = true;
    // Drag holds back both the climb under a held touch and the fall, so neither speed grows
    // without end.
    rb->drag = 1.2f;
    // Stays at 0 until StartFlight puts in boyGravityScale, so the helicopter hovers during the
    // countdown.
    rb->gravityScale = 0;
    auto* col = boy->AddComponent<CircleCollider2D>();
    // Much smaller than the picture of 2.45 by 1.75: the tail, skids and rotor can brush past
    // things. kRestTop and kCeilingBottom are worked out from this radius.
    col->radius = 0.5f;
    col->offset = {0.25f, 0};

    Vec2 heliSize{2.45f, 1.75f};
    Vec2 heliPos{0, -0.2f};
    // The body comes in two pictures, back at 20 and front at 22, with Pim between them at 21, so
    // he appears to sit inside.
    CreateSpriteObject("HeliBack", Art("heli_back"), boy, heliPos, heliSize, 20);
    GameObject* pim = GameObject::Create("Pim", boy);
    pim->transform().localPosition = {0.5f, -0.55f};
    pim->transform().localScale = {0.34f, 0.34f};
    auto* sa = pim->AddComponent<SkeletonAnimation>();
    sa->skeletonData = SkeletonData::Figure("pim");
    sa->startingAnimation = "idle";
    sa->sortingOrder = 21;
    CreateSpriteObject("HeliFront", Art("heli_front"), boy, heliPos, heliSize, 22);
    GameObject* rotor =
        CreateSpriteObject("Rotor", Art("rotor"), boy, {0.55f, 0.78f}, {2.6f, 0.22f}, 23);
    // Turning blades as frames rather than a changing width: each frame keeps its raster.
    std::vector<SpritePtr> blades = {Art("rotor"), Art("rotor_mid"), Art("rotor_short"),
                                     Art("rotor_mid")};
    auto* spin = rotor->AddComponent<Helicopter::Flapper>();
    spin->frames = blades;
    // Four frames of 0.045 seconds make a turn of 0.18. The middle picture appears twice in the
    // list, so the width shrinks and grows back without a jump.
    spin->frameTime = 0.045f;
    GameObject* tail =
        CreateSpriteObject("TailRotor", Art("rotor"), boy, {-1.0f, 0.0f}, {0.6f, 0.1f}, 19);
    tail->transform().localRotation = 90;
    auto* tailSpin = tail->AddComponent<Helicopter::Flapper>();
    tailSpin->frames = blades;
    tailSpin->frameTime = 0.035f;

    // Build looks this child up by its name and uses the result directly, so the two names must
    // stay the same.
    GameObject* puffGo = GameObject::Create("Puff", boy);
    puffGo->transform().localPosition = {0.4f, -1.0f};
    auto* ps = puffGo->AddComponent<ParticleSystem>();
    ps->sprite = Art("puff");
    ps->startLifetime = {0.4f, 0.7f};
    ps->startSpeed = {1.0f, 2.5f};
    ps->startSize = {0.25f, 0.5f};
    ps->direction = -90;
    ps->spread = 120;
    ps->drag = 2;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.2f);
    ps->sortingOrder = 18;
    // In world space the puffs stay where they were blown out while the helicopter flies on.
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    return boy;
}

// The heads-up display: lives at the top left, coins at the top right, the countdown in the
// middle, and under all of it the touch area.
void MakeHud(Helicopter::Controller* c) {
    GameObject* canvas = GameObject::Create("Hud");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;

    // Made before the other parts of the canvas, so they lie over it. Start2 switches this object
    // off and StartFlight switches it on, so touches during the countdown do not reach the
    // controller.
    GameObject* touch = GameObject::Create("TouchDetection", canvas);
    touch->AddComponent<RectTransform>()->Stretch();
    touch->AddComponent<Helicopter::TouchArea>();
    touch->AddComponent<Helicopter::TouchDetection>()->controller = c;
    c->touchDetection = touch;

    SpritePtr heart = Art("heart"), empty = Art("heart_empty");
    // Two rows in the same place: empty hearts below, full ones above. When a life is lost the
    // controller disables an image in the upper row and the empty heart shows through.
    GameObject* slots = GameObject::Create("LifeSlots", canvas);
    slots->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -30}, {330, 100}, {0.5f, 1});
    GameObject* panel = GameObject::Create("LifePanel", canvas);
    panel->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -30}, {330, 100}, {0.5f, 1});
    // Reads lifes, so Build has to set it before calling MakeHud. The order of creation matters
    // too, since the controller picks the icon by its child index.
    for (int i = 0; i < c->lifes; ++i) {
        for (GameObject* parent : {slots, panel}) {
            GameObject* h = GameObject::Create("Life" + std::to_string(i + 1), parent);
            // Centres at 70, 165 and 260 sit evenly in the panel's 330; a fourth life would land
            // at 355, outside it, and need a wider panel.
            h->AddComponent<RectTransform>()->Set({0, 0.5f}, {70.0f + 95 * i, 0}, {80, 74});
            auto* im = h->AddComponent<Image>();
            im->sprite = parent == panel ? heart : empty;
            im->preserveAspect = true;
            // Lets a touch that lands on a heart go through to the touch area below.
            im->raycastTarget = false;
        }
    }
    c->lifePanel = panel;

    GameObject* coins = GameObject::Create("Coins", canvas);
    coins->AddComponent<RectTransform>()->Set({1, 1}, {-40, -40}, {250, 100}, {1, 1});
    GameObject* icon = GameObject::Create("Icon", coins);
    icon->AddComponent<RectTransform>()->Set({0, 0.5f}, {50, 0}, {86, 86});
    auto* ii = icon->AddComponent<Image>();
    ii->sprite = Sprite::Load("ui/coin.svg");
    ii->preserveAspect = true;
    ii->raycastTarget = false;
    GameObject* count = GameObject::Create("Count", coins);
    count->AddComponent<RectTransform>()->Set({0, 0.5f}, {170, 0}, {150, 100});
    auto* text = count->AddComponent<Text>();
    text->text = "0";
    text->fontSize = 64;
    text->bold = true;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = Color::Hex("#3b2e4a");
    c->coinsContText = text;

    GameObject* cd = GameObject::Create("Countdown", canvas);
    cd->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 60}, {300, 260});
    auto* ct = cd->AddComponent<Text>();
    // Stands in until Countdown writes its first digit, and matches the controller's default count
    // of 3.
    ct->text = "3";
    ct->fontSize = 200;
    ct->bold = true;
    ct->color = Color::Hex("#ffffff");
    c->countdownText = ct;
}

// Sets up the controller first and then builds the objects it refers to. Its boyTrans has to be
// set before Awake runs, since Awake takes the body, collider and skeleton from there.
void Build(Scene) {
    GameObject* root = GameObject::Create("Helicopter");
    auto* c = root->AddComponent<Helicopter::Controller>();
    c->gameName = "Helicopter";
    c->character = 2;  // Pim
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_helicopter");
    c->finishFollowsCamera = true;
    c->lifes = 3;
    // The speed of the flight itself; levelSpeed takes over when the landing begins and so decides
    // how far the helicopter coasts.
    c->speed = 3.5f;
    c->levelSpeed = 4;
    // About three quarters of a minute of flight at 60 frames a second.
    c->totalDistance = 9000;
    c->boyScreenOffset = 3.0f;
    c->boyGravityScale = 0.45f;
    c->boyImpulseForce = 2.0f;
    c->boyNormalForce = 8.8f;
    c->boyHitSound = HitSound();
    c->levelAreas = AreaTemplates();
    // It has ground but no gate, so flying over it does not place an area. Its ground is the same
    // terrain prop as elsewhere and costs a life when touched.
    c->startGround = {"StartGround", [](GameObject& root) {
                          root.AddComponent<Helicopter::Area>()->width = kAreaWidth;
                          Ground(root);
                      }};
    c->landingHeight = kLandingHeight;

    // Camera, sky, floor, ceiling and helicopter all hang on this rig, so moving it alone carries
    // the whole view along, and the helicopter keeps its place on screen.
    GameObject* rig = GameObject::Create("Level");
    c->levelTrans = rig;
    GameObject* camGo = GameObject::Create("Main Camera", rig);
    auto* cam = camGo->AddComponent<Camera>();
    // The sky is the camera's own colour: one picture fewer to fill the screen with.
    cam->backgroundColor = Color::Hex("#bfe6fa");

    GameObject* sky = GameObject::Create("Sky", rig);
    // Has no parallax, so it stays fixed in the view while the other layers scroll.
    CreateSpriteObject("Sun", Art("sun"), sky, {3.2f, 2.4f}, {1.7f, 1.7f}, -95);
    Menu::Parallax* clouds =
        SkyLayer(sky, "Clouds", "clouds", 2.25f, {24, 3}, -90, 0.35f, nullptr, 0);
    SkyLayer(sky, "Mountains", "mountains", -2.1f, {24, 3.2f}, -80, 0, clouds, 2.0f);
    SkyLayer(sky, "HillsFar", "hills_far", -2.6f, {24, 2.4f}, -70, 0, clouds, 4.5f);

    GameObject* floor = GameObject::Create("Floor", rig);
    // The box is 1 high and placed by its middle, so half of that is taken off to bring its top to
    // kRestTop. The ceiling below does the same the other way round.
    floor->transform().localPosition = {0, kRestTop - 0.5f};
    floor->AddComponent<BoxCollider2D>()->size = {60, 1};
    GameObject* ceiling = GameObject::Create("Ceiling", rig);
    ceiling->transform().localPosition = {0, kCeilingBottom + 0.5f};
    ceiling->AddComponent<BoxCollider2D>()->size = {60, 1};
    GameObject* top = GameObject::Create("TopSky", rig);
    // Its lower edge just under the ceiling: the world stops only while the helicopter presses
    // against the top.
    top->transform().localPosition = {0, kCeilingBottom - 0.05f + 0.8f};
    auto* topCol = top->AddComponent<BoxCollider2D>();
    // The zone begins at 2.95 and the ceiling at 3.0, so a helicopter pressed against the ceiling
    // reaches 0.05 into it.
    topCol->size = {60, 1.6f};
    topCol->isTrigger = true;
    top->AddComponent<Helicopter::TopSkyController>();

    GameObject* boy = MakeBoy(rig);
    c->boyTrans = boy;
    c->pufParticles = boy->FindChild("Puff")->GetComponent<ParticleSystem>();

    // Kept outside the rig: the areas stand still in the world and the rig flies past them.
    c->levelAreasParent = GameObject::Create("Areas");

    Hand* hand = Hand::Create(rig);
    hand->transform().localPosition = {0.5f, -0.6f};
    c->hand = hand;

    MakeHud(c);
    // Hit asks the wallet for the burst of stars when a coin is taken.
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterHelicopter() {
    // Restart2 loads the scene by this same name, so the two have to change together.
    SceneManager::Register("Helicopter", Build);
}

}  // namespace games
