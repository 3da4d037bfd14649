#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/CollisionContact.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"

namespace eng {
namespace {

constexpr size_t kReservedColliders = 1024;
constexpr size_t kReservedPairs = 2048;
constexpr size_t kReservedEvents = 256;
// Overlap a push-out leaves in place, so that a body resting against a wall stays touching
// instead of flickering between touching and apart (which would repeat its enter).
constexpr float kContactSlop = 0.005f;
// Longest move per step taken as motion rather than a jump (Box2D's b2_maxTranslation).
constexpr float kMaxPredictedMove = 2.0f;

int clampLayer(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool finite(const ColliderPose& p, const BoxCollider2D& c) {
    return finite(p.pos) && std::isfinite(p.rot) && finite(p.scale) && finite(c.size) &&
           finite(c.offset);
}

void* slotUserData(int32_t slot) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(slot));
}

// Box2D's tree starts its node pool at 16 entries and doubles it when full. Grow it once, here,
// past what a level uses, so that no step does: many proxies spread out (nodes, moves), then a
// cluster that all overlap (pairs). The tree hands out proxy ids from what this leaves behind.
void primeBroadPhase(BroadPhase& bp) {
    struct IgnorePairs {
        void AddPair(void*, void*) {}
    } ignore;
    constexpr int kSpread = 1024, kCluster = 96;
    std::vector<int32_t> ids;
    ids.reserve(kSpread + kCluster);
    for (int i = 0; i < kSpread + kCluster; ++i) {
        float x = i < kSpread ? 3.0f * static_cast<float>(i) : -1000.0f;
        b2AABB box;
        box.lowerBound = b2Vec2(x, -1000.0f);
        box.upperBound = b2Vec2(x + 1.0f, -999.0f);
        ids.push_back(bp.createProxy(box, nullptr));
    }
    bp.updatePairs(&ignore);
    for (int32_t id : ids) bp.destroyProxy(id);
    bp.updatePairs(&ignore);
}

}  // namespace

// Receives the broad phase's new proxy pairs.
struct Physics2D::PairCollector {
    Physics2D* self;
    void AddPair(void* a, void* b) {
        self->addPair(static_cast<int32_t>(reinterpret_cast<intptr_t>(a)),
                      static_cast<int32_t>(reinterpret_cast<intptr_t>(b)));
    }
};

Physics2D::Physics2D(World& w) : world_(w), table_(kReservedPairs) {
    slots_.reserve(kReservedColliders);
    bodies_.reserve(kReservedColliders / 2);
    slotScratch_.reserve(kReservedColliders);
    pairs_.reserve(kReservedPairs);
    events_.reserve(kReservedEvents);
    collisionMask_.fill(kAllLayers);
    primeBroadPhase(broad_);
}

Physics2D::~Physics2D() {
    // Normally every component has left already (objects go before systems); cut any that did
    // not, so they never call back into a dead system.
    for (auto& s : slots_)
        if (s.collider) {
            s.collider->physics_ = nullptr;
            s.collider->slot_ = -1;
        }
    for (Rigidbody2D* b : bodies_) {
        b->physics_ = nullptr;
        b->colliders_ = 0;
    }
}

Physics2D& physics() {
    return World::current().system<Physics2D>();
}

// ---- layers ------------------------------------------------------------------------------------

uint32_t Physics2D::layerMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = world_.layerFromName(n);
        if (l >= 0 && l < 32) mask |= 1u << l;
    }
    return mask;
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (ignore) {
        collisionMask_[ua] &= ~(1u << b);
        collisionMask_[ub] &= ~(1u << a);
    } else {
        collisionMask_[ua] |= 1u << b;
        collisionMask_[ub] |= 1u << a;
    }
    // Pairs that became allowed are found again by the broad phase; forbidden ones are dropped
    // by the next narrow phase.
    touchAll();
}

void Physics2D::ignoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    ignoreLayerCollision(world_.layerFromName(a), world_.layerFromName(b), ignore);
}

bool Physics2D::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (collisionMask_[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void Physics2D::touchAll() {
    for (auto& s : slots_)
        if (s.collider) broad_.touchProxy(s.proxy);
}

// ---- registration ------------------------------------------------------------------------------

void Physics2D::addCollider(BoxCollider2D& c) {
    if (c.physics_) return;
    int32_t idx;
    if (freeSlot_ >= 0) {
        idx = freeSlot_;
        freeSlot_ = slots_[static_cast<size_t>(idx)].nextFree;
    } else {
        idx = static_cast<int32_t>(slots_.size());
        slots_.emplace_back();
    }
    ColliderSlot& s = slots_[static_cast<size_t>(idx)];
    s.clear();
    s.collider = &c;
    s.serial = nextSerial_++;
    c.physics_ = this;
    c.slot_ = idx;

    const GameObject& o = c.gameObject();
    s.layer = clampLayer(o.layer);
    s.layerBit = 1u << s.layer;
    s.trigger = c.isTrigger;
    resolveBody(s);
    s.moving = s.body && s.body->bodyType != Rigidbody2D::BodyType::Static;

    s.placedAt = c.transform().version();
    ColliderPose p = colliderPose(c.transform());
    bool ok = finite(p, c);
    if (!ok) p = ColliderPose{};
    s.pos = p.pos;
    s.rot = p.rot;
    s.scale = p.scale;
    s.size = ok ? c.size : Vec2{1, 1};
    s.offset = ok ? c.offset : Vec2{};
    buildBoxShape(s.shape, s.size, s.offset, s.scale);
    s.xf = toB2Transform(s.pos, s.rot);
    s.shape.ComputeAABB(&s.aabb, s.xf, 0);
    s.proxy = broad_.createProxy(s.aabb, slotUserData(idx));
    s.moved = true;
    ++colliderCount_;
}

void Physics2D::removeCollider(BoxCollider2D& c) {
    if (c.physics_ != this) return;
    int32_t idx = c.slot_;
    ColliderSlot& s = slots_[static_cast<size_t>(idx)];
    broad_.destroyProxy(s.proxy);
    // Its pairs end here: enabling it again while it overlaps makes a new enter.
    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].a == idx || pairs_[i].b == idx)
            removePairAt(i);
        else
            ++i;
    }
    setBody(s, nullptr);
    s.clear();
    s.nextFree = freeSlot_;
    freeSlot_ = idx;
    c.physics_ = nullptr;
    c.slot_ = -1;
    --colliderCount_;
}

// A body's colliders are on its object and below it, so both look only there: a level makes and
// drops hundreds of bodies, and going over every collider for each of them cost quadratic time.
// The slots are resolved in slot order, the order a pass over all of them would take.
void Physics2D::addBody(Rigidbody2D& b) {
    if (b.physics_) return;
    b.physics_ = this;
    bodies_.push_back(&b);
    slotsUnder(b.gameObject());
    for (int32_t i : slotScratch_) resolveBody(slots_[static_cast<size_t>(i)]);
}

void Physics2D::removeBody(Rigidbody2D& b) {
    if (b.physics_ != this) return;
    b.physics_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &b));
    if (b.colliders_ == 0) return;
    slotsUnder(b.gameObject());
    std::erase_if(slotScratch_,
                  [&](int32_t i) { return slots_[static_cast<size_t>(i)].body != &b; });
    if (static_cast<int32_t>(slotScratch_.size()) == b.colliders_) {
        for (int32_t i : slotScratch_) resolveBody(slots_[static_cast<size_t>(i)]);
        return;
    }
    // A collider whose object moved out from under the body since the last step still
    // names it.
    for (auto& s : slots_)
        if (s.collider && s.body == &b) resolveBody(s);
}

void Physics2D::slotsUnder(const GameObject& root) {
    slotScratch_.clear();
    collectSlots(root);
    std::sort(slotScratch_.begin(), slotScratch_.end());
}

void Physics2D::collectSlots(const GameObject& o) {
    for (const auto& comp : o.components())
        if (auto* c = componentAs<BoxCollider2D>(comp.get()); c && c->physics_ == this)
            slotScratch_.push_back(c->slot_);
    for (const GameObject* child : o.children()) collectSlots(*child);
}

void Physics2D::setBody(ColliderSlot& s, Rigidbody2D* body) {
    if (s.body) --s.body->colliders_;
    s.body = body;
    if (body) ++body->colliders_;
}

void Physics2D::resolveBody(ColliderSlot& s) {
    const GameObject& own = s.collider->gameObject();
    s.parentSeen = own.parent();
    Rigidbody2D* found = nullptr;
    for (const GameObject* o = &own; o && !found; o = o->parent())
        for (auto& comp : o->components())
            if (auto* b = componentAs<Rigidbody2D>(comp.get()); b && b->physics_ == this) {
                found = b;
                break;
            }
    if (found == s.body) return;
    setBody(s, found);
    if (s.proxy >= 0) broad_.touchProxy(s.proxy);  // the pairs it may form have changed
}

Rigidbody2D* Physics2D::attachedBody(const BoxCollider2D& c) const {
    return c.physics_ == this ? slots_[static_cast<size_t>(c.slot_)].body : nullptr;
}

void Physics2D::componentDestroyed(Component& c) {
    // Colliders and bodies leave through onDisable; this covers a destroyed one that never got
    // it, and clears the pending events that name it.
    if (auto* bc = componentAs<BoxCollider2D>(&c)) {
        removeCollider(*bc);
        if (delivering_)
            for (auto& e : events_)
                for (auto& p : e.collider)
                    if (p == bc) p = nullptr;
    } else if (auto* rb = componentAs<Rigidbody2D>(&c)) {
        removeBody(*rb);
        if (delivering_)
            for (auto& e : events_)
                for (auto& p : e.body)
                    if (p == rb) p = nullptr;
    }
}

// ---- the step ----------------------------------------------------------------------------------

void Physics2D::fixedStep(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->integrate(dt);
    refreshSlots();
    PairCollector collector{this};
    broad_.updatePairs(&collector);
    narrowPhase();
    deliverEvents();
}

void Physics2D::syncTransforms() {
    refreshSlots();
}

void Physics2D::refreshSlots() {
    for (auto& s : slots_) {
        if (!s.collider) continue;
        const GameObject& o = s.collider->gameObject();
        if (o.parent() != s.parentSeen) resolveBody(s);
        bool moving = s.body && s.body->bodyType != Rigidbody2D::BodyType::Static;
        int layer = clampLayer(o.layer);
        if (moving != s.moving || layer != s.layer) {
            s.moving = moving;
            s.layer = layer;
            s.layerBit = 1u << layer;
            broad_.touchProxy(s.proxy);
        }
        if (s.collider->isTrigger != s.trigger) {
            s.trigger = s.collider->isTrigger;
            s.moved = true;
        }
        refreshPose(s);
    }
}

bool Physics2D::refreshPose(ColliderSlot& s) {
    const BoxCollider2D& c = *s.collider;
    const uint32_t version = c.transform().version();
    if (version == s.placedAt && c.size == s.size && c.offset == s.offset) return false;
    s.placedAt = version;
    ColliderPose p = colliderPose(c.transform());
    if (!finite(p, c)) return false;  // a broken transform must not reach the tree
    bool reshape = !(p.scale == s.scale) || !(c.size == s.size) || !(c.offset == s.offset);
    if (!reshape && p.pos == s.pos && p.rot == s.rot) return false;
    if (reshape) {
        s.scale = p.scale;
        s.size = c.size;
        s.offset = c.offset;
        buildBoxShape(s.shape, s.size, s.offset, s.scale);
    }
    s.pos = p.pos;
    s.rot = p.rot;
    s.xf = toB2Transform(s.pos, s.rot);
    b2Vec2 before = s.aabb.GetCenter();
    s.shape.ComputeAABB(&s.aabb, s.xf, 0);
    // The broad phase stretches a proxy's box ahead of its motion; a jump (a teleport, a pooled
    // car put back at its spawner) predicts nothing, as in Box2D's own SetTransform.
    b2Vec2 d = s.aabb.GetCenter() - before;
    if (d.LengthSquared() > kMaxPredictedMove * kMaxPredictedMove) d.SetZero();
    broad_.moveProxy(s.proxy, s.aabb, d);
    s.moved = true;
    return true;
}

void Physics2D::addPair(int32_t a, int32_t b) {
    if (a == b) return;
    if (a > b) std::swap(a, b);
    if (!eligible(slots_[static_cast<size_t>(a)], slots_[static_cast<size_t>(b)])) return;
    uint64_t key = PairTable::key(a, b);
    if (table_.find(key) >= 0) return;
    table_.set(key, static_cast<int32_t>(pairs_.size()));
    pairs_.push_back(Pair{a, b});
}

void Physics2D::removePairAt(size_t i) {
    table_.erase(PairTable::key(pairs_[i].a, pairs_[i].b));
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        table_.set(PairTable::key(pairs_[i].a, pairs_[i].b), static_cast<int32_t>(i));
    }
    pairs_.pop_back();
}

void Physics2D::narrowPhase() {
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        ColliderSlot& a = slots_[static_cast<size_t>(p.a)];
        ColliderSlot& b = slots_[static_cast<size_t>(p.b)];
        if (!eligible(a, b) || !broad_.testOverlap(a.proxy, b.proxy)) {
            removePairAt(i);
            continue;
        }
        ++i;
        if (!p.fresh && !a.moved && !b.moved) continue;  // nothing changed: keep the state
        p.fresh = false;
        bool touching = false;
        if (b2TestOverlap(a.aabb, b.aabb)) {
            if (a.trigger || b.trigger) {
                touching = b2TestOverlap(&a.shape, 0, &b.shape, 0, a.xf, b.xf);
                if (touching && !p.touching) queueEvent(a, b, true, nullptr);
            } else {
                b2Manifold m;
                b2CollidePolygons(&m, &a.shape, a.xf, &b.shape, b.xf);
                touching = m.pointCount > 0;
                if (touching) {
                    if (!p.touching) queueEvent(a, b, false, &m);
                    respond(a, b, m);
                }
            }
        }
        p.touching = touching;
    }
    for (auto& s : slots_) s.moved = false;
}

void Physics2D::respond(ColliderSlot& a, ColliderSlot& b, const b2Manifold& m) {
    Rigidbody2D* da = a.body && a.body->isDynamic() ? a.body : nullptr;
    Rigidbody2D* db = b.body && b.body->isDynamic() ? b.body : nullptr;
    if (!da && !db) return;
    b2WorldManifold wm;
    wm.Initialize(&m, a.xf, 0.0f, b.xf, 0.0f);
    float depth = 0;
    for (int k = 0; k < m.pointCount; ++k) depth = std::max(depth, -wm.separations[k]);
    Vec2 n{wm.normal.x, wm.normal.y};  // from a towards b
    float wa = da ? 1.0f / std::max(da->mass, 1e-6f) : 0.0f;
    float wb = db ? 1.0f / std::max(db->mass, 1e-6f) : 0.0f;
    float w = wa + wb;
    // Kinematic and static parties do not give way: the dynamic side is pushed out along the
    // normal and loses its approaching speed.
    float push = depth - kContactSlop;
    if (push > 0) {
        if (da) da->transform().translate(n * (-push * wa / w));
        if (db) db->transform().translate(n * (push * wb / w));
    }
    Vec2 va = a.body ? a.body->velocity : Vec2{};
    Vec2 vb = b.body ? b.body->velocity : Vec2{};
    float approach = Vec2::dot(vb - va, n);
    if (approach < 0) {
        float j = -approach / w;
        if (da) da->velocity -= n * (j * wa);
        if (db) db->velocity += n * (j * wb);
    }
}

void Physics2D::queueEvent(const ColliderSlot& a, const ColliderSlot& b, bool trigger,
                           const b2Manifold* m) {
    bool flip = b.serial < a.serial;  // party 0 is the earlier registered collider
    const ColliderSlot& s0 = flip ? b : a;
    const ColliderSlot& s1 = flip ? a : b;
    PendingEvent e{};
    e.serial[0] = s0.serial;
    e.serial[1] = s1.serial;
    e.slot[0] = s0.collider->slot_;
    e.slot[1] = s1.collider->slot_;
    e.collider[0] = s0.collider;
    e.collider[1] = s1.collider;
    e.body[0] = s0.body;
    e.body[1] = s1.body;
    e.trigger = trigger;
    if (m) {
        b2WorldManifold wm;
        wm.Initialize(m, a.xf, 0.0f, b.xf, 0.0f);
        e.pointCount = m->pointCount;
        for (int k = 0; k < m->pointCount; ++k) e.points[k] = {wm.points[k].x, wm.points[k].y};
        Vec2 n{wm.normal.x, wm.normal.y};
        e.normal = flip ? -n : n;
    }
    events_.push_back(e);
}

namespace {

// Calls the hook on each enabled component of o; hooks may add components or switch things off.
template <class Contact, class Fn>
void sendTo(GameObject& o, Contact& contact, const GameObject& tagged, Fn hook) {
    const auto& comps = o.components();
    for (size_t k = 0; k < comps.size(); ++k) {
        Component* c = comps[k].get();
        if (!c->isActiveAndEnabled()) continue;
        contact.tag = tagged.tag();
        hook(*c, contact);
    }
}

}  // namespace

void Physics2D::deliverEvents() {
    if (events_.empty()) return;
    std::sort(events_.begin(), events_.end(), [](const PendingEvent& x, const PendingEvent& y) {
        return x.serial[0] != y.serial[0] ? x.serial[0] < y.serial[0] : x.serial[1] < y.serial[1];
    });
    World::DeferScope defer(world_);  // nothing is deleted under a handler
    delivering_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        deliverSide(i, 0);
        deliverSide(i, 1);
    }
    delivering_ = false;
    events_.clear();
}

void Physics2D::deliverSide(size_t eventIndex, int side) {
    const PendingEvent& e = events_[eventIndex];
    const auto self = static_cast<size_t>(side), other = static_cast<size_t>(1 - side);
    auto slotIndex = static_cast<size_t>(e.slot[self]);
    // The receiver must still be taking part (an earlier handler may have disabled it), and the
    // other party must still exist.
    if (slotIndex >= slots_.size() || slots_[slotIndex].serial != e.serial[self]) return;
    BoxCollider2D* otherCollider = e.collider[other];
    if (!otherCollider) return;
    const ColliderSlot& ss = slots_[slotIndex];
    BoxCollider2D* selfCollider = ss.collider;
    GameObject* selfObject = &selfCollider->gameObject();
    GameObject* bodyObject = ss.body ? &ss.body->gameObject() : nullptr;
    if (bodyObject == selfObject) bodyObject = nullptr;
    Rigidbody2D* otherBody = e.body[other];

    if (e.trigger) {
        TriggerContact tc;
        tc.other = otherCollider;
        tc.gameObject = &otherCollider->gameObject();
        tc.rigidbody = otherBody;
        tc.self = selfCollider;
        auto hook = [](Component& c, const TriggerContact& t) { c.onTriggerEnter(t); };
        sendTo(*selfObject, tc, *tc.gameObject, hook);
        if (bodyObject) sendTo(*bodyObject, tc, *tc.gameObject, hook);
    } else {
        CollisionContact cc;
        cc.other = otherCollider;
        cc.rigidbody = otherBody;
        cc.gameObject = otherBody ? &otherBody->gameObject() : &otherCollider->gameObject();
        cc.self = selfCollider;
        cc.pointCount = e.pointCount;
        cc.points[0] = e.points[0];
        cc.points[1] = e.points[1];
        cc.point = e.points[0];
        cc.normal = side == 0 ? -e.normal : e.normal;
        auto hook = [](Component& c, const CollisionContact& t) { c.onCollisionEnter(t); };
        sendTo(*selfObject, cc, *cc.gameObject, hook);
        if (bodyObject) sendTo(*bodyObject, cc, *cc.gameObject, hook);
    }
}

size_t Physics2D::touchingCount() const {
    size_t n = 0;
    for (const Pair& p : pairs_) n += p.touching ? 1 : 0;
    return n;
}

bool Physics2D::isTouching(const BoxCollider2D& a, const BoxCollider2D& b) const {
    if (a.physics_ != this || b.physics_ != this) return false;
    int32_t i = table_.find(PairTable::key(a.slot_, b.slot_));
    return i >= 0 && pairs_[static_cast<size_t>(i)].touching;
}

}  // namespace eng
