/*
 * Launches a waiting ball toward a point and, on its first touch of a target, reports the hit to
 * target and controller before the ball is destroyed.
 */
#include "games/wakamole/ball.h"

#include <algorithm>

#include "games/wakamole/controler.h"
#include "games/wakamole/target.h"
#include "platform/anim/particle_system.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/physics/rigidbody2d.h"

namespace Wakamole {

void Ball::Throw(Quillon::Vector3 targetPosition) {
    transform().SetParent(nullptr);
    thrown_ = true;
    wx::Vec2 from = transform().position();
    wx::Vec2 d = wx::Vec2{targetPosition.x, targetPosition.y} - from;
    float len = d.Length();
    // A tap right on the ball has no direction, so it goes straight up.
    d = len > 1e-6f ? d / len : wx::Vec2{0, 1};
    // A tap below the hand still sends the ball a little upward, into the meadow.
    d.y = std::max(d.y, 0.2f);
    // Raising y lengthens the vector: (1, 0) became (1, 0.2), about 1.02 long, and would fly too
    // fast.
    d = d.Normalized();
    float speed = controller ? controller->ballSpeed : 1.0f;
    if (wx::Rigidbody2D* rb = body.get()) {
        rb->simulated = true;
        rb->SetPosition(from);
        rb->SetVelocity(d * speed);
    }
    // Removes a ball that hits nothing.
    wx::Destroy(gameObject(), 2.0f);
}

void Ball::OnTriggerEnter2D(wx::Collider2D* other) {
    // burst_ keeps one ball from scoring twice.
    if (!thrown_ || burst_ || !other) return;
    Target* target = other->gameObject()->GetComponent<Target>();
    if (!target) return;
    burst_ = true;
    target->Hit();
    if (Controler* c = controller.get()) c->Hit();
    if (wx::ParticleSystem* ps = particles.get()) {
        ps->Emit(15);
        // Detached so the puff outlives the ball.
        ps->transform().SetParent(nullptr);
        wx::Destroy(ps->gameObject(), 1.0f);
    }
    wx::Destroy(gameObject());
}

void Ball::Inspect(wx::Inspector& ins) const {
    ins.Field("thrown", thrown_);
}

}  // namespace Wakamole
