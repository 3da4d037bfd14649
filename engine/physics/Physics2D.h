#pragma once
// Contacts for one World: box colliders, bodies moved by velocity or by move requests, trigger
// and collision enter events after each physics step, layers with a collision matrix, ray casts
// and overlap queries. Built on Box2D's collision module (dynamic tree, overlap tests, contact
// manifolds, ray casts) with a broad phase and body motion of our own, so a kinematic car sees
// static trigger lines and other kinematic bodies, which Box2D's dynamics world would not report.
//
// Each step: bodies move, colliders pick up their transforms, the broad phase finds new pairs,
// each pair that moved is tested, dynamic bodies are pushed out of solid contacts, and pairs
// that started touching get one enter event each, delivered in registration order of their
// colliders. A pair fires again only after it separates or one collider is disabled and
// enabled again.
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ColliderSlot.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class World;
class BoxCollider2D;
class Rigidbody2D;

class Physics2D : public WorldSystem {
  public:
    static constexpr int kOrder = 0;  // steps before any other system's fixedStep
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit Physics2D(World& w);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // ---- layers (names come from World::layerFromName) ----
    // Bits of the named layers; unknown names are created, as World::layerFromName does.
    uint32_t layerMask(std::initializer_list<std::string_view> names);
    // Whether colliders on layers a and b interact (contacts); every pair does by default.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    void ignoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
    bool layersCollide(int a, int b) const;

    // ---- queries: colliders as of the last step (or syncTransforms), plus any enabled since ----
    bool queriesHitTriggers = true;
    // A ray that starts inside a box hits it at distance 0.
    bool queriesStartInColliders = true;

    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance,
                       uint32_t layerMask = kAllLayers) const;
    // Appends the colliders touching the box (angle in degrees) in registration order; returns
    // how many were appended.
    size_t overlapBox(Vec2 center, Vec2 size, float angle, std::vector<BoxCollider2D*>& out,
                      uint32_t layerMask = kAllLayers) const;
    // The same test as overlapBox, made only against `among`: the colliders a wider overlapBox
    // found around it, kept in their order. Many small boxes tried in one region then cost one
    // query of the tree.
    size_t overlapBoxAmong(const std::vector<BoxCollider2D*>& among, Vec2 center, Vec2 size,
                           float angle, std::vector<BoxCollider2D*>& out,
                           uint32_t layerMask = kAllLayers) const;
    // A box of one size and angle (degrees) to be tried at many places: its shape and its turn
    // are worked out once, and each try gives what overlapBoxAmong with those values gives.
    struct QueryBox {
        QueryBox(Vec2 size, float angle);
        b2PolygonShape shape;
        b2Rot rotation;
    };
    size_t overlapBoxAmong(const std::vector<BoxCollider2D*>& among, const QueryBox& box,
                           Vec2 center, std::vector<BoxCollider2D*>& out,
                           uint32_t layerMask = kAllLayers) const;
    // Appends the colliders whose bounding boxes meet the axis-aligned area from `min` to `max`,
    // in no set order: every collider any box inside the area touches is among them (what
    // overlapBoxAmong tries), found without testing their shapes.
    size_t overlapArea(Vec2 min, Vec2 max, std::vector<BoxCollider2D*>& out,
                       uint32_t layerMask = kAllLayers) const;
    // The same for a collider's own box where its transform is now (it need not be enabled);
    // the collider itself is left out.
    size_t overlapCollider(const BoxCollider2D& c, std::vector<BoxCollider2D*>& out,
                           uint32_t layerMask = kAllLayers) const;
    BoxCollider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
    bool isTouching(const BoxCollider2D& a, const BoxCollider2D& b) const;
    Rigidbody2D* attachedBody(const BoxCollider2D& c) const;
    // Brings every collider up to its transform now (queries after moving things by hand).
    void syncTransforms();

    size_t touchingCount() const;

    // ---- WorldSystem ----
    void fixedStep(float dt) override;
    void componentDestroyed(Component& c) override;

    // ---- called by the components ----
    void addCollider(BoxCollider2D& c);
    void removeCollider(BoxCollider2D& c);
    void addBody(Rigidbody2D& b);
    void removeBody(Rigidbody2D& b);

  private:
    struct Pair {
        int32_t a, b;  // slots, a < b
        bool touching = false;
        bool fresh = true;  // not yet tested
    };
    struct PendingEvent {
        uint64_t serial[2];
        int32_t slot[2];
        BoxCollider2D* collider[2];  // cleared if destroyed while delivering
        Rigidbody2D* body[2];
        bool trigger;
        int pointCount;
        Vec2 points[2];
        Vec2 normal;  // from party 0 towards party 1
    };
    struct PairCollector;
    struct RayCollector;
    struct OverlapCollector;

    bool eligible(const ColliderSlot& a, const ColliderSlot& b) const {
        if (!a.moving && !b.moving) return false;
        if (a.body && a.body == b.body) return false;
        return (collisionMask_[static_cast<size_t>(a.layer)] & b.layerBit) != 0;
    }
    void refreshSlots();
    bool refreshPose(ColliderSlot& s);
    void resolveBody(ColliderSlot& s);
    void setBody(ColliderSlot& s, Rigidbody2D* body);
    // The slots of the registered colliders on root and below it, in slot order, into slotScratch_.
    void slotsUnder(const GameObject& root);
    void collectSlots(const GameObject& o);
    void addPair(int32_t a, int32_t b);
    void removePairAt(size_t i);
    void narrowPhase();
    void respond(ColliderSlot& a, ColliderSlot& b, const b2Manifold& m);
    void queueEvent(const ColliderSlot& a, const ColliderSlot& b, bool trigger,
                    const b2Manifold* m);
    void deliverEvents();
    void deliverSide(size_t eventIndex, int side);
    void touchAll();
    // Layer and trigger flag are read live, so a layer set just after enabling counts at once.
    bool passesQuery(const ColliderSlot& s, uint32_t mask) const;
    size_t overlapShape(const b2PolygonShape& shape, const b2Transform& xf,
                        std::vector<BoxCollider2D*>& out, uint32_t mask,
                        const BoxCollider2D* skip) const;

    World& world_;
    BroadPhase broad_;
    std::vector<ColliderSlot> slots_;
    int32_t freeSlot_ = -1;
    size_t colliderCount_ = 0;
    uint64_t nextSerial_ = 1;
    std::vector<Rigidbody2D*> bodies_;  // registration order
    std::vector<int32_t> slotScratch_;
    std::vector<Pair> pairs_;
    PairTable table_;
    std::vector<PendingEvent> events_;
    std::array<uint32_t, 32> collisionMask_;
    bool delivering_ = false;
};

// The physics of the current world.
Physics2D& physics();

}  // namespace eng
