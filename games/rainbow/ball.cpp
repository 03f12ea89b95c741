/*
 * Flies one ball from launcher to cloud. Throw detaches it and hands its motion to the physics
 * body; the trigger callback then reports the first cloud met to both the cloud and the
 * controller. A ball that meets none is destroyed after two seconds.
 */
#include "games/rainbow/ball.h"

#include <algorithm>

#include "games/rainbow/cloud.h"
#include "games/rainbow/controller.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/physics/rigidbody2d.h"

namespace Rainbow {

void Ball::Awake() {
    if (!body) body = gameObject()->GetComponent<wx::Rigidbody2D>();
}

// Raising y to 0.2 keeps shots from going level or down: (0.6, -0.8) becomes (0.6, 0.2), then
// about (0.95, 0.32) at unit length. Coinciding points give straight up.
wx::Vec2 Ball::Direction(wx::Vec2 from, wx::Vec2 target) {
    wx::Vec2 d = (target - from).Normalized();
    if (d.x == 0 && d.y == 0) d = {0, 1};
    d.y = std::max(d.y, 0.2f);
    return d.Normalized();
}

void Ball::Throw(Quillon::Vector3 targetPosition) {
    wx::Vec2 from = transform().position();
    transform().SetParent(nullptr);
    thrown_ = true;
    wx::Vec2 d = Direction(from, {targetPosition.x, targetPosition.y});
    float speed = controller ? controller->ballSpeed : 1.0f;
    if (wx::Rigidbody2D* rb = body.get()) {
        rb->simulated = true;
        rb->SetPosition(from);
        rb->SetVelocity(d * speed);
    }
    wx::Destroy(gameObject(), 2.0f);
}

void Ball::OnTriggerEnter2D(wx::Collider2D* other) {
    if (!thrown_ || burst_ || !other) return;
    Cloud* cloud = other->gameObject()->GetComponentInParent<Cloud>();
    if (!cloud) return;
    // Set first, so a ball touching two clouds scores once.
    burst_ = true;
    cloud->Hit();
    if (Controller* c = controller.get()) c->Hit();
    wx::Destroy(gameObject());
}

void Ball::Inspect(wx::Inspector& ins) const {
    ins.Field("thrown", thrown_);
}

}  // namespace Rainbow
