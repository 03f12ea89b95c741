/*
 * Answers point, circle and ray queries over the physics worlds and passes gravity, hooks and
 * stepping on to PhysicsSystem. A query syncs the worlds first, then asks each one for fixtures
 * near the area, tests those exactly and maps them back to colliders. Overlap queries share one
 * collecting path that can stop at the first hit, while the raycast compares the nearest hit of
 * each world.
 */
#include "platform/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/collider.h"
#include "platform/physics/physics_system.h"

namespace wx {

namespace {

bool Wanted(const b2Fixture* f) {
    return Physics2D::queriesHitTriggers || !f->IsSensor();
}

// A collider cut into several fixtures is listed once, and a fixture with no live collider is
// passed over.
void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// Fixtures whose box meets the query's, tested exactly by `hit`.
template <class Hit>
class Query : public b2QueryCallback {
public:
    Query(Hit hit, std::vector<Collider2D*>& out, bool first)
        : hit_(hit), out_(out), first_(first) {}
    bool ReportFixture(b2Fixture* f) override {
        // Box2D goes on with the query on true and ends it on false.
        if (!Wanted(f) || !hit_(f)) return true;
        AddUnique(out_, PhysicsSystem::ColliderOf(f));
        return !(first_ && !out_.empty());
    }

private:
    Hit hit_;
    std::vector<Collider2D*>& out_;
    bool first_;
};

template <class Hit>
void RunQuery(const b2AABB& box, Hit hit, std::vector<Collider2D*>& out, bool first) {
    // Without this, objects moved since the last sync would be found at their old places.
    PhysicsSystem::Sync();
    Query<Hit> q(hit, out, first);
    for (int i = 0; i < PhysicsSystem::WorldCount(); ++i) {
        PhysicsSystem::WorldAt(i)->QueryAABB(&q, box);
        // Returning false from the callback ends only this world's query, so the loop needs its
        // own exit.
        if (first && !out.empty()) return;
    }
}

void PointQuery(Vec2 p, std::vector<Collider2D*>& out, bool first) {
    b2Vec2 bp(p.x, p.y);
    b2AABB box;
    // The box only has to catch candidates around the point; TestPoint decides.
    box.lowerBound = bp - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = bp + b2Vec2(1e-4f, 1e-4f);
    RunQuery(
        box, [bp](b2Fixture* f) { return f->TestPoint(bp); }, out, first);
}

void CircleQuery(Vec2 c, float r, std::vector<Collider2D*>& out, bool first) {
    r = std::max(r, 0.0f);
    b2CircleShape circle;
    // A radius of zero or less acts as a tiny disc, so the overlap test still has a shape to work
    // with.
    circle.m_radius = std::max(r, 1e-4f);
    b2Transform at(b2Vec2(c.x, c.y), b2Rot(0));
    b2AABB box;
    box.lowerBound = b2Vec2(c.x - r, c.y - r);
    box.upperBound = b2Vec2(c.x + r, c.y + r);
    auto hit = [&circle, at](b2Fixture* f) {
        const b2Shape* s = f->GetShape();
        for (int32 i = 0; i < s->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, s, i, at, f->GetBody()->GetTransform())) return true;
        return false;
    };
    RunQuery(box, hit, out, first);
}

// Ends up with the nearest wanted fixture. Hits come in no set order, but each returned fraction
// shortens the ray, so after a hit at 0.4 one at 0.7 is no longer reported.
class ClosestRay : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!Wanted(f)) return -1;  // ignore and go on
        fixture = f;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;  // only nearer hits from now on
    }
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
};

}  // namespace

Vec2 Physics2D::gravity(Scene scene) {
    return PhysicsSystem::GravityOf(scene.handle());
}

void Physics2D::SetGravity(Scene scene, Vec2 g) {
    PhysicsSystem::SetGravityOf(scene.handle(), g);
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    std::vector<Collider2D*> out;
    PointQuery(world, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> out;
    PointQuery(world, out, false);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius) {
    std::vector<Collider2D*> out;
    CircleQuery(center, radius, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius) {
    std::vector<Collider2D*> out;
    CircleQuery(center, radius, out, false);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    RaycastHit2D best;
    Vec2 dir = direction.Normalized();
    // Box2D wants a finite segment; nothing in a scene lies this far out.
    float len = std::min(std::isfinite(distance) ? distance : 1e5f, 1e5f);
    // A zero direction, or a finite distance that is not above zero, gives an empty hit.
    if (dir.SqrLength() == 0 || !(len > 0)) return best;
    PhysicsSystem::Sync();
    b2Vec2 p1(origin.x, origin.y), p2(origin.x + dir.x * len, origin.y + dir.y * len);
    for (int i = 0; i < PhysicsSystem::WorldCount(); ++i) {
        ClosestRay ray;
        PhysicsSystem::WorldAt(i)->RayCast(&ray, p1, p2);
        if (!ray.fixture) continue;
        float d = ray.fraction * len;
        // On a tie the world met first keeps its hit.
        if (best.collider && d >= best.distance) continue;
        Collider2D* c = PhysicsSystem::ColliderOf(ray.fixture);
        if (!c) continue;
        best.collider = c;
        best.point = {ray.point.x, ray.point.y};
        best.normal = {ray.normal.x, ray.normal.y};
        best.distance = d;
        best.fraction = ray.fraction;
    }
    // The ray may have been cut to 100000 units, so the fraction is put back in terms of the asked
    // distance: a hit at 50000 with distance 200000 gives 0.25, not 0.5. For an infinite distance
    // it stays relative to the cut ray.
    if (best.collider && std::isfinite(distance) && distance > 0)
        best.fraction = best.distance / distance;
    return best;
}

int Physics2D::AddFixedUpdate(const Object* owner, std::function<void(float)> fn) {
    return PhysicsSystem::AddFixedUpdate(owner, std::move(fn));
}

void Physics2D::RemoveFixedUpdate(int id) {
    PhysicsSystem::RemoveFixedUpdate(id);
}

void Physics2D::SyncTransforms() {
    PhysicsSystem::Sync();
}

void Physics2D::Simulate(float dt) {
    // Zero and negative steps are ignored; the frame's accumulated time is left alone.
    if (dt > 0) PhysicsSystem::Step(dt);
}

int Physics2D::bodyCount() {
    // Includes the static bodies made for colliders without a rigidbody and the ground bodies that
    // joints hold to.
    int n = 0;
    for (int i = 0; i < PhysicsSystem::WorldCount(); ++i)
        n += PhysicsSystem::WorldAt(i)->GetBodyCount();
    return n;
}

}  // namespace wx
