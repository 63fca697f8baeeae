/*
 * Keeps a list of the colliders that exist and answers point, ray and overlap queries by turning
 * them into world-space polygons and testing those. Colliders enter the list in their constructors
 * and leave it in the destructor, so results follow construction order unless a query ranks them.
 * The step tests active pairs against each other, compares the result with the contacts kept from
 * the step before, and sends enter and exit calls for the differences.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/GameObject.h"

namespace engine {
namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> r;
    return r;
}

// Even-odd rule: counts the edges crossed to the right of the point. In the square (0,0) to (2,2),
// the point (1,1) has only the edge at x = 2 on its right, so it is inside. The paired y tests
// count a shared vertex once and skip level edges, which also keeps the divisor from being zero.
bool PointInPolygon(const std::vector<Vector2>& pts, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2& a = pts[i];
        const Vector2& b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Solves p1 + r*t = q1 + s*u; the segments meet when t and u both lie in 0..1. For (0,0)-(4,0) and
// (1,-1)-(1,1), denom is 8 and t is 2/8 = 0.25, a quarter of the way along the first. Parallel
// segments report no crossing, even when they lie on each other.
bool SegmentsCross(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2, float* t) {
    Vector2 r = p2 - p1, s = q2 - q1;
    float denom = Vector2::Cross(r, s);
    if (std::fabs(denom) < 1e-9f) return false;
    float tt = Vector2::Cross(q1 - p1, s) / denom;
    float uu = Vector2::Cross(q1 - p1, r) / denom;
    if (tt < 0 || tt > 1 || uu < 0 || uu > 1) return false;
    if (t) *t = tt;
    return true;
}

bool PolygonsOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()], nullptr)) return true;
    // With no edges crossing, the polygons are either apart or one lies within the other, so one
    // vertex of each settles it.
    return PointInPolygon(a, b[0]) || PointInPolygon(b, a[0]);
}

bool Usable(const Collider2D* c, uint32_t mask) {
    return c->isActiveAndEnabled() && (mask & (1u << c->gameObject()->layer()));
}

Rigidbody2D* BodyOf(const Collider2D* c) { return c->gameObject()->GetComponentInParent<Rigidbody2D>(); }
}  // namespace

Collider2D::Collider2D() { Registry().push_back(this); }
// Copying doesn't run the default constructor, so a copy has to list itself.
Collider2D::Collider2D(const Collider2D& o) : Component(o), isTrigger(o.isTrigger), offset(o.offset) {
    Registry().push_back(this);
}
Collider2D::~Collider2D() { std::erase(Registry(), this); }
const std::vector<Collider2D*>& Collider2D::All() { return Registry(); }

bool Collider2D::OverlapPoint(Vector2 world) const {
    std::vector<Vector2> poly;
    WorldPolygon(poly);
    return poly.size() >= 3 && PointInPolygon(poly, world);
}

Rect Collider2D::WorldBounds() const {
    std::vector<Vector2> poly;
    WorldPolygon(poly);
    if (poly.empty()) return {};
    float x0 = poly[0].x, x1 = poly[0].x, y0 = poly[0].y, y1 = poly[0].y;
    for (auto& p : poly) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void BoxCollider2D::WorldPolygon(std::vector<Vector2>& out) const {
    const Affine2D& m = gameObject()->WorldMatrix();
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    out = {m.Apply({offset.x - hx, offset.y - hy}), m.Apply({offset.x + hx, offset.y - hy}),
           m.Apply({offset.x + hx, offset.y + hy}), m.Apply({offset.x - hx, offset.y + hy})};
}

void PolygonCollider2D::WorldPolygon(std::vector<Vector2>& out) const {
    const Affine2D& m = gameObject()->WorldMatrix();
    out.clear();
    for (auto& p : points) out.push_back(m.Apply(p + offset));
}

void CircleCollider2D::WorldPolygon(std::vector<Vector2>& out) const {
    const Affine2D& m = gameObject()->WorldMatrix();
    out.clear();
    // The corners lie on the circle and the edges inside it: halfway between two corners a radius
    // of 0.5 reaches only about 0.49.
    for (int i = 0; i < 16; ++i) {
        float a = i * (2 * kPi / 16);
        out.push_back(m.Apply({offset.x + std::cos(a) * radius, offset.y + std::sin(a) * radius}));
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t mask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Registry())
        if (Usable(c, mask) && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::GetRayIntersection(Vector3 worldPoint, uint32_t mask) {
    RaycastHit2D best;
    float bestZ = 0;
    for (Collider2D* c : OverlapPointAll(worldPoint.xy(), mask)) {
        float z = c->gameObject()->position().z;
        // On equal z the collider listed first stays.
        if (!best.collider || z < bestZ) {
            best.collider = c;
            best.point = worldPoint.xy();
            bestZ = z;
        }
    }
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    RaycastHit2D best;
    Vector2 dir = direction.Normalized();
    Vector2 end = origin + dir * distance;
    std::vector<Vector2> poly;
    for (Collider2D* c : Registry()) {
        if (!Usable(c, mask)) continue;
        c->WorldPolygon(poly);
        if (poly.size() < 3) continue;
        // 2 stands for no hit, as crossings give 0..1. An origin inside the shape counts as a hit
        // at distance 0; otherwise t = 0.25 over a distance of 10 gives 2.5.
        float hitT = 2;
        if (PointInPolygon(poly, origin)) hitT = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            float t;
            if (SegmentsCross(origin, end, poly[i], poly[(i + 1) % poly.size()], &t))
                hitT = std::min(hitT, t);
        }
        if (hitT <= 1 && (!best.collider || hitT * distance < best.distance)) {
            best.collider = c;
            best.distance = hitT * distance;
            best.point = origin + dir * best.distance;
        }
    }
    return best;
}

bool Physics2D::Overlap(const Collider2D& a, const Collider2D& b) {
    std::vector<Vector2> pa, pb;
    a.WorldPolygon(pa);
    b.WorldPolygon(pb);
    return PolygonsOverlap(pa, pb);
}

std::set<std::pair<uint32_t, uint32_t>>& Physics2D::Contacts() {
    static std::set<std::pair<uint32_t, uint32_t>> contacts;
    return contacts;
}

// Sends no exit calls; pairs still overlapping at the next step are reported as entered again.
void Physics2D::Reset() { Contacts().clear(); }

namespace {
void SendTrigger(Collider2D* self, Collider2D* other, bool enter) {
    Handle<Collider2D> selfH(self), otherH(other);
    // Every component of the collider's object hears it, like the engine's messages.
    auto comps = self->gameObject()->GetComponents<Component>();
    // Handles rather than pointers, since a call may destroy components still waiting their turn,
    // or the other collider; both are looked up again before each call.
    std::vector<Handle<Component>> handles(comps.begin(), comps.end());
    for (auto& h : handles) {
        Component* c = h.Get();
        if (!c || !otherH) continue;
        if (enter)
            c->OnTriggerEnter2D(otherH.Get());
        else
            c->OnTriggerExit2D(otherH.Get());
    }
}
}  // namespace

void Physics2D::Step() {
    // Candidates: active trigger pairs where at least one side has a simulated body.
    std::vector<Collider2D*> cols;
    for (Collider2D* c : Registry())
        if (c->isActiveAndEnabled()) cols.push_back(c);
    std::map<uint32_t, Collider2D*> byIndex;
    for (Collider2D* c : cols) byIndex[c->GetInstanceID().index] = c;
    std::set<std::pair<uint32_t, uint32_t>> now;
    std::vector<std::vector<Vector2>> polys(cols.size());
    std::vector<Rect> bounds(cols.size());
    // Each collider's body once a step, not once a pair: a battle field holds hundreds.
    std::vector<Rigidbody2D*> bodies(cols.size());
    std::vector<char> simulated(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        cols[i]->WorldPolygon(polys[i]);
        bounds[i] = cols[i]->WorldBounds();
        bodies[i] = BodyOf(cols[i]);
        simulated[i] = bodies[i] && bodies[i]->isActiveAndEnabled() && bodies[i]->simulated;
    }
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j) {
            Collider2D *a = cols[i], *b = cols[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            Rigidbody2D *ra = bodies[i], *rb = bodies[j];
            bool simA = simulated[i], simB = simulated[j];
            if (!simA && !simB) continue;
            // A collider with no body may meet a simulated one, but a body switched off on either
            // side drops the pair.
            if ((ra && !ra->simulated) || (rb && !rb->simulated)) continue;
            // Cheap rejection before the edge-by-edge test; zero-width bounds go on to the exact
            // test.
            if (!bounds[i].Overlaps(bounds[j]) && !(bounds[i].width == 0 || bounds[j].width == 0)) continue;
            if (!PolygonsOverlap(polys[i], polys[j])) continue;
            uint32_t x = a->GetInstanceID().index, y = b->GetInstanceID().index;
            // Smaller index first, so a pair has one key whatever the order of the list.
            now.insert({std::min(x, y), std::max(x, y)});
        }
    auto& prev = Contacts();
    std::vector<std::pair<uint32_t, uint32_t>> entered, exited;
    for (auto& p : now)
        if (!prev.count(p)) entered.push_back(p);
    for (auto& p : prev)
        if (!now.count(p)) exited.push_back(p);
    // With (3,7) before and (3,9) now, 3 and 7 get exit calls, 3 and 9 enter calls. The set is
    // stored before the calls go out, so a Reset made by one of them stays in effect.
    prev = now;
    for (auto& [x, y] : exited) {
        // Only colliders active at the start of this step are in the map, so a pair that ended
        // because one was disabled or destroyed gets no exit calls.
        Collider2D *a = byIndex.count(x) ? byIndex[x] : nullptr, *b = byIndex.count(y) ? byIndex[y] : nullptr;
        if (a && b) {
            SendTrigger(a, b, false);
            SendTrigger(b, a, false);
        }
    }
    for (auto& [x, y] : entered) {
        Collider2D *a = byIndex[x], *b = byIndex[y];
        Handle<Collider2D> ha(a), hb(b);
        SendTrigger(a, b, true);
        // The calls made for a may destroy either collider.
        if (ha && hb) SendTrigger(b, a, true);
    }
}

}  // namespace engine
