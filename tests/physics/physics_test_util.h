/*
 * Builds the boxes and balls of the physics tests and records trigger callbacks as text. MakeBox
 * adds no body, so its box is static until a test adds one, while MakeBall returns the body it
 * adds.
 */
#pragma once
// Small builders shared by the physics tests.
#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/object.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/test_runtime.h"

namespace wxtest {

inline wx::GameObject* MakeBox(const std::string& name, wx::Vec2 at, wx::Vec2 size,
                               bool trigger = false) {
    auto* go = wx::GameObject::Create(name);
    go->transform().localPosition = at;
    auto* box = go->AddComponent<wx::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

inline wx::Rigidbody2D* MakeBall(const std::string& name, wx::Vec2 at, float radius = 0.25f) {
    auto* go = wx::GameObject::Create(name);
    go->transform().localPosition = at;
    go->AddComponent<wx::CircleCollider2D>()->radius = radius;
    return go->AddComponent<wx::Rigidbody2D>();
}

// Counts trigger callbacks by the other collider's object name ("+name" / "-name").
class TriggerLog : public wx::Component {
public:
    // Has to be set before the first contact, because both handlers write through it. The
    // listener's own name comes first: a ball entering a zone gives "Zone+Ball" on the zone and
    // "Ball+Zone" on the ball.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(wx::Collider2D* other) override {
        log->push_back(gameObject()->name + "+" + other->gameObject()->name);
    }
    void OnTriggerExit2D(wx::Collider2D* other) override {
        log->push_back(gameObject()->name + "-" + other->gameObject()->name);
    }
};

}  // namespace wxtest
