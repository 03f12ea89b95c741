#pragma once
// Shapes in the world that catch the pointer and, with a body, take part in physics.
// The shape is in the object's local space (offset and size scale with the transform).
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    // Surface of the physics shape. Density only weighs when the body computes its own mass.
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;
    // Above 0, the pointer only hits where the sprites drawn on this object or below it are at
    // least this opaque (irregular pictures on a box or circle); the physics keeps the shape.
    float alphaHitTestMinimumThreshold = 0;

    // The body that carries this shape: the nearest one on this object or above (null: static).
    Rigidbody2D* attachedRigidbody() const;

    virtual bool OverlapLocal(Vec2 local) const = 0;
    // Bounds in the object's local space.
    virtual Rect LocalBounds() const = 0;
    bool OverlapPoint(Vec2 world) const;
    Rect WorldBounds() const;
    // Whether a pointer at this world point lands on it: the shape, and the picture's alpha
    // when `alphaHitTestMinimumThreshold` asks for it.
    bool HitsPointer(Vec2 world) const;

    // Enabled colliders, in the order they were enabled.
    static const std::vector<Collider2D*>& all();
    // Registers the pointer hit test against colliders with the event system (once).
    static void InstallRaycaster();

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& ins) const override;

    // The physics world keeps its own data here (null while it has no shape in a world).
    void* physicsData = nullptr;

protected:
    void CopyColliderFields(Collider2D& to) const;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool OverlapLocal(Vec2 local) const override;
    Rect LocalBounds() const override;
    std::unique_ptr<Component> Clone() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapLocal(Vec2 local) const override;
    Rect LocalBounds() const override;
    std::unique_ptr<Component> Clone() const override;
};

// One or more closed outlines (any winding); a point inside any of them is inside. Outlines
// are not holes of one another.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // the first outline

    int pathCount() const {
        return points.empty() && paths_.empty() ? 0 : 1 + static_cast<int>(paths_.size());
    }
    // Outline `i` (empty past the last).
    const std::vector<Vec2>& GetPath(int i) const;
    // Sets outline `i`, adding empty ones before it when needed.
    void SetPath(int i, std::vector<Vec2> outline);
    // Keeps the first `n` outlines (at least the first).
    void SetPathCount(int n);

    bool OverlapLocal(Vec2 local) const override;
    Rect LocalBounds() const override;
    std::unique_ptr<Component> Clone() const override;

private:
    std::vector<std::vector<Vec2>> paths_;  // outlines after the first
};

}  // namespace wx
