/*
 * Turns the loaded scenes into one JSON text and works out where objects lie on screen. DumpJson
 * goes through the root objects of each loaded scene; DumpObject appends one entry per active
 * object to a flat list, then recurses into its children, while a small inspector collects the
 * fields that components report. Fractional numbers pass through one rounding helper. Rectangles
 * are found in y-up pixels first and then flipped to the top-left origin that scripts use.
 */
#include "app/dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layer.h"

namespace app {

using nlohmann::ordered_json;
using namespace wx;

namespace {

// Rounded so that runs on the same input give the same bytes despite float noise.
double R(double v) {
    // Keeps three decimals: -0.0004 scales to -0.4, rounds to -0 and leaves as plain 0.
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// Writes into an object the caller owns, which must outlive the inspector. A name reported twice
// keeps only its last value.
class JsonInspector : public Inspector {
public:
    explicit JsonInspector(ordered_json& j) : j_(j) {}
    void Field(std::string_view n, double v) override { j_[std::string(n)] = R(v); }
    void Field(std::string_view n, int v) override { j_[std::string(n)] = v; }
    void Field(std::string_view n, bool v) override { j_[std::string(n)] = v; }
    void Field(std::string_view n, std::string_view v) override {
        j_[std::string(n)] = std::string(v);
    }
    using Inspector::Field;

private:
    ordered_json& j_;
};

ordered_json ColorJson(Color c) {
    return ordered_json::array({R(c.r), R(c.g), R(c.b), R(c.a)});
}

void DumpObject(const GameObject* go, ordered_json& out) {
    // Returning here also skips the children, so an inactive object hides its whole subtree from
    // the dump.
    if (!go->activeSelf()) return;
    ordered_json o;
    o["path"] = go->Path();
    Vec2 p = go->transform().position();
    o["position"] = ordered_json::array({R(p.x), R(p.y)});
    Rect r;
    if (ScriptRectOf(go, r))
        o["rect"] = ordered_json::array({R(r.x), R(r.y), R(r.width), R(r.height)});
    // The first Renderer or Graphic in component order supplies the colour and the sprite or text;
    // later ones appear only in the components list.
    for (auto& c : go->components()) {
        if (auto* ren = dynamic_cast<const Renderer*>(c.get())) {
            o["sprite"] = ren->spriteName();
            o["color"] = ColorJson(ren->tint());
            break;
        }
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (!g->labelText().empty()) {
                o["text"] = g->labelText();
            } else {
                o["sprite"] = g->spriteName();
            }
            o["color"] = ColorJson(g->color);
            break;
        }
    }
    ordered_json comps = ordered_json::array();
    for (auto& c : go->components()) {
        ordered_json cj;
        cj["type"] = c->TypeName();
        // Written only when false, so a missing key means enabled.
        if (!c->enabled()) cj["enabled"] = false;
        ordered_json fields = ordered_json::object();
        JsonInspector ins(fields);
        c->Inspect(ins);
        if (!fields.empty()) cj["fields"] = fields;
        comps.push_back(cj);
    }
    o["components"] = comps;
    out.push_back(o);
    for (auto& ch : go->transform().children()) DumpObject(ch.get(), out);
}

}  // namespace

bool ScreenRectOf(const GameObject* go, Rect& out) {
    if (UILayer::ScreenRect(go, out)) return true;
    Camera* cam = Camera::main();
    if (!cam) return false;
    Affine w2s = cam->worldToScreen();
    // A Renderer settles the answer even when it has no bounds to give; the collider is not tried
    // after it.
    if (auto* ren = go->GetComponent<Renderer>()) return ren->ScreenBounds(w2s, out);
    if (auto* col = go->GetComponent<Collider2D>()) {
        out = BoundsOf(w2s * go->transform().localToWorld(), col->LocalBounds());
        return true;
    }
    return false;
}

bool ScriptRectOf(const GameObject* go, Rect& out) {
    Rect r;
    if (!ScreenRectOf(go, r)) return false;
    // The upper edge becomes a distance from the top: on a screen 750 high, y 100 with height 50
    // has yMax 150, so the flipped y is 600.
    out = {r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height};
    return true;
}

std::string DumpJson() {
    ordered_json j;
    j["frame"] = Time::frameCount();
    j["time"] = R(Time::time());
    j["screen"] = ordered_json::array({Screen::width(), Screen::height()});
    j["activeScene"] = SceneManager::GetActiveScene().name();
    ordered_json scenes = ordered_json::array();
    ordered_json objects = ordered_json::array();
    for (Scene s : SceneManager::LoadedScenes()) {
        scenes.push_back(s.name());
        for (GameObject* root : s.GetRootGameObjects()) DumpObject(root, objects);
    }
    j["scenes"] = scenes;
    j["objects"] = objects;
    return j.dump();
}

}  // namespace app
