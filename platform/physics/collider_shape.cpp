/*
 * Turns a collider into circles and convex polygons in the space of its body, appending them to
 * the caller's list. Boxes and polygon paths are mapped corner by corner first, then wound
 * counter-clockwise and cleaned. What is left goes out whole if it is convex and small enough, and
 * is cut into triangles otherwise. Winding, edge lengths and convexity are all judged on mapped
 * corners, so a mirroring or shrinking transform is already accounted for.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/collider.h"

namespace wx {

namespace {

// Box2D welds corners closer than half its slop and rejects slivers; stay well clear of both.
constexpr float kMinEdge = 0.005f;
// Pieces with less area than this are dropped by AddPolygon.
constexpr float kMinArea = 1e-5f;
constexpr size_t kMaxCorners = 8;

// Twice the signed area of triangle abc, positive when c lies left of the line from a to b: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    // j trails i by one corner and starts at the last, so the closing edge is counted too.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

// Drops corners that sit on their neighbour or on the line through both neighbours.
void Clean(std::vector<Vec2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
            float edge = Vec2::Distance(prev, cur);
            float span = std::max(Vec2::Distance(prev, next), 1e-12f);
            // Cross divided by span is the height of cur over the line from prev to next; a corner
            // less than 0.0005 off that line goes.
            if (edge < kMinEdge || std::fabs(Cross(prev, cur, next)) / span < kMinEdge * 0.1f) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                // The erase gives other corners new neighbours, so the scan starts again.
                break;
            }
        }
    }
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as inside; the corners must be counter-clockwise.
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

void AddPolygon(std::vector<Vec2> p, std::vector<ColliderShape>& out) {
    if (p.size() < 3 || std::fabs(SignedArea(p)) < kMinArea) return;
    ColliderShape s;
    s.points = std::move(p);
    out.push_back(std::move(s));
}

// Ear clipping; the outline is counter-clockwise and clean.
void Triangulate(std::vector<Vec2> p, std::vector<ColliderShape>& out) {
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t ip = (i + p.size() - 1) % p.size(), in = (i + 1) % p.size();
            Vec2 a = p[ip], b = p[i], c = p[in];
            // A reflex or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < p.size() && empty; ++k)
                if (k != ip && k != i && k != in && InTriangle(p[k], a, b, c)) empty = false;
            if (!empty) continue;
            AddPolygon({a, b, c}, out);
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was cut so far
    }
    if (p.size() == 3) AddPolygon(p, out);
}

// One outline in the collider's local space, mapped by `m`, as convex pieces.
void AddOutline(std::vector<Vec2> p, const Affine& m, std::vector<ColliderShape>& out);

}  // namespace

void BuildColliderShapes(const Collider2D& c, const Affine& m, std::vector<ColliderShape>& out) {
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
        ColliderShape s;
        s.circle = true;
        s.center = m.Apply(circle->offset);
        // A circle cannot become an ellipse, so the larger scale wins: radius 1 under scales 2 and
        // 3 becomes 3.
        s.radius = std::fabs(circle->radius) * std::max(sx, sy);
        if (s.radius >= kMinEdge) out.push_back(s);
        return;
    }
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        Rect r = box->LocalBounds();
        AddOutline({{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}, m, out);
    } else if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        for (int i = 0; i < poly->pathCount(); ++i) {
            std::vector<Vec2> p;
            for (Vec2 q : poly->GetPath(i)) p.push_back(q + poly->offset);
            AddOutline(std::move(p), m, out);
        }
    }
}

namespace {

void AddOutline(std::vector<Vec2> p, const Affine& m, std::vector<ColliderShape>& out) {
    for (Vec2& q : p) q = m.Apply(q);
    if (p.size() < 3) return;
    // A mirroring transform flips the winding, and the tests below expect left turns.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    Clean(p);
    if (p.size() < 3) return;
    if (p.size() <= kMaxCorners && IsConvex(p)) {
        AddPolygon(std::move(p), out);
    } else {
        Triangulate(std::move(p), out);
    }
}

}  // namespace

}  // namespace wx
