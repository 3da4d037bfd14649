#include "game/level/StreetReach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Bounds.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BezierPath.h"
#include "game/level/FollowPath.h"
#include "game/level/PathControlPoints.h"
#include "game/level/RoadLayout.h"
#include "game/level/StreetEnd.h"

namespace {

constexpr float kTileLength = 4.0f;  // the street pictures are drawn 4 units long

float angleOf(eng::Vec2 d) {
    return std::atan2(-d.x, d.y) * eng::kRad2Deg;
}

// Where the ray from p along d is inside the box [lo, hi]: the parameter it leaves at, or -1
// when it never enters it.
float leaves(eng::Vec2 p, eng::Vec2 d, eng::Vec2 lo, eng::Vec2 hi) {
    float enter = -1e30f, exit = 1e30f;
    const float ps[2] = {p.x, p.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y},
                his[2] = {hi.x, hi.y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(ds[k]) < 1e-6f) {
            if (ps[k] <= los[k] || ps[k] >= his[k]) return -1;
            continue;
        }
        float a = (los[k] - ps[k]) / ds[k], b = (his[k] - ps[k]) / ds[k];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
    }
    if (exit <= enter || exit <= 0) return -1;
    return exit;
}

void tiles(eng::GameObject& parent, const eng::Sprite& sprite, int order, eng::Vec2 from,
           eng::Vec2 d, float length, float width) {
    const int count = std::max(1, static_cast<int>(std::ceil(length / kTileLength - 0.05f)));
    const float each = length / static_cast<float>(count);
    const eng::Vec2 origin = parent.transform().position().xy();
    for (int i = 0; i < count; ++i) {
        eng::GameObject* t = parent.world().create(sprite.name(), &parent);
        t->transform().setLocalPosition(from - origin +
                                        d * (each * (static_cast<float>(i) + 0.5f)));
        t->transform().setLocalRotation(angleOf(d));
        auto* r = t->addComponent<eng::SpriteRenderer>(sprite);
        r->sortingOrder = order;
        r->size = {width, each + 0.02f};  // a hair of overlap hides the seams
    }
}

eng::GameObject* routeNode(eng::GameObject& route, eng::Vec2 at, eng::Vec2 handle) {
    eng::World& world = route.world();
    const eng::Vec2 origin = route.transform().position().xy();
    eng::GameObject* node = world.create("Node", &route);
    node->transform().setLocalPosition(at - origin);
    eng::GameObject* in = world.create("In", node);
    in->transform().setLocalPosition(-handle);
    eng::GameObject* out = world.create("Out", node);
    out->transform().setLocalPosition(handle);
    return node;
}

}  // namespace

std::vector<eng::Vec2> StreetReach::roadPoints(const RoadLayout& layout, const RoadCatalog& roads) {
    std::vector<eng::Vec2> out;
    BezierPath curve;
    curve.SEGMENTS_PER_CURVE = 8;
    std::vector<eng::Vec3> samples;
    for (size_t i = RoadLayout::kInitialRoads; i < layout.pieces().size(); ++i) {
        curve.SetControlPoints(PathControlPoints::build(layout.worldNodes(roads, i), false));
        curve.GetDrawingPoints1(samples);
        for (const eng::Vec3& p : samples) out.push_back(p.xy());
    }
    return out;
}

std::vector<eng::Vec2> StreetReach::driveCameras(const std::vector<eng::Vec2>& road,
                                                 eng::Vec2 startCamera, eng::Vec2 cameraOffset) {
    std::vector<eng::Vec2> out;
    out.reserve(road.size() + 1);
    out.push_back(startCamera);
    for (eng::Vec2 p : road) out.push_back(p + cameraOffset);
    return out;
}

float StreetReach::reachOutOfView(eng::Vec2 end, eng::Vec2 outward,
                                  const std::vector<eng::Vec2>& cameras) {
    // A ray can only enter a view whose centre lies within the view's half-width across the ray
    // from its line; most of the drive's views lie well off a street's line and are passed over
    // on that alone (with a margin, so rounding never drops one the ray enters).
    constexpr size_t kViewCount = std::size(kViews);
    std::array<eng::Vec2, kViewCount> grown;
    std::array<float, kViewCount> across;
    for (size_t v = 0; v < kViewCount; ++v) {
        grown[v] = kViews[v] + eng::Vec2{kBeyondView, kBeyondView};
        across[v] = grown[v].x * std::fabs(outward.y) + grown[v].y * std::fabs(outward.x) + 1e-3f;
    }
    float reach = 0;
    for (eng::Vec2 c : cameras) {
        const eng::Vec2 r = c - end;
        const float off = std::fabs(r.x * outward.y - r.y * outward.x);
        for (size_t v = 0; v < kViewCount; ++v) {
            if (off > across[v]) continue;
            const eng::Vec2 h = grown[v];
            reach = std::max(reach, leaves(end, outward, c - h, c + h));
        }
    }
    return reach;
}

void StreetReach::carryOn(StreetEnd& end, float by, bool drive, float driveSide) {
    eng::GameObject& self = end.gameObject();
    eng::GameObject* crossing = self.parent();
    if (!crossing || (by <= 0 && !drive)) return;
    const eng::Vec2 d = end.outward.normalized();
    const eng::Vec2 from = self.transform().position().xy();
    if (by > 0) {
        // From a hair inside the old end, so the two pictures close up.
        tiles(*crossing, end.tile, end.order, from - d * 0.02f, d, by + 0.02f, end.width);
        if (end.shadow)
            tiles(*crossing, end.shadow, end.shadowOrder, from + end.shadowShift - d * 0.02f, d,
                  by + 0.02f, end.width);
    }
    eng::GameObject* garage = nullptr;
    if (drive && end.drive) {
        garage = crossing->world().create(end.drive.name(), crossing);
        const eng::Vec2 at =
            from + d * (by + end.driveSize.y * 0.5f - 0.1f) + eng::Vec2{d.y, -d.x} * driveSide;
        garage->transform().setLocalPosition(at - crossing->transform().position().xy());
        garage->transform().setLocalRotation(angleOf(d));
        auto* r = garage->addComponent<eng::SpriteRenderer>(end.drive);
        r->sortingOrder = end.driveOrder;
        r->size = end.driveSize;
        end.endsInDrive = true;
    }
    // Out of view the traffic starts and leaves at the new end as it did at the old; in a drive,
    // well inside the door.
    const float inside = by + kInDrive;
    for (const auto& ref : end.movers)
        if (eng::GameObject* o = ref.get()) {
            const float along = eng::Vec2::dot(o->transform().position().xy() - from, d);
            o->transform().translate(d * (garage ? inside - along : by));
        }
    const float routeRun = garage ? inside : by;
    FollowPath* route = end.route.get();
    if (route && !route->points.empty() && routeRun > 0) {
        // A straight run on from the route's end, its handles along the street.
        const eng::Vec2 handle = d * (routeRun / 3);
        const auto& edge = end.routeStarts ? route->points.front() : route->points.back();
        const eng::Vec2 at = (edge ? edge->transform().position().xy() : from) + d * routeRun;
        eng::GameObject* node =
            routeNode(route->gameObject(), at, end.routeStarts ? -handle : handle);
        if (end.routeStarts)
            route->points.insert(route->points.begin(), eng::Ref<eng::GameObject>(node));
        else
            route->points.emplace_back(node);
    } else if (route && !route->points.empty() && routeRun < 0) {
        // A drive over the route's own last leg: the route starts or ends inside it, where its
        // cars appear or vanish, back along the leg with its handles.
        const auto& edge = end.routeStarts ? route->points.front() : route->points.back();
        if (eng::GameObject* node = edge.get()) {
            const float along = eng::Vec2::dot(node->transform().position().xy() - from, d);
            node->transform().translate(d * (routeRun - along));
        }
    }
    if (by > 0) {
        self.transform().translate(d * by);
        end.carriedOn += by;
    }
}

namespace {

// A street picture of a crossing, as the ground the others keep out of.
struct Laid {
    eng::Bounds box;
    const eng::GameObject* crossing;
};

// How long the straight stretch before a street end is, as far as it matters to a drive: a
// route's last leg, from its last node but one; a straight street's, any length.
float lastLegOf(const StreetEnd& e) {
    const FollowPath* route = e.route.get();
    if (!route) return 1e9f;
    const auto& points = route->points;
    if (points.size() < 2) return 0;
    const eng::GameObject* a = e.routeStarts ? points[0].get() : points[points.size() - 1].get();
    const eng::GameObject* b = e.routeStarts ? points[1].get() : points[points.size() - 2].get();
    if (!a || !b) return 0;
    return eng::Vec2::distance(a->transform().position().xy(), b->transform().position().xy());
}

const eng::GameObject* crossingOf(const eng::GameObject* o, const eng::GameObject* container) {
    while (o && o->parent() != container) o = o->parent();
    return o;
}

bool isStreet(const std::string& sprite) {
    return sprite == "crossings/street" || sprite == "crossings/lane" ||
           sprite == "crossings/flyover";
}

}  // namespace

void StreetReach::carryOn(const std::vector<eng::GameObject*>& containers,
                          const std::vector<eng::Vec2>& cameras) {
    std::vector<StreetEnd*> ends;
    std::vector<Laid> streets;
    eng::World* world = nullptr;
    for (eng::GameObject* c : containers) {
        if (!c) continue;
        world = &c->world();
        std::vector<StreetEnd*> found;
        c->getComponentsInChildren(found);
        ends.insert(ends.end(), found.begin(), found.end());
        std::vector<eng::SpriteRenderer*> drawn;
        c->getComponentsInChildren(drawn);
        for (eng::SpriteRenderer* r : drawn) {
            eng::Bounds b;
            if (isStreet(r->sprite.name()) && r->worldBounds(b))
                streets.push_back({b, crossingOf(&r->gameObject(), c)});
        }
    }
    if (!world) return;
    auto& physics = world->system<eng::Physics2D>();
    physics.syncTransforms();
    std::vector<eng::BoxCollider2D*> hits;
    // What one street end can meet: the roads and the other crossings' streets about it.
    std::vector<eng::BoxCollider2D*> roadsNear;
    std::vector<eng::Bounds> streetsNear;

    // Whether a box across the street at `at` meets a road, or a street of another crossing.
    // `query` is that box (`size`, turned along `d`), worked out once for the many places tried.
    using QueryBox = eng::Physics2D::QueryBox;
    auto blocked = [&](const QueryBox& query, eng::Vec2 at, eng::Vec2 d, eng::Vec2 size) {
        hits.clear();
        if (physics.overlapBoxAmong(roadsNear, query, at, hits) > 0) return true;
        eng::Bounds box = eng::Bounds::around(at);
        const eng::Vec2 across{d.y, -d.x};
        box.include(at + across * (size.x * 0.5f) + d * (size.y * 0.5f));
        box.include(at - across * (size.x * 0.5f) - d * (size.y * 0.5f));
        box.include(at + across * (size.x * 0.5f) - d * (size.y * 0.5f));
        box.include(at - across * (size.x * 0.5f) + d * (size.y * 0.5f));
        for (const eng::Bounds& l : streetsNear)
            if (l.overlaps(box)) return true;
        return false;
    };

    const QueryBox dot({0.05f, 0.05f}, 0);
    auto meets = [&](eng::Vec2 at) {
        hits.clear();
        if (physics.overlapBoxAmong(roadsNear, dot, at, hits) > 0) return true;
        for (const eng::Bounds& l : streetsNear)
            if (l.contains(at)) return true;
        return false;
    };

    for (StreetEnd* e : ends) {
        const eng::Vec2 d = e->outward.normalized();
        const eng::Vec2 p = e->gameObject().transform().position().xy();
        const float reach = reachOutOfView(p, d, cameras);
        if (reach <= 0) continue;
        if (!e->drive) continue;
        const float want = std::min(reach, kLongest);
        // Every box tried below for this end lies well inside this region along its street:
        // one query finds the roads it can meet, and each box is tested against those alone.
        {
            const float pad = std::max({e->width, e->driveSize.x, e->driveSize.y}) + 1.0f;
            const float behind = e->driveSize.y + pad;
            const float ahead = want + std::max(e->driveSize.y, kJunctionSearch + kIntoRoad) + pad;
            const float half = pad + kDriveShift;
            const eng::Vec2 centre = p + d * ((ahead - behind) * 0.5f);
            hits.clear();
            physics.overlapBox(centre, {2 * half, ahead + behind}, angleOf(d), hits);
            roadsNear.clear();
            for (eng::BoxCollider2D* h : hits) {
                const eng::GameObject& o = h->gameObject();
                if (o.compareTag("Road") || o.name.rfind("Initial Road", 0) == 0)
                    roadsNear.push_back(h);
            }
            const eng::Vec2 across{d.y, -d.x};
            eng::Bounds region = eng::Bounds::around(p + d * ahead + across * half);
            region.include(p + d * ahead - across * half);
            region.include(p - d * behind + across * half);
            region.include(p - d * behind - across * half);
            const eng::GameObject* own = e->gameObject().parent();
            streetsNear.clear();
            for (const Laid& l : streets)
                if (l.crossing != own && l.box.overlaps(region)) streetsNear.push_back(l.box);
        }
        // A bridge runs on over whatever lies below, and where it cannot run out of view it
        // ends in a parking garage's upper deck.
        float clear = want;
        constexpr float kStep = 0.25f;
        if (!e->bridge) {
            const eng::Vec2 size{e->width + kClearance, kStep};
            const QueryBox step(size, angleOf(d));
            for (float t = kStep; t <= want + e->driveSize.y; t += kStep)
                if (blocked(step, p + d * t, d, size)) {
                    clear = t - kStep;
                    break;
                }
        }
        if (clear >= want && reach <= kLongest) {
            carryOn(*e, reach);
            continue;
        }
        // The drive stands just short of what is in the way (or at the longest street), or if
        // there is no room out there, over the street's own last stretch.
        const float pullBack = e->route || e->bridge ? 0.0f : e->driveSize.y - 0.2f;
        // Where the drive's door can stand, nearest the view's edge, from `first` back to
        // `-back`; below -back: nowhere. A drive may stand a little to one side of the street,
        // its door still over it.
        const eng::Vec2 across{d.y, -d.x};
        float side = 0;
        auto door = [&](eng::Vec2 size, float clearance, float maxShift, float first, float back) {
            float by = std::max(std::floor(first / kStep) * kStep, -back);
            const eng::Vec2 room = size + eng::Vec2{clearance, clearance};
            const QueryBox query(room, angleOf(d));
            for (; by >= -back; by -= kStep)
                for (float shift : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f}) {
                    side = shift * maxShift;
                    const eng::Vec2 centre = p + d * (by + size.y * 0.5f) + across * side;
                    if (!blocked(query, centre, d, room)) return by;
                }
            return by;
        };
        // Short of what lies ahead; beside the street, a drive over its own last stretch may
        // still find room.
        auto shortOf = [&](eng::Vec2 size, float clearance) {
            return std::min(clear, want) - size.y - clearance;
        };
        // A tight spot: a narrower drive, just wider than the street, close up to its
        // neighbours, and if need be standing out to one side.
        const eng::Vec2 narrow{e->width + 0.3f, e->driveSize.y};
        constexpr float kNarrowClearance = 0.05f;
        float by = door(e->driveSize, kClearance, 0, shortOf(e->driveSize, kClearance), pullBack);
        if (by < -pullBack) {
            by = door(narrow, kNarrowClearance, kDriveShift, shortOf(narrow, kNarrowClearance),
                      pullBack);
            if (by >= -pullBack) e->driveSize = narrow;
        }
        if (by < -pullBack && !e->bridge) {
            // A road or street stands right at the end: the drive stands wholly on the street's
            // own last stretch, so that its traffic still goes in and out under a roof and never
            // appears or vanishes at a kerb. A route's drive stands on its straight last leg.
            const float back = std::min(e->driveSize.y + kWholeDriveBack, lastLegOf(*e) - kOnLeg);
            const float start = -pullBack - kStep;
            by = door(e->driveSize, kClearance, 0, start, back);
            if (by < -back) {
                by = door(narrow, kNarrowClearance, kDriveShift, start, back);
                if (by >= -back) e->driveSize = narrow;
            }
            if (by >= -back) {
                carryOn(*e, by, true, side);
                continue;
            }
        }
        if (by < -pullBack) {
            // No room for a drive: the street meets the road or street beside it in a junction.
            for (float t = 0; t <= clear + kJunctionSearch; t += kStep)
                if (meets(p + d * (t + kIntoRoad))) {
                    carryOn(*e, t + kIntoRoad);
                    break;
                }
            continue;
        }
        carryOn(*e, by, true, side);
    }
}
