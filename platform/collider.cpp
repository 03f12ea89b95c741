#include "platform/collider.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/event_system.h"
#include "platform/inspector.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/renderer.h"

namespace wx {

namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> v;
    return v;
}

class ColliderRaycaster : public PointerRaycaster {
public:
    int priority() const override { return 100; }
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override {
        Camera* cam = Camera::main();
        if (!cam) return;
        Vec2 world = cam->ScreenToWorldPoint(screen);
        const auto& all = Collider2D::all();
        for (size_t i = 0; i < all.size(); ++i) {
            Collider2D* c = all[i];
            if (!c->isActiveAndEnabled() || !c->OverlapPoint(world)) continue;
            // Nearest is what is drawn on top: the sorting order of its renderer.
            double order = 0;
            if (auto* r = c->gameObject()->GetComponentInParent<Renderer>())
                order = r->sortingLayer * 1e6 + r->sortingOrder;
            out.push_back({c->gameObject(), order * 1e4 + static_cast<double>(i) * 1e-3});
        }
    }
};
}  // namespace

const std::vector<Collider2D*>& Collider2D::all() {
    return Registry();
}

void Collider2D::InstallRaycaster() {
    static ColliderRaycaster raycaster;
    EventSystem::AddRaycaster(&raycaster);
}

void Collider2D::OnEnable() {
    Registry().push_back(this);
    PhysicsSystem::EnsureInstalled();
}

void Collider2D::OnDisable() {
    std::erase(Registry(), this);
    PhysicsSystem::ColliderDisabled(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

void Collider2D::CopyColliderFields(Collider2D& to) const {
    to.isTrigger = isTrigger;
    to.offset = offset;
    to.density = density;
    to.friction = friction;
    to.bounciness = bounciness;
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    return OverlapLocal(transform().InverseTransformPoint(world));
}

Rect Collider2D::WorldBounds() const {
    return BoundsOf(transform().localToWorld(), LocalBounds());
}

void Collider2D::Inspect(Inspector& ins) const {
    ins.Field("isTrigger", isTrigger);
}

bool BoxCollider2D::OverlapLocal(Vec2 p) const {
    return LocalBounds().Contains(p);
}

Rect BoxCollider2D::LocalBounds() const {
    return {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
}

std::unique_ptr<Component> BoxCollider2D::Clone() const {
    auto c = std::make_unique<BoxCollider2D>();
    CopyColliderFields(*c);
    c->size = size;
    return c;
}

bool CircleCollider2D::OverlapLocal(Vec2 p) const {
    return (p - offset).SqrLength() <= radius * radius;
}

Rect CircleCollider2D::LocalBounds() const {
    return {offset.x - radius, offset.y - radius, 2 * radius, 2 * radius};
}

std::unique_ptr<Component> CircleCollider2D::Clone() const {
    auto c = std::make_unique<CircleCollider2D>();
    CopyColliderFields(*c);
    c->radius = radius;
    return c;
}

bool PolygonCollider2D::OverlapLocal(Vec2 p) const {
    // Even-odd rule.
    bool inside = false;
    size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points[i] + offset, b = points[j] + offset;
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x))
            inside = !inside;
    }
    return inside;
}

Rect PolygonCollider2D::LocalBounds() const {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (auto& q : points) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0 + offset.x, y0 + offset.y, x1 - x0, y1 - y0};
}

std::unique_ptr<Component> PolygonCollider2D::Clone() const {
    auto c = std::make_unique<PolygonCollider2D>();
    CopyColliderFields(*c);
    c->points = points;
    return c;
}

}  // namespace wx
