// Traffic is fair: at every place where a lane of cross traffic meets the car's own path, on
// every level with every segment releasing, a gap long enough to drive through from a standstill
// comes round again and again. A driver who waits for it always gets through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/car/TargetWalker.h"
#include "game/level/FollowPath.h"
#include "game/level/GenerateRoad.h"
#include "game/level/PathPoints.h"
#include "game/traffic/CarSpawner.h"
#include "tests/game/traffic/SceneFixture.h"

namespace {

using eng::Vec2;

// From a standstill just before a lane the car needs about 0.7 s to clear it (its own length
// and a traffic car's width, accelerating from crawling speed).
constexpr float kGapNeeded = 0.8f;
// The longest a careful driver may have to wait for such a gap.
constexpr float kLongestWait = 10.0f;
constexpr float kSimulated = 24.0f;

bool intersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& at) {
    const Vec2 r = b - a, s = d - c;
    const float den = Vec2::cross(r, s);
    if (std::fabs(den) < 1e-6f) return false;
    const float t = Vec2::cross(c - a, s) / den, u = Vec2::cross(c - a, r) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    at = a + r * t;
    return true;
}

struct Meeting {
    Vec2 at;
    float angle;  // of the lane
};

// A place where lanes meet the car's path; lanes closer than 1.5 are crossed in one go.
struct Junction {
    std::string crossing;
    std::vector<Meeting> meetings;
    float clearFor = 0;
    float sinceGap = 0;
    float worstWait = 0;
};

std::vector<Vec2> lanePoints(CarSpawner& s) {
    std::vector<Vec2> out;
    const Vec2 a = s.transform().position().xy();
    if (s.followPath && s.m_pathController) {
        for (const eng::Vec3& p : s.m_pathController->GetBerzierPoints(10)) out.push_back(p.xy());
        return out;
    }
    const Vec2 dir = s.transform().up();
    float best = 12;
    if (const eng::GameObject* parent = s.gameObject().parent())
        for (const eng::GameObject* c : parent->children()) {
            if (!c->compareTag("EnemyCarDestroyer")) continue;
            const Vec2 d = c->transform().position().xy() - a;
            const float along = Vec2::dot(d, dir);
            if (along > 0 && std::fabs(Vec2::cross(dir, d)) < 0.05f) best = std::min(best, along);
        }
    return {a, a + dir * best};
}

std::vector<std::string> unfair(int level) {
    traffictest::SceneFixture f(level);
    GenerateRoad* road = f.road();
    for (int n = 1; n < 5; ++n) road->SpawnCarForSegment(n);
    // The traffic alone: the player's car takes no part.
    f.car()->gameObject().getComponent<eng::BoxCollider2D>()->setEnabled(false);

    // The car's path, piece by piece.
    std::vector<std::vector<Vec2>> paths;
    for (eng::GameObject* piece : road->gameObject().children()) {
        auto* points = piece->getComponent<PathPoints>();
        if (!points || !points->m_pathController) continue;
        std::vector<Vec2> p;
        for (const eng::Vec3& q : points->m_pathController->GetBerzierPoints(10))
            p.push_back(q.xy());
        paths.push_back(std::move(p));
    }
    std::vector<Junction> junctions;
    std::vector<CarSpawner*> spawners;
    f.world.findObjectsOfType(spawners);
    for (CarSpawner* s : spawners) {
        if (s->isFlyOver) continue;
        const std::vector<Vec2> lane = lanePoints(*s);
        const std::string name = s->gameObject().parent() ? s->gameObject().parent()->name : "";
        for (size_t i = 1; i < lane.size(); ++i)
            for (const auto& path : paths)
                for (size_t k = 1; k < path.size(); ++k) {
                    Vec2 at;
                    if (!intersect(lane[i - 1], lane[i], path[k - 1], path[k], at)) continue;
                    const Vec2 d = lane[i] - lane[i - 1];
                    const Meeting m{at, std::atan2(-d.x, d.y) * eng::kRad2Deg};
                    auto j =
                        std::find_if(junctions.begin(), junctions.end(), [&](const Junction& j) {
                            return Vec2::distance(j.meetings[0].at, at) < 1.5f;
                        });
                    if (j == junctions.end())
                        junctions.push_back({name, {m}});
                    else
                        j->meetings.push_back(m);
                }
    }

    eng::Physics2D& physics = f.world.system<eng::Physics2D>();
    const uint32_t traffic = physics.layerMask({"EnemyCar"});
    std::vector<eng::BoxCollider2D*> hits;
    const float dt = traffictest::SceneFixture::kDt;
    for (float t = 0; t < kSimulated; t += dt) {
        f.step();
        for (Junction& j : junctions) {
            bool clear = true;
            for (const Meeting& m : j.meetings) {
                hits.clear();
                // The car's own width across the lane, a traffic car's width along the path.
                if (physics.overlapBox(m.at, {0.8f, 0.8f}, m.angle, hits, traffic) > 0)
                    clear = false;
            }
            j.clearFor = clear ? j.clearFor + dt : 0;
            j.sinceGap += dt;
            if (j.clearFor >= kGapNeeded) j.sinceGap = 0;
            j.worstWait = std::max(j.worstWait, j.sinceGap);
        }
    }
    std::vector<std::string> out;
    for (const Junction& j : junctions)
        if (j.worstWait > kLongestWait) {
            std::ostringstream m;
            m << "level " << level << ": " << j.crossing << " at (" << j.meetings[0].at.x << ", "
              << j.meetings[0].at.y << ") with " << j.meetings.size() << " lanes: waited "
              << j.worstWait << " s for a gap";
            out.push_back(m.str());
        }
    return out;
}

}  // namespace

TEST(TrafficFairness, EveryLaneThatMeetsTheCarsPathLeavesGapsOnEveryLevel) {
    std::vector<std::string> all;
    for (int level = 1; level <= 60; ++level)
        for (std::string& m : unfair(level)) all.push_back(std::move(m));
    std::string text;
    for (const std::string& m : all) text += m + "\n";
    EXPECT_TRUE(all.empty()) << all.size() << " unfair places:\n" << text;
}
