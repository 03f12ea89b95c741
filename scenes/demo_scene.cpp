// A small scene that shows the runtime at work until the real screens arrive: pictures drawn
// from SVG, a label, a ball moved by a routine and a button that answers a tap.
#include <string>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// Builds the "Demo" scene in code: a camera, a world of sprites drawn from the SVG strings below,
// and a canvas with a title and a tap button. Build creates the objects and attaches two
// components that give the scene its behaviour. One runs an endless coroutine that moves the ball
// a step per frame; the other subscribes to the button's click event and writes the new count to a
// label that Build hands to it. The button must therefore be on its object before the counter is
// added.
const char* kSky = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="100%">
<stop offset="0" stop-color="#7ec8f2"/><stop offset="1" stop-color="#d9f1ff"/></linearGradient></defs>
<rect width="160" height="90" fill="url(#g)"/></svg>)svg";

const char* kHills = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">
<path d="M0 60 Q 70 10 140 50 T 280 45 T 400 40 V100 H0 Z" fill="#7cc97a"/>
<path d="M0 80 Q 100 40 200 75 T 400 70 V100 H0 Z" fill="#4fae5b"/></svg>)svg";

const char* kSun = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<g stroke="#ffd54a" stroke-width="6" stroke-linecap="round">
<line x1="50" y1="4" x2="50" y2="18"/><line x1="50" y1="82" x2="50" y2="96"/>
<line x1="4" y1="50" x2="18" y2="50"/><line x1="82" y1="50" x2="96" y2="50"/>
<line x1="17" y1="17" x2="27" y2="27"/><line x1="73" y1="73" x2="83" y2="83"/>
<line x1="17" y1="83" x2="27" y2="73"/><line x1="73" y1="27" x2="83" y2="17"/></g>
<circle cx="50" cy="50" r="26" fill="#ffcf33" stroke="#f5a623" stroke-width="3"/></svg>)svg";

// Splices the two colours into the fill attributes of the outline and the belly ellipse. They go
// in unescaped, so pass plain SVG colours such as "#e8553f"; a quote inside one would break the
// markup.
std::string Buddy(const char* body, const char* belly) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="120">
<ellipse cx="50" cy="114" rx="30" ry="5" fill="#000" fill-opacity="0.15"/>
<path d="M18 110 Q 10 40 50 30 Q 90 40 82 110 Z" fill=")svg") +
           body + R"svg(" stroke="#2b2b2b" stroke-width="3"/>
<ellipse cx="50" cy="84" rx="20" ry="18" fill=")svg" +
           belly + R"svg("/>
<circle cx="38" cy="56" r="9" fill="#fff" stroke="#2b2b2b" stroke-width="2"/>
<circle cx="62" cy="56" r="9" fill="#fff" stroke="#2b2b2b" stroke-width="2"/>
<circle cx="40" cy="58" r="4" fill="#2b2b2b"/><circle cx="60" cy="58" r="4" fill="#2b2b2b"/>
<path d="M40 70 Q 50 78 60 70" fill="none" stroke="#2b2b2b" stroke-width="3" stroke-linecap="round"/></svg>)svg";
}

const char* kBall = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<circle cx="32" cy="32" r="29" fill="#ff6b6b" stroke="#2b2b2b" stroke-width="3"/>
<path d="M10 26 Q 32 14 54 26" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>
<circle cx="22" cy="20" r="5" fill="#fff" fill-opacity="0.7"/></svg>)svg";

const char* kButton = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="100">
<rect x="4" y="10" width="232" height="86" rx="40" fill="#d9822b"/>
<rect x="4" y="4" width="232" height="84" rx="40" fill="#ffa94d" stroke="#2b2b2b" stroke-width="4"/></svg>)svg";

// Bounces along the hills; the path and the timing come from the routine.
class DemoBall : public Component {
public:
    // World units per second along the straight line between landing points. Roll divides by it,
    // so keep it above zero.
    float speed = 2.5f;
    int bounces = 0;

    void Start() override { StartRoutine(Roll()); }

    // Each pass of the outer loop is one hop: pick a landing point, fly there, rest. The start is
    // read back from the transform, so a hop begins wherever the last one ended.
    Routine Roll() {
        while (true) {
            Vec2 from = transform().localPosition;
            Vec2 to{Random::Range(-5.5f, 5.5f), -1.6f};
            // A 5 unit hop at speed 2.5 takes 5 / 2.5 + 0.3 = 2.3 seconds. The added 0.3 keeps the
            // duration above zero even if the new point equals the old one, so t / dur stays
            // defined.
            float dur = Vec2::Distance(from, to) / speed + 0.3f;
            for (float t = 0; t < dur; t += Time::deltaTime()) {
                float k = t / dur;
                Vec2 p = Vec2::Lerp(from, to, k);
                // Adds a parabola to the straight path: 4k(1 - k) is 0 at both ends and 1 halfway,
                // so the ball peaks 1.6 units above the line. At k = 0.25 the lift is 1.2.
                p.y += 1.6f * 4 * k * (1 - k);
                transform().localPosition = p;
                transform().localRotation -= 240 * Time::deltaTime();
                // Hands control back until the next frame; without it the whole hop would run
                // through at once and no movement would be seen.
                co_await NextFrame{};
            }
            // The loop stops before k reaches 1, so the last step falls short of the target.
            // Snapping here keeps that error out of the next hop's start.
            transform().localPosition = to;
            ++bounces;
            co_await Seconds{0.2f};
        }
    }

    void Inspect(Inspector& ins) const override {
        ins.Field("speed", speed);
        ins.Field("bounces", bounces);
    }
};

// Counts the taps on the button and shows them on the label.
class DemoCounter : public Component {
public:
    // Set by Build after the component is added. OnTap checks it, so taps are still counted and
    // logged when there is no label.
    Ref<Text> label;
    int taps = 0;

    // Looks for the Button on its own object and does nothing if there is none. The handler
    // captures this, so the component must live as long as the button can call it.
    void Awake() override {
        if (auto* b = gameObject()->GetComponent<Button>()) b->onClick.Add([this] { OnTap(); });
    }
    void OnTap() {
        ++taps;
        if (Text* t = label.get()) t->text = "Taps: " + std::to_string(taps);
        Debug::Log("Demo: tap " + std::to_string(taps));
    }
    void Inspect(Inspector& ins) const override { ins.Field("taps", taps); }
};

// Sorting orders stack the world from back to front: sky -10, sun -9, hills -5, figures 0, ball 5.
// A new sprite needs an order that fits between these.
void Build(Scene) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();

    // Uses one name for both the object and its SVG sprite, and returns the object so that the
    // caller can add more components.
    auto sprite = [](const char* name, const std::string& svg, GameObject* parent, Vec2 pos,
                     Vec2 size, int order) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromSvg(name, svg);
        r->size = size;
        r->sortingOrder = order;
        return go;
    };
    GameObject* world = GameObject::Create("World");
    sprite("Sky", kSky, world, {0, 0}, {18, 7.6f}, -10);
    GameObject* sun = sprite("Sun", kSun, world, {4.6f, 2.2f}, {1.8f, 1.8f}, -9);
    sun->AddComponent<CircleCollider2D>()->radius = 0.5f;
    sprite("Hills", kHills, world, {0, -2.6f}, {18, 4.5f}, -5);

    const char* colors[5][2] = {{"#e8553f", "#ffd3c7"},
                                {"#f2b51b", "#fff1c2"},
                                {"#4a9be8", "#d3e9ff"},
                                {"#58b35a", "#d8f5d3"},
                                {"#9a63d6", "#eadcff"}};
    const char* names[5] = {"Brann", "Sola", "Pim", "Tobo", "Marro"};
    // Spaces the figures 2.4 apart around the centre: x runs -4.8, -2.4, 0, 2.4, 4.8. The size 1.3
    // by 1.56 keeps the 100 by 120 proportions of the drawing.
    for (int i = 0; i < 5; ++i)
        sprite(names[i], Buddy(colors[i][0], colors[i][1]), world, {-4.8f + 2.4f * i, -2.2f},
               {1.3f, 1.56f}, 0);

    // Starts at y -1.6, the height Roll uses for its landings, so the first hop is level like the
    // later ones.
    GameObject* ball = sprite("Ball", kBall, world, {-5, -1.6f}, {0.6f, 0.6f}, 5);
    ball->AddComponent<DemoBall>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* title = GameObject::Create("Title", canvas);
    title->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -90}, {800, 120});
    auto* tt = title->AddComponent<Text>();
    tt->text = "Wheelix";
    tt->fontSize = 96;
    tt->bold = true;
    tt->color = Color::Hex("#2b2b2b");

    GameObject* button = GameObject::Create("TapButton", canvas);
    // Same 240 by 100 size as the button drawing, so the picture keeps its proportions.
    button->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -230}, {240, 100});
    auto* img = button->AddComponent<Image>();
    img->sprite = Sprite::FromSvg("button", kButton);
    button->AddComponent<Button>();
    GameObject* label = GameObject::Create("Label", button);
    label->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 0, 6, 0, 0);
    auto* lt = label->AddComponent<Text>();
    // OnTap writes the label only after a tap, so the starting text is set here and should keep
    // the same wording.
    lt->text = "Taps: 0";
    lt->fontSize = 40;
    lt->bold = true;
    lt->color = Color::Hex("#2b2b2b");
    button->AddComponent<DemoCounter>()->label = lt;
}

}  // namespace

namespace scenes {

void RegisterDemo() {
    SceneManager::Register("Demo", Build);
}

}  // namespace scenes
