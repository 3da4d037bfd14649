// Every level laid with its crossings: traffic must start off the road, and no lane may run
// through a place where the player's car has to stand still (the stop lines of pick-ups and
// drop-offs, a traffic light's line, the car's start), or a careful driver could be hit there
// whatever they do.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/car/TargetWalker.h"
#include "game/level/FollowPath.h"
#include "game/level/GenerateRoad.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "tests/game/traffic/SceneFixture.h"

namespace {

using eng::Vec2;

struct Lane {
    std::string crossing;
    std::vector<Vec2> points;
};

std::string crossingName(const CarSpawner& s) {
    const eng::GameObject* p = s.gameObject().parent();
    return p ? p->name : s.gameObject().name;
}

// The lane of a spawner: its route's samples, or the straight run to the destroyer ahead.
Lane laneOf(CarSpawner& s) {
    Lane lane{crossingName(s), {}};
    const Vec2 a = s.transform().position().xy();
    if (s.followPath && s.m_pathController) {
        for (const eng::Vec3& p : s.m_pathController->GetBerzierPoints(10))
            lane.points.push_back(p.xy());
        return lane;
    }
    const Vec2 dir = s.transform().up();
    float best = 1e9f;
    if (const eng::GameObject* parent = s.gameObject().parent())
        for (const eng::GameObject* c : parent->children()) {
            if (!c->compareTag("EnemyCarDestroyer")) continue;
            const Vec2 d = c->transform().position().xy() - a;
            const float along = Vec2::dot(d, dir);
            if (along > 0 && std::fabs(Vec2::cross(dir, d)) < 0.05f && along < best) best = along;
        }
    lane.points = {a, a + dir * (best < 1e8f ? best : 12.0f)};
    return lane;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::fmax(0.0f, std::fmin(1.0f, Vec2::dot(p - a, ab) / ab.sqrLength()));
    return Vec2::distance(p, a + ab * t);
}

// The way the car drives at a point of a straight: the piece's own up (a run is turned so it
// goes up in its own frame); nothing off the road.
Vec2 wayAt(eng::Physics2D& physics, Vec2 at, uint32_t roads) {
    std::vector<eng::BoxCollider2D*> hits;
    physics.overlapBox(at, {0.05f, 0.05f}, 0, hits, roads);
    for (eng::BoxCollider2D* b : hits) {
        const eng::GameObject& piece = b->gameObject();
        if (piece.name.find("StraightRoad") != std::string::npos ||
            piece.name.find("TransitionRoad") != std::string::npos)
            return piece.transform().up();
    }
    return {};
}

// Places the car must stand still: stop lines, traffic lights, pedestrian crossings, the start.
struct StandingPlace {
    const char* what;
    Vec2 at;
};

std::vector<std::string> misfits(int level) {
    traffictest::SceneFixture f(level);
    f.step(60);  // the lights and pedestrian crossings are switched on a second after laying
    eng::Physics2D& physics = f.world.system<eng::Physics2D>();
    physics.syncTransforms();
    const uint32_t roads = physics.layerMask({"Road"});

    std::vector<StandingPlace> places;
    std::vector<eng::BoxCollider2D*> boxes;
    f.world.findObjectsOfType(boxes);
    for (eng::BoxCollider2D* b : boxes) {
        const eng::GameObject& o = b->gameObject();
        if (!b->registered()) continue;
        if (!o.compareTag("Stop")) continue;
        const char* what = "stop line";
        places.push_back({what, o.transform().position().xy()});
    }
    // Every piece that may be given a traffic light or a pedestrian crossing, given one or not:
    // a straight after a full hairpin or an unusual bend (lights), or after any bend (walkers).
    if (GenerateRoad* road = f.road()) {
        const auto& pieces = road->gameObject().children();
        for (size_t i = 1; i < pieces.size(); ++i) {
            const std::string& prev = pieces[i - 1]->name;
            const eng::GameObject& cur = *pieces[i];
            if (cur.name.find("StraightRoad") == std::string::npos) continue;
            const bool light = prev.find("UnusualBlendRoad") != std::string::npos ||
                               prev.find("FullBlendyRoad") != std::string::npos;
            const bool walkers = !light && prev.find("BlendyRoad") != std::string::npos;
            if (eng::GameObject* l = cur.findChild("streetlight"); l && light)
                places.push_back({"traffic light", l->transform().position().xy()});
            if (eng::GameObject* p = cur.findChild("Pedestrian"); p && walkers)
                places.push_back({"pedestrian crossing", p->transform().position().xy()});
        }
    }
    places.push_back({"car's start", f.car()->transform().position().xy()});

    std::vector<std::string> out;
    std::vector<CarSpawner*> spawners;
    f.world.findObjectsOfType(spawners);
    for (CarSpawner* s : spawners) {
        // Flyover and underpass traffic passes over or under everything.
        if (!s->meetsTheRoad()) continue;
        std::vector<eng::BoxCollider2D*> hits;
        const Vec2 at = s->transform().position().xy();
        if (physics.overlapBox(at, {1.0f, 1.9f}, s->transform().rotation(), hits, roads) > 0) {
            std::ostringstream m;
            m << "level " << level << ": " << crossingName(*s) << " starts cars on a road at ("
              << at.x << ", " << at.y << ") (" << hits[0]->gameObject().name << ")";
            out.push_back(m.str());
        }
        const Lane lane = laneOf(*s);
        for (const StandingPlace& p : places) {
            // The car stands just before the line, about a unit back along its way: room for
            // its half length and a traffic car's half width around there.
            const Vec2 spot = p.at - wayAt(physics, p.at, roads) * 1.0f;
            const float clear = 1.6f;
            for (size_t i = 1; i < lane.points.size(); ++i) {
                if (distanceToSegment(spot, lane.points[i - 1], lane.points[i]) < clear) {
                    std::ostringstream m;
                    m << "level " << level << ": " << lane.crossing << " runs over a " << p.what
                      << " at (" << p.at.x << ", " << p.at.y << ")";
                    out.push_back(m.str());
                    break;
                }
            }
        }
    }
    return out;
}

}  // namespace

TEST(CrossingFit, EveryLevelKeepsTrafficOffTheRoadEndsAndAwayFromWhereTheCarStands) {
    std::vector<std::string> all;
    for (int level = 1; level <= 60; ++level)
        for (std::string& m : misfits(level)) all.push_back(std::move(m));
    std::string text;
    for (const std::string& m : all) text += m + "\n";
    EXPECT_TRUE(all.empty()) << all.size() << " misfits:\n" << text;
}
