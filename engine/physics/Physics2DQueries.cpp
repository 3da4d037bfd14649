// Ray casts and overlap queries of Physics2D.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Physics2D.h"

namespace eng {
namespace {

// The tree's user data holds the slot index itself packed into a pointer, not an address, so it
// must be cast back and never dereferenced.
int32_t slotOf(void* userData) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(userData));
}

// A ray that starts inside a box clips the search to (almost) zero length without ending it, so
// that among several boxes around the origin the earliest registered one wins.
constexpr float kInsideClip = 1e-12f;
// Without this bound an infinite ray along (1, 0) would get an end y of 0 * infinity, which is
// NaN.
constexpr float kLongestRay = 1e6f;

}  // namespace

// A layer outside 0 to 31 is matched as layer 0, which also keeps the shift within the width of
// the mask. With queriesHitTriggers off, triggers are left out whatever their layer.
bool Physics2D::passesQuery(const ColliderSlot& s, uint32_t mask) const {
    int layer = s.collider->gameObject().layer;
    uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 1u;
    return (bit & mask) != 0 && (queriesHitTriggers || !s.collider->isTrigger);
}

// Gathers the nearest hit while the tree walks the ray. What the callback returns steers the walk:
// a negative value leaves the ray alone, and a positive one shortens it to that fraction, so boxes
// farther off are no longer visited.
struct Physics2D::RayCollector {
    const Physics2D* self;
    uint32_t mask;
    b2Vec2 dir;
    int32_t best = -1;
    float bestFraction = 2;
    b2Vec2 bestNormal{0, 0};

    // Equal fractions are settled by the lower serial, so the result doesn't depend on the order
    // in which the tree visits boxes: with two hits at 0.25 and serials 7 and 3, serial 3 stays
    // whichever comes first.
    void consider(int32_t slot, float fraction, b2Vec2 normal) {
        const auto& slots = self->slots_;
        if (best >= 0 && (fraction > bestFraction || (fraction == bestFraction &&
                                                      slots[static_cast<size_t>(slot)].serial >
                                                          slots[static_cast<size_t>(best)].serial)))
            return;
        best = slot;
        bestFraction = fraction;
        bestNormal = normal;
    }

    float RayCastCallback(const b2RayCastInput& in, int32_t proxyId) {
        int32_t slot = slotOf(self->broad_.userData(proxyId));
        const ColliderSlot& s = self->slots_[static_cast<size_t>(slot)];
        if (!self->passesQuery(s, mask)) return -1.0f;  // skip, keep the ray as it is
        if (self->queriesStartInColliders && s.shape.TestPoint(s.xf, in.p1)) {
            consider(slot, 0.0f, -dir);
            return kInsideClip;
        }
        b2RayCastOutput out;
        // Box2D reports no hit for a ray that starts inside a polygon, so with
        // queriesStartInColliders off a box around the origin is passed over and the ray can hit
        // what lies beyond.
        if (!s.shape.RayCast(&out, in, s.xf, 0)) return -1.0f;
        consider(slot, out.fraction, out.normal);
        // A hit right at the origin has fraction 0, and returning 0 would end the cast before an
        // equally near box with a lower serial is seen, hence the tiny lower limit.
        return std::max(bestFraction, kInsideClip);
    }
};

// Narrows candidates from cheap to costly: filter, bounding boxes, then exact shapes. The callback
// returns true even after a match, because false would stop the query.
struct Physics2D::OverlapCollector {
    const Physics2D* self;
    const b2PolygonShape* shape;
    const b2Transform* xf;
    b2AABB box;
    uint32_t mask;
    const BoxCollider2D* skip;
    std::vector<BoxCollider2D*>* out;

    bool QueryCallback(int32_t proxyId) {
        const ColliderSlot& s =
            self->slots_[static_cast<size_t>(slotOf(self->broad_.userData(proxyId)))];
        if (s.collider == skip || !self->passesQuery(s, mask)) return true;
        // The tree works with enlarged boxes, so a candidate may be near without its own bounds
        // touching; this drops it before the exact test.
        if (!b2TestOverlap(s.aabb, box)) return true;
        if (b2TestOverlap(shape, 0, &s.shape, 0, *xf, s.xf)) out->push_back(s.collider);
        return true;
    }
};

// Returns an empty hit for a zero or non-finite direction, a non-finite origin or a NaN distance.
// Infinite distance is accepted and shortened.
RaycastHit Physics2D::raycast(Vec2 origin, Vec2 direction, float distance,
                              uint32_t layerMask) const {
    RaycastHit hit;
    Vec2 dir = direction.normalized();
    if (dir.x == 0 && dir.y == 0) return hit;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(dir.x) ||
        !std::isfinite(dir.y) || std::isnan(distance))
        return hit;
    distance = std::min(distance, kLongestRay);  // "as far as it goes" stays finite for Box2D
    if (!(distance > 0)) {
        // No length: only a box around the origin can be hit.
        if (!queriesStartInColliders) return hit;
        if (BoxCollider2D* c = overlapPoint(origin, layerMask)) {
            hit.collider = c;
            hit.gameObject = &c->gameObject();
            hit.rigidbody = attachedBody(*c);
            hit.point = origin;
            hit.normal = -dir;
        }
        return hit;
    }
    b2RayCastInput in;
    in.p1 = b2Vec2(origin.x, origin.y);
    in.p2 = b2Vec2(origin.x + dir.x * distance, origin.y + dir.y * distance);
    in.maxFraction = 1.0f;
    RayCollector rc{this, layerMask, b2Vec2(dir.x, dir.y)};
    broad_.rayCast(&rc, in);
    if (rc.best < 0) return hit;
    const ColliderSlot& s = slots_[static_cast<size_t>(rc.best)];
    hit.collider = s.collider;
    hit.gameObject = &s.collider->gameObject();
    hit.rigidbody = s.body;
    hit.fraction = rc.bestFraction;
    // The fraction refers to the shortened ray: for an infinite request, fraction 0.00001 of
    // 1,000,000 units gives distance 10.
    hit.distance = rc.bestFraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = {rc.bestNormal.x, rc.bestNormal.y};
    return hit;
}

// Appends to `out` without clearing it and returns only the number added. `skip` may be null.
size_t Physics2D::overlapShape(const b2PolygonShape& shape, const b2Transform& xf,
                               std::vector<BoxCollider2D*>& out, uint32_t mask,
                               const BoxCollider2D* skip) const {
    size_t start = out.size();
    OverlapCollector oc{this, &shape, &xf, {}, mask, skip, &out};
    shape.ComputeAABB(&oc.box, xf, 0);
    broad_.query(&oc, oc.box);
    // Only the newly added part is sorted, by serial, since the tree's own visiting order shifts
    // as colliders move; what the caller already had in `out` stays in place.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
              [this](const BoxCollider2D* x, const BoxCollider2D* y) {
                  return slots_[static_cast<size_t>(x->slot_)].serial <
                         slots_[static_cast<size_t>(y->slot_)].serial;
              });
    return out.size() - start;
}

size_t Physics2D::overlapBox(Vec2 center, Vec2 size, float angle, std::vector<BoxCollider2D*>& out,
                             uint32_t layerMask) const {
    b2PolygonShape shape;
    buildBoxShape(shape, size, {}, {1, 1});
    return overlapShape(shape, toB2Transform(center, angle), out, layerMask, nullptr);
}

// Works out the shape and the sine and cosine once, so one box can be tested at many centres
// without repeating that.
Physics2D::QueryBox::QueryBox(Vec2 size, float angle) : rotation(angle * kDeg2Rad) {
    buildBoxShape(shape, size, {}, {1, 1});
}

size_t Physics2D::overlapBoxAmong(const std::vector<BoxCollider2D*>& among, Vec2 center, Vec2 size,
                                  float angle, std::vector<BoxCollider2D*>& out,
                                  uint32_t layerMask) const {
    if (among.empty()) return 0;
    return overlapBoxAmong(among, QueryBox(size, angle), center, out, layerMask);
}

// Walks the given list instead of the tree. Results keep the list's order, a collider listed twice
// is reported twice, and entries must not be null.
size_t Physics2D::overlapBoxAmong(const std::vector<BoxCollider2D*>& among, const QueryBox& query,
                                  Vec2 center, std::vector<BoxCollider2D*>& out,
                                  uint32_t layerMask) const {
    if (among.empty()) return 0;
    b2Transform xf;
    xf.p = b2Vec2(center.x, center.y);
    xf.q = query.rotation;
    b2AABB box;
    query.shape.ComputeAABB(&box, xf, 0);
    const size_t start = out.size();
    // The tree's fat boxes hold the colliders' own, so testing those is what the query does.
    for (BoxCollider2D* c : among) {
        // This must come before the slot lookup: slot_ indexes this system's slots_ only while the
        // collider belongs to it.
        if (c->physics_ != this) continue;
        const ColliderSlot& s = slots_[static_cast<size_t>(c->slot_)];
        if (!passesQuery(s, layerMask) || !b2TestOverlap(s.aabb, box)) continue;
        if (b2TestOverlap(&query.shape, 0, &s.shape, 0, xf, s.xf)) out.push_back(c);
    }
    return out.size() - start;
}

// Compares bounding boxes only, so a turned collider counts when its bounds touch the area even if
// the box itself doesn't. Results come in the tree's order, unsorted, and min must not exceed max
// on either axis.
size_t Physics2D::overlapArea(Vec2 min, Vec2 max, std::vector<BoxCollider2D*>& out,
                              uint32_t layerMask) const {
    struct AreaCollector {
        const Physics2D* self;
        b2AABB box;
        uint32_t mask;
        std::vector<BoxCollider2D*>* out;
        bool QueryCallback(int32_t proxyId) {
            const ColliderSlot& s =
                self->slots_[static_cast<size_t>(slotOf(self->broad_.userData(proxyId)))];
            if (self->passesQuery(s, mask) && b2TestOverlap(s.aabb, box))
                out->push_back(s.collider);
            return true;
        }
    };
    const size_t start = out.size();
    AreaCollector ac{this, {}, layerMask, &out};
    ac.box.lowerBound = b2Vec2(min.x, min.y);
    ac.box.upperBound = b2Vec2(max.x, max.y);
    broad_.query(&ac, ac.box);
    return out.size() - start;
}

// Builds the shape from the collider's transform as it is now, not from its slot, while the others
// are tested at the pose stored in theirs. The collider itself is skipped.
size_t Physics2D::overlapCollider(const BoxCollider2D& c, std::vector<BoxCollider2D*>& out,
                                  uint32_t layerMask) const {
    ColliderPose p = colliderPose(c.transform());
    b2PolygonShape shape;
    buildBoxShape(shape, c.size, c.offset, p.scale);
    return overlapShape(shape, toB2Transform(p.pos, p.rot), out, layerMask, &c);
}

// Among several boxes over the point the one with the lowest serial wins, as in a ray cast from
// inside; null when none passes.
BoxCollider2D* Physics2D::overlapPoint(Vec2 point, uint32_t layerMask) const {
    struct PointCollector {
        const Physics2D* self;
        b2Vec2 p;
        uint32_t mask;
        const ColliderSlot* best = nullptr;
        bool QueryCallback(int32_t proxyId) {
            const ColliderSlot& s =
                self->slots_[static_cast<size_t>(slotOf(self->broad_.userData(proxyId)))];
            if (!self->passesQuery(s, mask) || !s.shape.TestPoint(s.xf, p)) return true;
            if (!best || s.serial < best->serial) best = &s;
            return true;
        }
    };
    PointCollector pc{this, b2Vec2(point.x, point.y), layerMask};
    b2AABB box;
    box.lowerBound = pc.p;
    box.upperBound = pc.p;
    broad_.query(&pc, box);
    return pc.best ? pc.best->collider : nullptr;
}

}  // namespace eng
