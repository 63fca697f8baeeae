#pragma once
// 2D colliders, kinematic bodies, point and ray queries, and trigger
// enter/exit calls checked at each fixed step.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;
    bool isTrigger = false;
    Vector2 offset;
    // The shape as a convex or simple polygon in world space.
    virtual void WorldPolygon(std::vector<Vector2>& out) const = 0;
    bool OverlapPoint(Vector2 world) const;
    Rect WorldBounds() const;
    static const std::vector<Collider2D*>& All();
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    const char* TypeName() const override { return "BoxCollider2D"; }
    Vector2 size{1, 1};
    void WorldPolygon(std::vector<Vector2>& out) const override;
};

class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    const char* TypeName() const override { return "PolygonCollider2D"; }
    std::vector<Vector2> points;  // local to the object
    void WorldPolygon(std::vector<Vector2>& out) const override;
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
public:
    const char* TypeName() const override { return "CircleCollider2D"; }
    float radius = 0.5f;
    void WorldPolygon(std::vector<Vector2>& out) const override;  // a 16-gon
};

// Marks an object as a body for trigger contacts; `simulated` off removes it from them.
class Rigidbody2D : public ComponentT<Rigidbody2D> {
public:
    const char* TypeName() const override { return "Rigidbody2D"; }
    bool isKinematic = true;
    bool simulated = true;
    float gravityScale = 0;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // Colliders containing the point, on the layers of the mask.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    uint32_t layerMask = Layers::DefaultRaycastMask);
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = Layers::DefaultRaycastMask);
    // A ray straight into the screen at a world point: the front-most collider (smallest z) hit.
    static RaycastHit2D GetRayIntersection(Vector3 worldPoint,
                                           uint32_t layerMask = Layers::DefaultRaycastMask);
    // A ray in the plane: the nearest collider crossed within `distance`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e9f,
                                uint32_t layerMask = Layers::DefaultRaycastMask);
    static bool Overlap(const Collider2D& a, const Collider2D& b);
    // One fixed step of trigger bookkeeping: enter and exit calls for changed pairs.
    static void Step();
    static void Reset();

private:
    static std::set<std::pair<uint32_t, uint32_t>>& Contacts();
};

}  // namespace engine
