/*
 * Enabled colliders stand in one shared registry, which the pointer raycaster walks in the order
 * they were enabled. It turns the screen point into a world point with the main camera, asks each
 * collider's HitsPointer, and ranks the hits by how late their art is drawn. Each shape answers
 * only in local space, through OverlapLocal and LocalBounds; the base class converts from and to
 * the world. Disabling or destroying a collider takes it out of the registry and, where needed,
 * out of the physics.
 */
#include "platform/collider.h"

#include <algorithm>
#include <unordered_map>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/inspector.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/renderer.h"

namespace wx {

namespace {
// Left to the OS at exit: colliders freed by other statics' destructors still take themselves out.
std::vector<Collider2D*>& Registry() {
    static auto* v = new std::vector<Collider2D*>;
    return *v;
}

class ColliderRaycaster : public PointerRaycaster {
public:
    int priority() const override { return 100; }
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override {
        Camera* cam = Camera::main();
        if (!cam) return;
        Vec2 world = cam->ScreenToWorldPoint(screen);
        const auto& all = Collider2D::all();
        bool ranked = false;
        for (size_t i = 0; i < all.size(); ++i) {
            Collider2D* c = all[i];
            if (!c->isActiveAndEnabled() || !c->HitsPointer(world)) continue;
            // The draw order is gathered at the first hit of each raycast, so a pointer over
            // nothing skips that work and a hit never uses an order left from an earlier raycast.
            if (!ranked) {
                Rank();
                ranked = true;
            }
            // Nearest is what is drawn on top: the last drawn of the renderers on its object
            // and below it (the art is often a child of the object that takes the taps); the
            // order colliders were switched on settles the rest.
            double drawn = -1;
            renderers_.clear();
            c->gameObject()->GetComponentsInChildren(renderers_);
            for (Renderer* r : renderers_) drawn = std::max(drawn, DrawIndex(r));
            // Still -1 when no renderer here or below is in the draw order; the art may then sit
            // on an object above.
            if (drawn < 0)
                if (auto* r = c->gameObject()->GetComponentInParent<Renderer>())
                    drawn = DrawIndex(r);
            // Draw rank outweighs registry order: rank 4 at registry index 7 gives 5000007, and an
            // undrawn collider at index 7 gives just 7. This holds while there are fewer than a
            // million colliders.
            out.push_back({c->gameObject(), (drawn + 1) * 1e6 + static_cast<double>(i)});
        }
    }

private:
    void Rank() {
        Engine::WorldRenderers(drawOrder_);
        index_.clear();
        for (size_t i = 0; i < drawOrder_.size(); ++i)
            index_[drawOrder_[i]] = static_cast<double>(i);
    }
    double DrawIndex(Renderer* r) const {
        auto it = index_.find(r);
        return it == index_.end() ? -1 : it->second;
    }
    std::vector<Renderer*> drawOrder_, renderers_;
    std::unordered_map<const Renderer*, double> index_;
};
}  // namespace

const std::vector<Collider2D*>& Collider2D::all() {
    return Registry();
}

void Collider2D::InstallRaycaster() {
    // Static because the event system is given its address; repeated calls pass the same one.
    static ColliderRaycaster raycaster;
    EventSystem::AddRaycaster(&raycaster);
}

Collider2D::~Collider2D() {
    // Freed without OnDisable: the hit tests and the physics must not find it again.
    std::erase(Registry(), this);
    // Null after a normal disable that released the shape. The derived part is already destroyed
    // here, so the virtual shape methods cannot be used on this object.
    if (physicsData) PhysicsSystem::ColliderDisabled(this);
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

// Shared by the Clone methods. physicsData is left out on purpose: it belongs to the original's
// shape, and a clone must start with null.
void Collider2D::CopyColliderFields(Collider2D& to) const {
    to.isTrigger = isTrigger;
    to.offset = offset;
    to.density = density;
    to.friction = friction;
    to.bounciness = bounciness;
    to.alphaHitTestMinimumThreshold = alphaHitTestMinimumThreshold;
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    return OverlapLocal(transform().InverseTransformPoint(world));
}

// The cheap shape test comes first. With a threshold of 0.5, two sprites of alpha 0.3 and 0.8 at
// the point make a hit, since one opaque enough is sufficient.
bool Collider2D::HitsPointer(Vec2 world) const {
    if (!OverlapPoint(world)) return false;
    if (alphaHitTestMinimumThreshold <= 0) return true;
    std::vector<SpriteRenderer*> art;
    gameObject()->GetComponentsInChildren(art);
    bool any = false;
    for (SpriteRenderer* r : art) {
        if (!r->enabled()) continue;
        // Counts any enabled sprite, even one transparent at this point, so the fallback below
        // applies only when there is no enabled sprite at all.
        any = true;
        if (r->AlphaAt(world) >= alphaHitTestMinimumThreshold) return true;
    }
    return !any;  // nothing drawn to consult: the shape decides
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
    // The offset is the centre: offset (1, 0) with size (2, 4) gives a corner at (0, -2).
    return {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
}

std::unique_ptr<Component> BoxCollider2D::Clone() const {
    auto c = std::make_unique<BoxCollider2D>();
    CopyColliderFields(*c);
    c->size = size;
    return c;
}

bool CircleCollider2D::OverlapLocal(Vec2 p) const {
    // Compares squares to avoid a root; a point exactly on the rim is inside.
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

// Index 0 is `points` and index i is paths_[i - 1], so two extra outlines make 0 to 2 valid. Any
// other index gets a shared empty outline, which keeps the returned reference valid.
const std::vector<Vec2>& PolygonCollider2D::GetPath(int i) const {
    static const std::vector<Vec2> kNone;
    if (i == 0) return points;
    if (i < 0 || i > static_cast<int>(paths_.size())) return kNone;
    return paths_[static_cast<size_t>(i - 1)];
}

void PolygonCollider2D::SetPath(int i, std::vector<Vec2> outline) {
    if (i < 0) return;
    if (i == 0) {
        points = std::move(outline);
        return;
    }
    // Setting outline 3 when there are no extra ones resizes to 3 and leaves outlines 1 and 2
    // empty; those never contain a point.
    if (static_cast<int>(paths_.size()) < i) paths_.resize(static_cast<size_t>(i));
    paths_[static_cast<size_t>(i - 1)] = std::move(outline);
}

void PolygonCollider2D::SetPathCount(int n) {
    // Subtracts the first outline, which lives in `points` and is not touched: 3 leaves two here,
    // 0 or 1 leaves none. A larger count adds empty outlines.
    paths_.resize(static_cast<size_t>(std::max(0, n - 1)));
}

namespace {
// Even-odd rule within one outline.
bool InsideOutline(const std::vector<Vec2>& pts, Vec2 offset, Vec2 p) {
    bool inside = false;
    size_t n = pts.size();
    if (n < 3) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = pts[i] + offset, b = pts[j] + offset;
        // The first half passes only edges that cross the point's height, so b.y - a.y is never
        // zero in the division. For a square from 0 to 2 and the point (1, 1), the left and right
        // edges cross but only the right one lies beyond the point: one flip, so inside.
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x))
            inside = !inside;
    }
    return inside;
}
}  // namespace

bool PolygonCollider2D::OverlapLocal(Vec2 p) const {
    for (int i = 0; i < pathCount(); ++i)
        if (InsideOutline(GetPath(i), offset, p)) return true;
    return false;
}

Rect PolygonCollider2D::LocalBounds() const {
    bool any = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < pathCount(); ++i)
        for (auto& q : GetPath(i)) {
            // The first point seeds the limits; starting from zero would stretch the bounds to the
            // origin.
            if (!any) {
                x0 = x1 = q.x;
                y0 = y1 = q.y;
                any = true;
            }
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
    if (!any) return {};
    return {x0 + offset.x, y0 + offset.y, x1 - x0, y1 - y0};
}

std::unique_ptr<Component> PolygonCollider2D::Clone() const {
    auto c = std::make_unique<PolygonCollider2D>();
    CopyColliderFields(*c);
    c->points = points;
    c->paths_ = paths_;
    return c;
}

}  // namespace wx
