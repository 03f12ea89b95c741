// A box of balls and crates under gravity, and a ball on a spring that follows the pointer
// while it is held; a goal zone logs every time that ball enters it.
#include <algorithm>
#include <string>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/spring_joint2d.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// The colour is spliced between the quotes of the fill attribute: the first piece ends with the
// opening quote and the next begins with the closing one. The std::string around the first piece
// is needed, since two plain literals and a pointer cannot be added.
std::string Disc(const char* fill) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<circle cx="32" cy="32" r="29" fill=")svg") +
           fill + R"svg(" stroke="#2b2b2b" stroke-width="3"/>
<circle cx="22" cy="20" r="6" fill="#fff" fill-opacity="0.6"/></svg>)svg";
}

std::string Block(const char* fill) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<rect x="3" y="3" width="58" height="58" rx="10" fill=")svg") +
           fill + R"svg(" stroke="#2b2b2b" stroke-width="3"/></svg>)svg";
}

// Drags the player's spring anchor toward the pointer, the way the maze steers its ball.
class SpringSteer : public Component {
public:
    // Build fills these three in after adding the component; Update does nothing while one of them
    // is unset.
    Ref<Rigidbody2D> player;
    Ref<Rigidbody2D> anchor;
    Ref<SpringJoint2D> spring;
    float minDistance = 0.3f, maxDistance = 2.5f;

    // The press switches the spring on before the anchor moves in the same frame. On release the
    // anchor simply stays where it was last put.
    void Update() override {
        Camera* cam = Camera::main();
        if (!cam || !player || !anchor || !spring) return;
        if (Input::GetMouseButtonDown(0)) spring->SetEnabled(true);
        if (!Input::GetMouseButton(0)) return;
        Vec2 touch = cam->ScreenToWorldPoint(Input::mousePosition());
        Vec2 at = player->transform().position();
        Vec2 d = touch - at;
        // The distance is measured from the ball, not from the old anchor. With the ball at (0,
        // 2.5) and the pointer at (4, 2.5), the 4 is cut to 2.5 and the anchor lands at (2.5,
        // 2.5); a pointer 0.1 away is pushed out to 0.3, which keeps some pull.
        float len = std::clamp(d.Length(), minDistance, maxDistance);
        anchor->transform().SetPosition(at + d.Normalized() * len);
    }
};

class GoalZone : public Component {
public:
    int entered = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        // Balls and crates cross the zone too, so the name picks out the steered ball; it must
        // match the one Build gives it.
        if (other->gameObject()->name != "Player") return;
        ++entered;
        Debug::Log("PhysicsDemo: goal " + std::to_string(entered));
    }
    void Inspect(Inspector& ins) const override { ins.Field("entered", entered); }
};

void Build(Scene) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();

    auto sprite = [](const char* name, const std::string& svg, Vec2 pos, Vec2 size, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform().localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromSvg(name, svg);
        r->size = size;
        r->sortingOrder = order;
        return go;
    };
    // The collider takes the picture's size, and no Rigidbody2D is added, so the walls stay put.
    auto wall = [&](const char* name, Vec2 pos, Vec2 size) {
        sprite(name, Block("#8d6e63"), pos, size, 0)->AddComponent<BoxCollider2D>()->size = size;
    };
    wall("Floor", {0, -3.5f}, {13, 0.5f});
    wall("LeftWall", {-6.4f, 0}, {0.5f, 7.5f});
    wall("RightWall", {6.4f, 0}, {0.5f, 7.5f});
    wall("Shelf", {-3, -0.5f}, {3, 0.3f});

    const char* colours[] = {"#e8553f", "#f2b51b", "#4a9be8", "#58b35a", "#9a63d6"};
    for (int i = 0; i < 40; ++i) {
        // Two rows of twenty: i = 0 starts at (-5.5, 1), i = 19 at (4.95, 1) and i = 20 at (-5.5,
        // 1.6). The 0.55 step exceeds the 0.5 ball width, so neighbours start apart.
        Vec2 at{-5.5f + 0.55f * static_cast<float>(i % 20),
                1.0f + 0.6f * static_cast<float>(i / 20)};
        const char* fill = colours[i % 5];
        GameObject* go;
        // Multiples of three become crates, 14 of the 40; the rest are balls.
        if (i % 3) {
            go = sprite("Ball", Disc(fill), at, {0.5f, 0.5f}, 2);
            go->AddComponent<CircleCollider2D>()->radius = 0.25f;
        } else {
            go = sprite("Crate", Block(fill), at, {0.45f, 0.45f}, 2);
            go->AddComponent<BoxCollider2D>()->size = {0.45f, 0.45f};
        }
        go->AddComponent<Rigidbody2D>()->useAutoMass = true;
    }

    GameObject* goal = sprite("Goal", Block("#c8f7c5"), {4.5f, 2}, {1.5f, 1.5f}, 1);
    auto* zone = goal->AddComponent<BoxCollider2D>();
    zone->size = {1.5f, 1.5f};
    // As a trigger the zone reports the ball and lets it pass through instead of stopping it.
    zone->isTrigger = true;
    goal->AddComponent<GoalZone>();

    GameObject* player = sprite("Player", Disc("#ff6b6b"), {0, 2.5f}, {0.7f, 0.7f}, 5);
    player->AddComponent<CircleCollider2D>()->radius = 0.35f;
    auto* body = player->AddComponent<Rigidbody2D>();
    body->gravityScale = 0.3f;
    body->mass = 2;
    GameObject* anchorObject = GameObject::Create("SpringAnchor");
    anchorObject->transform().localPosition = {0, 2.5f};
    auto* anchor = anchorObject->AddComponent<Rigidbody2D>();
    // A kinematic body ignores gravity and the spring's pull, so the anchor moves only when
    // SpringSteer places it.
    anchor->bodyType = RigidbodyType2D::Kinematic;
    auto* spring = player->AddComponent<SpringJoint2D>();
    spring->connectedBody = anchor;
    // Left on, this would work out a rest length from the bodies' positions; off, the 0 below
    // holds and the ball is drawn right up to the anchor. Damping under 1 lets it swing a little
    // past.
    spring->autoConfigureDistance = false;
    spring->distance = 0;
    spring->frequency = 3;
    spring->dampingRatio = 0.6f;
    spring->SetEnabled(false);  // until the first touch

    // Made last, once the body, the anchor and the spring it needs exist.
    auto* steer = GameObject::Create("Steer")->AddComponent<SpringSteer>();
    steer->player = body;
    steer->anchor = anchor;
    steer->spring = spring;
}

}  // namespace

namespace scenes {

void RegisterPhysicsDemo() {
    SceneManager::Register("PhysicsDemo", Build);
}

}  // namespace scenes
