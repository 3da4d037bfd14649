/*
 * Builds one crossing template as a tree of objects under a single root: street pictures, car
 * lanes, curved routes, bridges, tunnel mouths and a sign. Design points are put through the Frame
 * before they reach tile, openEnd, spawner and destroyer, which take points already turned and
 * must not turn them again. While pieces are laid, the open street ends and the straight lanes'
 * spawners and destroyers are noted in two lists. finish() pairs those lists, so it comes last,
 * after every street and lane. With a CrossingControl, spawners and the sign are also registered
 * there as they are made.
 */
#include "game/content/traffic/CrossingBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BezierPath.h"
#include "game/level/FollowPath.h"
#include "game/level/PathControlPoints.h"
#include "game/level/StreetEnd.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"

namespace trafficcontent {

namespace {

constexpr float kTileLength = 4.0f;  // the street pictures are 4 units long
constexpr float kDeckShadowShift = 0.3f;
// Lane centres in a two-way street are 0.9 apart, so a zone 0.6 wide covers 0.15 to 0.75 from the
// middle and stays on its own side.
constexpr eng::Vec2 kLaneDestroyer{0.6f, 0.8f};   // across, along the lane
constexpr eng::Vec2 kRouteDestroyer{1.0f, 1.0f};  // a route's last point
// Used both for the path the cars follow and for the curve drawn under them; the two must sample
// alike or cars would leave the street on bends.
constexpr int kRouteSamples = 10;
// A lane's spawner or destroyer stands this close to the open street end it belongs to.
constexpr float kLaneToEnd = 1.0f;

// The turn that brings a picture's up onto d: up gives 0, right -90, left 90. Unlike
// headingDegrees it keeps slanted directions as they are.
float angleOf(eng::Vec2 d) {
    return std::atan2(-d.x, d.y) * eng::kRad2Deg;
}

}  // namespace

// Mirroring comes before turning; swapped, a mirrored frame with an odd number of turns would face
// the opposite way. The double modulo brings negative turns into 0..3, so -1 becomes 3. One turn
// takes right (1, 0) to up (0, 1).
eng::Vec2 Frame::dir(eng::Vec2 d) const {
    if (mirror) d.x = -d.x;
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) d = eng::Vec2{-d.y, d.x};
    return d;
}

// Snaps to the nearest axis, with ties going to the horizontal: (3.6, -0.2) gives -90, just as (1,
// 0) does.
float headingDegrees(eng::Vec2 d) {
    if (std::fabs(d.x) >= std::fabs(d.y)) return d.x > 0 ? -90.0f : 90.0f;
    return d.y > 0 ? 0.0f : -180.0f;
}

// The car list is kept by reference, so the caller's vector must outlive the builder.
CrossingBuilder::CrossingBuilder(eng::World& world, std::string name,
                                 const std::vector<eng::GameObject*>& cars, Frame frame,
                                 bool withControl)
    : world_(world), cars_(cars), frame_(frame) {
    // A template from the start, so nothing runs while it is put together; copies start active.
    root_ = world.create(std::move(name));
    root_->makeTemplate();
    // Without a control the pointer stays null, and spawner() and sign() check it before
    // registering anything.
    if (withControl) {
        control_ = root_->addComponent<CrossingControl>();
        control_->CarSpawners.clear();
    }
}

// Lays equal pieces end to end from a to b, both already in template axes. A stretch of almost no
// length draws nothing, which also keeps a zero direction out of the angle.
void CrossingBuilder::tile(const char* sprite, eng::Vec2 a, eng::Vec2 b, float width, int order,
                           eng::GameObject* parent) {
    const eng::Vec2 d = b - a;
    const float length = d.length();
    if (length < 1e-4f) return;
    // The 0.05 lets a picture stretch slightly before another is added: 4.1 units stay one piece,
    // while 12.4 units become four of 3.1.
    const int tiles = std::max(1, static_cast<int>(std::ceil(length / kTileLength - 0.05f)));
    const float each = length / static_cast<float>(tiles);
    const eng::Vec2 step = d * (1.0f / static_cast<float>(tiles));
    const eng::Sprite s = eng::Sprite::load(sprite);
    for (int i = 0; i < tiles; ++i) {
        eng::GameObject* t = world_.create(sprite, parent);
        // Pieces are placed by their centres, hence the half step.
        t->transform().setLocalPosition(a + step * (static_cast<float>(i) + 0.5f));
        t->transform().setLocalRotation(angleOf(d));
        auto* r = t->addComponent<eng::SpriteRenderer>(s);
        r->sortingOrder = order;
        r->size = {width, each + 0.02f};  // a hair of overlap hides the seams
    }
}

// Lays the picture and records an end for each open side, pointing away from the street. A closed
// side gets no StreetEnd, so finish() has nothing there to tie a lane to.
void CrossingBuilder::street(eng::Vec2 a, eng::Vec2 b, bool wide, bool aOpen, bool bOpen) {
    const char* sprite = wide ? "crossings/street" : "crossings/lane";
    const float width = wide ? kWideStreet : kNarrowStreet;
    const eng::Vec2 wa = frame_.at(a), wb = frame_.at(b);
    tile(sprite, wa, wb, width, kStreetOrder, root_);
    const eng::Vec2 d = (wb - wa).normalized();
    if (aOpen) openEnd(wa, -d, sprite, width, kStreetOrder);
    if (bOpen) openEnd(wb, d, sprite, width, kStreetOrder);
}

// Expects a position and a unit direction already in template axes. The end is also kept in ends_,
// where finish() looks for the one nearest to each lane's objects.
StreetEnd* CrossingBuilder::openEnd(eng::Vec2 at, eng::Vec2 outward, const char* sprite,
                                    float width, int order) {
    eng::GameObject* o = world_.create("Street End", root_);
    o->transform().setLocalPosition(at);
    auto* end = o->addComponent<StreetEnd>();
    end->outward = outward;
    end->tile = eng::Sprite::load(sprite);
    end->width = width;
    end->order = order;
    end->drive = eng::Sprite::load("crossings/garage");
    ends_.push_back(end);
    return end;
}

// The direction goes through dir() and not at(), because a frame's offset must move the patch but
// not bend its heading.
void CrossingBuilder::junction(eng::Vec2 at, eng::Vec2 streetDir, float streetWidth,
                               float roadWidth) {
    const eng::Vec2 d = frame_.dir(streetDir).normalized();
    const eng::Vec2 c = frame_.at(at);
    // The patch runs along the street for the road's width, as wide as the street's asphalt.
    eng::GameObject* j = world_.create("Junction", root_);
    j->transform().setLocalPosition(c);
    j->transform().setLocalRotation(angleOf(d));
    auto* r = j->addComponent<eng::SpriteRenderer>(eng::Sprite::load("crossings/junction"));
    r->sortingOrder = kJunctionOrder;
    // Narrower than the street by 0.36: a 1.4 street gets a patch 1.04 wide, a 2.2 street one of
    // 1.84.
    r->size = {streetWidth - 0.36f, roadWidth};
}

void CrossingBuilder::deck(eng::Vec2 a, eng::Vec2 b, float width) {
    const eng::Vec2 wa = frame_.at(a), wb = frame_.at(b);
    eng::GameObject* deck = world_.create("FlyOver", root_);
    // Added after the frame has turned the points, so the shadow falls to the lower right
    // whichever way the deck runs.
    const eng::Vec2 shift{kDeckShadowShift, -kDeckShadowShift};
    tile("crossings/flyover_shadow", wa + shift, wb + shift, width, kDeckShadowOrder, deck);
    tile("crossings/flyover", wa, wb, width, kDeckOrder, deck);
    const eng::Vec2 d = (wb - wa).normalized();
    // Both ends get the bridge's own shadow and sorting orders, so what continues the deck can
    // match it.
    for (StreetEnd* end : {openEnd(wa, -d, "crossings/flyover", width, kDeckOrder),
                           openEnd(wb, d, "crossings/flyover", width, kDeckOrder)}) {
        end->bridge = true;
        end->driveOrder = kDeckDriveOrder;
        end->shadow = eng::Sprite::load("crossings/flyover_shadow");
        end->shadowOrder = kDeckShadowOrder;
        end->shadowShift = shift;
    }
}

// Takes a framed position and direction. The running number only makes the object's name distinct
// within this template.
CarSpawner* CrossingBuilder::spawner(eng::Vec2 at, eng::Vec2 heading, const LaneStyle& style) {
    eng::GameObject* o = world_.create("CarSpawner " + std::to_string(lanes_++), root_);
    o->transform().setLocalPosition(at);
    o->transform().setLocalRotation(headingDegrees(heading));
    auto* s = o->addComponent<CarSpawner>();
    s->EnemmyCars.clear();
    for (eng::GameObject* c : cars_) s->EnemmyCars.emplace_back(c);
    s->spawnTruck = style.truck;
    s->isFlyOver = style.flyover;
    s->isUnderpass = style.underpass;
    s->fixedSpwanRate = style.fixedRate;
    s->spawnRateMin = style.rateMin;
    s->SpawnRateMax = style.rateMax;
    s->MinCarSpeed = style.minSpeed;
    s->MaxCarSpeed = style.maxSpeed;
    // The control's list follows the order in which lanes and routes are laid.
    if (control_) control_->CarSpawners.emplace_back(s);
    return s;
}

eng::GameObject* CrossingBuilder::destroyer(eng::Vec2 at, eng::Vec2 heading, eng::Vec2 size) {
    eng::GameObject* z = world_.create("EnemyCarDestroyer", root_);
    z->setTag("EnemyCarDestroyer");
    z->transform().setLocalPosition(at);
    z->transform().setLocalRotation(angleOf(heading));
    z->addComponent<eng::BoxCollider2D>(size, eng::Vec2{}, true);
    return z;
}

// The spawner stands at the start facing the end, and the destroyer zone at the end is turned the
// same way. Both are noted with their places, so that finish() can attach them to open street
// ends.
CarSpawner* CrossingBuilder::lane(eng::Vec2 from, eng::Vec2 to, const LaneStyle& style) {
    const eng::Vec2 a = frame_.at(from), b = frame_.at(to);
    const eng::Vec2 d = (b - a).normalized();
    CarSpawner* s = spawner(a, d, style);
    eng::GameObject* z = destroyer(b, d, kLaneDestroyer);
    laneEnds_.push_back({&s->gameObject(), a});
    laneEnds_.push_back({z, b});
    return s;
}

CarSpawner* CrossingBuilder::route(const std::vector<eng::Vec2>& points, const LaneStyle& style) {
    // Checked before anything is created, so a list too short leaves the template untouched;
    // callers must be ready for null.
    if (points.size() < 2) return nullptr;
    std::vector<eng::Vec2> p;
    p.reserve(points.size());
    for (eng::Vec2 q : points) p.push_back(frame_.at(q));

    // The counter has not moved on yet, so the route carries the same number as the spawner made
    // for it further down.
    eng::GameObject* routeObj = world_.create("Route " + std::to_string(lanes_), root_);
    auto* follow = routeObj->addComponent<FollowPath>();
    follow->setLoop(false);
    follow->segmentsForCurve = kRouteSamples;
    // A smooth curve through every point: handles along the neighbours' chord.
    std::vector<PathNode> nodes;
    for (size_t i = 0; i < p.size(); ++i) {
        const eng::Vec2 prev = i > 0 ? p[i - 1] : p[i];
        const eng::Vec2 next = i + 1 < p.size() ? p[i + 1] : p[i];
        // An inner point's handle is a sixth of the chord between its neighbours: with neighbours
        // at (0, 0) and (6, 3) it is (1, 0.5). An end point has only one neighbour, so it takes a
        // third of that single stretch.
        const eng::Vec2 t = (next - prev) * (i == 0 || i + 1 == p.size() ? 1.0f / 3 : 1.0f / 6);
        eng::GameObject* node = world_.create("Node " + std::to_string(i), routeObj);
        node->transform().setLocalPosition(p[i]);
        eng::GameObject* in = world_.create("In", node);
        in->transform().setLocalPosition(-t);
        eng::GameObject* out = world_.create("Out", node);
        out->transform().setLocalPosition(t);
        follow->points.emplace_back(node);
        // The same handles as the In and Out objects, but as positions in the template and not
        // offsets from the node, for drawing the curve here.
        nodes.push_back(PathNode{p[i], p[i] - t, p[i] + t});
    }
    // Draw the route along the same curve the cars will follow.
    BezierPath curve;
    curve.SEGMENTS_PER_CURVE = kRouteSamples;
    curve.SetControlPoints(PathControlPoints::build(nodes, false));
    const std::vector<eng::Vec3> samples = curve.GetDrawingPoints1();
    for (size_t i = 1; i < samples.size(); ++i) {
        const eng::Vec2 a = samples[i - 1].xy(), b = samples[i].xy();
        const eng::Vec2 d = b - a;
        const float len = d.length();
        // Samples that coincide have no direction, and the extension below divides by the length.
        if (len < 1e-4f) continue;
        // A little longer than the chord so the pieces close over the outside of the bends.
        const eng::Vec2 ext = d * (0.12f / len);
        tile("crossings/lane", a - ext, b + ext, kNarrowStreet, kStreetOrder, root_);
    }

    // The spawner's heading is snapped to an axis even if the first stretch slants.
    CarSpawner* s = spawner(p[0], p[1] - p[0], style);
    s->followPath = true;
    s->m_pathController = follow;
    const eng::Vec2 last = p.back(), before = p[p.size() - 2];
    // Set back 0.3 along the last stretch; being 1 unit deep, the zone still reaches 0.2 past the
    // final point.
    eng::GameObject* z =
        destroyer(last - (last - before).normalized() * 0.3f, last - before, kRouteDestroyer);
    // Both ends of a route are open: it runs on straight from there, its cars with it.
    StreetEnd* first =
        openEnd(p[0], (p[0] - p[1]).normalized(), "crossings/lane", kNarrowStreet, kStreetOrder);
    // Setting the route also makes finish() pass over this end, so its spawner is attached here by
    // hand, as the destroyer is to the other end.
    first->route = follow;
    first->routeStarts = true;
    first->movers.emplace_back(&s->gameObject());
    StreetEnd* end =
        openEnd(last, (last - before).normalized(), "crossings/lane", kNarrowStreet, kStreetOrder);
    end->route = follow;
    end->movers.emplace_back(z);
    return s;
}

// The picture is centred half its depth behind the edge, which puts its top exactly on the lintel
// line.
void CrossingBuilder::portal(eng::Vec2 edge, eng::Vec2 into, float width) {
    constexpr float kDepth = 0.9f;  // from the lintel back along the street
    constexpr float kWalls = 1.1f;  // both retaining walls together
    const eng::Vec2 d = frame_.dir(into).normalized();
    eng::GameObject* p = world_.create("Underpass", root_);
    // The picture's top edge is the lintel, and its up points into the tunnel.
    p->transform().setLocalPosition(frame_.at(edge) - d * (kDepth * 0.5f));
    p->transform().setLocalRotation(angleOf(d));
    auto* r = p->addComponent<eng::SpriteRenderer>(eng::Sprite::load("crossings/portal"));
    r->sortingOrder = kMouthOrder;
    r->size = {width + kWalls, kDepth};
}

// Only the position is turned by the frame; the angle is used as given, so the sign does not tip
// over on sideways roads. With a control, a later sign replaces the earlier one there.
void CrossingBuilder::sign(eng::Vec2 at, float rotation) {
    eng::GameObject* s = world_.create("Sign", root_);
    s->transform().setLocalPosition(frame_.at(at));
    s->transform().setLocalRotation(rotation);
    auto* r = s->addComponent<eng::SpriteRenderer>(eng::Sprite::load("traffic/crossing_sign"));
    r->sortingOrder = kSignOrder;
    r->size = {0.6f, 0.6f};
    if (control_) control_->Sign = s;
}

eng::GameObject* CrossingBuilder::picture(const char* sprite, eng::Vec2 at, float rotation,
                                          int order, eng::Vec2 size) {
    eng::GameObject* o = world_.create(sprite, root_);
    o->transform().setLocalPosition(frame_.at(at));
    // Unlike the sign, a picture turns with the frame's quarter turns.
    o->transform().setLocalRotation(rotation + 90.0f * static_cast<float>(frame_.quarterTurns));
    auto* r = o->addComponent<eng::SpriteRenderer>(eng::Sprite::load(sprite));
    r->sortingOrder = order;
    r->size = size;
    return o;
}

// The street runs 0.6 past each lane end. That keeps the spawner and destroyer 0.6 from the open
// ends, inside the 1 unit finish() allows.
void CrossingBuilder::oneWayAcross(float y, bool toRight, const LaneStyle& style, float reach) {
    street({-reach - 0.6f, y}, {reach + 0.6f, y}, false);
    junction({0, y}, {1, 0}, kNarrowStreet);
    if (toRight)
        lane({-reach, y}, {reach, y}, style);
    else
        lane({reach, y}, {-reach, y}, style);
}

// Lane ends sit 0.6 back and 0.45 aside from the street's end, about 0.75 away, still near enough
// for finish() to pair them. Each end gets one lane's spawner and the other's destroyer.
void CrossingBuilder::twoWayAcross(float y, const LaneStyle& style, float reach) {
    street({-reach - 0.6f, y}, {reach + 0.6f, y}, true);
    junction({0, y}, {1, 0}, kWideStreet);
    // Traffic keeps to the right: heading right below the middle, heading left above it.
    lane({-reach, y - kLaneOffset}, {reach, y - kLaneOffset}, style);
    lane({reach, y + kLaneOffset}, {-reach, y + kLaneOffset}, style);
}

// Works on a copy of the style so that its lanes are marked as flyover whatever the caller passed.
// No junction is laid, as the deck passes over the road.
void CrossingBuilder::flyoverAcross(float y, bool twoWay, const LaneStyle& style, float reach) {
    LaneStyle s = style;
    s.flyover = true;
    deck({-reach - 0.6f, y}, {reach + 0.6f, y});
    if (twoWay) {
        lane({-reach, y - kLaneOffset}, {reach, y - kLaneOffset}, s);
        lane({reach, y + kLaneOffset}, {-reach, y + kLaneOffset}, s);
    } else {
        // A single lane on a deck heads right in the plain frame; only the frame can send it
        // another way.
        lane({-reach, y}, {reach, y}, s);
    }
}

void CrossingBuilder::oneWayAlong(float x, float y0, float y1, const LaneStyle& style) {
    const float dir = y1 > y0 ? 1.0f : -1.0f;
    street({x, y0 - 0.6f * dir}, {x, y1 + 0.6f * dir}, false);
    lane({x, y0}, {x, y1}, style);
}

void CrossingBuilder::twoWayAlong(float x, float y0, float y1, const LaneStyle& style) {
    const float dir = y1 > y0 ? 1.0f : -1.0f;
    street({x, y0 - 0.6f * dir}, {x, y1 + 0.6f * dir}, true);
    lanesAlong(x, y0, y1, true, style);
}

void CrossingBuilder::lanesAlong(float x, float y0, float y1, bool twoWay, const LaneStyle& style) {
    if (!twoWay) {
        lane({x, y0}, {x, y1}, style);
        return;
    }
    // Heading from y0 to y1 keeps to its right.
    const float side = kLaneOffset * (y1 > y0 ? 1.0f : -1.0f);
    // Going up, the first lane lies at x + 0.45; going down, the sign flips and it lies at x -
    // 0.45. The second lane runs back on the other side.
    lane({x + side, y0}, {x + side, y1}, style);
    lane({x - side, y1}, {x - side, y0}, style);
}

void CrossingBuilder::underpassAlong(float x, float y0, float y1, bool twoWay,
                                     const LaneStyle& style) {
    const float dir = y1 > y0 ? 1.0f : -1.0f;
    const float width = twoWay ? kWideStreet : kNarrowStreet;
    // Drawn with tile() and not street(), because the ends lie hidden under the roads: they need
    // the lower sorting order and no StreetEnd to carry them on.
    tile(twoWay ? "crossings/street" : "crossings/lane", frame_.at({x, y0}), frame_.at({x, y1}),
         width, kUnderStreetOrder, root_);
    // Each mouth sits at the inner edge of its road and points back under it. For roads at -3 and
    // 3 the lintels are at -1.36 and 1.36, with open street between the two mouths.
    portal({x, y0 + kRoadHalfWidth * dir}, {0, -dir}, width);
    portal({x, y1 - kRoadHalfWidth * dir}, {0, dir}, width);
    LaneStyle s = style;
    s.underpass = true;
    lanesAlong(x, y0, y1, twoWay, s);
}

void CrossingBuilder::flyoverAlong(float x, float y0, float y1, bool twoWay,
                                   const LaneStyle& style) {
    LaneStyle s = style;
    s.flyover = true;
    const float dir = y1 > y0 ? 1.0f : -1.0f;
    deck({x, y0 - 0.6f * dir}, {x, y1 + 0.6f * dir});
    if (twoWay) {
        const float side = kLaneOffset * dir;
        lane({x + side, y0}, {x + side, y1}, s);
        lane({x - side, y1}, {x - side, y0}, s);
    } else {
        lane({x, y0}, {x, y1}, s);
    }
}

// Call it once: the lists are not emptied, so a second call would attach the same objects again.
eng::GameObject* CrossingBuilder::finish() {
    // Each straight lane's spawner and destroyer go with the open street end they stand at.
    for (const LaneEnd& l : laneEnds_) {
        StreetEnd* nearest = nullptr;
        float best = kLaneToEnd;
        for (StreetEnd* e : ends_) {
            // Route ends were given their spawner or destroyer in route() already.
            if (e->route) continue;
            const float d = (e->gameObject().transform().localPosition().xy() - l.at).length();
            // The limit is the starting best, so an end 1 unit away or more is never chosen; among
            // equals the one laid first wins.
            if (d < best) best = d, nearest = e;
        }
        // Finding no end is normal, as with an underpass or a street laid with closed ends; the
        // object then simply stays where it was placed.
        if (nearest) nearest->movers.emplace_back(l.object);
    }
    return root_;
}

}  // namespace trafficcontent
