// No cross street stops short where the player can see it: over levels 1 to 60, every end of a
// drawn street (or bridge deck) lies in a junction with a road, runs into another street, ends at
// a drive or a tunnel mouth, or else lies outside the view at every moment of the drive, at each
// of the window sizes the game fits; and the cross traffic appears and leaves out of view too, or
// under a roof, never at a kerb: every spawner, destroyer and end of a curving route.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autopilot/RoadTrack.h"
#include "game/car/Cam.h"
#include "game/data/StoreKey.h"
#include "game/level/FollowPath.h"
#include "game/ui/level/DeviceSupport.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

using eng::Vec2;

using test::kScreenSizes;
using test::ScreenSize;

// A turned rectangle: centre, unit axes and half sizes along them.
struct Box {
    Vec2 centre, along, half;  // half.x across, half.y along
    std::string what;

    bool contains(Vec2 p, float slack) const {
        const Vec2 d = p - centre, across{along.y, -along.x};
        return std::fabs(Vec2::dot(d, across)) <= half.x + slack &&
               std::fabs(Vec2::dot(d, along)) <= half.y + slack;
    }
};

Box ofPicture(const eng::SpriteRenderer& r) {
    const eng::Transform& t = r.gameObject().transform();
    const Vec2 s = t.lossyScale(), size = r.drawnSize();
    const eng::GameObject* crossing = &r.gameObject();
    while (crossing->parent() && crossing->parent()->name != "Crossings" &&
           crossing->parent()->name != "Decos")
        crossing = crossing->parent();
    return {t.position().xy(), Vec2{0, 1}.rotated(t.rotation()),
            Vec2{std::fabs(size.x * s.x), std::fabs(size.y * s.y)} * 0.5f,
            r.sprite.name() + " of " + crossing->name};
}

Box ofCollider(const eng::BoxCollider2D& c) {
    const eng::Transform& t = c.gameObject().transform();
    const Vec2 s = t.lossyScale();
    return {t.position().xy() + t.transformDirection(Vec2{c.offset.x * s.x, c.offset.y * s.y}),
            Vec2{0, 1}.rotated(t.rotation()), Vec2{c.size.x * s.x, c.size.y * s.y} * 0.5f,
            c.gameObject().name};
}

bool under(const eng::GameObject* o, const char* name) {
    for (; o; o = o->parent())
        if (o->name == name) return true;
    return false;
}

class StreetEnds : public GameSceneFixture {
  protected:
    // The street ends of a level that show at some moment of the drive, one line each.
    std::vector<std::string> endsInView(int level) {
        store = eng::Store::inMemory();
        store->setInt(StoreKey::CurrentLevel, level);
        load();
        std::vector<Vec2> cameras{Cam::Instance->transform().position().xy()};
        if (!runUntil([&] { return car().waitingAtStart; }, 15)) return {"no start line reached"};
        press();
        const bool following = runUntil([&] { return Cam::Instance->followCamera; }, 15);
        lift();
        if (!following) return {"the camera never started to follow"};
        RoadTrack road;
        eng::GameObject* finish = world.findWithTag("Finish");
        if (!finish || !road.Build(car())) return {"no road or no finish"};
        const float atFinish = road.Project(finish->transform().position().xy(), 0, 2);
        if (atFinish < 0) return {"the finish is not on the road"};
        const Vec2 offset = Cam::Instance->offset.xy();
        for (float s = 0; s <= atFinish; s += 0.25f) cameras.push_back(road.PointAt(s) + offset);

        // What a street may end in: a road (pavements included), another street, a drive or a
        // tunnel mouth; and the streets themselves.
        std::vector<Box> roads, streets, roofs;
        std::vector<eng::BoxCollider2D*> colliders;
        world.findObjectsOfType(colliders);
        for (eng::BoxCollider2D* c : colliders) {
            const eng::GameObject& o = c->gameObject();
            const bool road = o.compareTag("Road") || o.name.rfind("Initial Road", 0) == 0;
            if (road && o.activeInHierarchy() && !under(&o, "City"))
                roads.push_back(ofCollider(*c));
        }
        std::vector<eng::SpriteRenderer*> pictures;
        world.findObjectsOfType(pictures);
        for (eng::SpriteRenderer* r : pictures) {
            if (!r->isActiveAndEnabled()) continue;
            if (!under(&r->gameObject(), "Crossings") && !under(&r->gameObject(), "Decos"))
                continue;
            const std::string& sprite = r->sprite.name();
            if (sprite == "crossings/street" || sprite == "crossings/lane" ||
                sprite == "crossings/flyover")
                streets.push_back(ofPicture(*r));
            else if (sprite == "crossings/parking_bay" || sprite == "crossings/portal" ||
                     sprite == "crossings/garage")
                roofs.push_back(ofPicture(*r));
        }

        // The size it shows at, or none.
        auto inView = [&](Vec2 p) -> const char* {
            for (const ScreenSize& size : kScreenSizes) {
                const float halfH = DeviceSupport::CameraSizeFor(size.pixels.y / size.pixels.x);
                const float halfW = halfH * size.pixels.x / size.pixels.y;
                for (Vec2 c : cameras)
                    if (std::fabs(p.x - c.x) < halfW && std::fabs(p.y - c.y) < halfH)
                        return size.name;
            }
            return nullptr;
        };
        std::vector<Box> ends = roads;
        ends.insert(ends.end(), roofs.begin(), roofs.end());
        std::vector<std::string> out;
        for (size_t i = 0; i < streets.size(); ++i) {
            const Box& s = streets[i];
            for (float side : {-1.0f, 1.0f}) {
                const Vec2 end = s.centre + s.along * (side * s.half.y);
                bool closed = false;
                for (const Box& b : ends) closed = closed || b.contains(end, 0.05f);
                for (size_t j = 0; j < streets.size() && !closed; ++j)
                    closed = j != i && streets[j].contains(end, 0.05f);
                if (closed) continue;
                if (const char* size = inView(end)) {
                    std::ostringstream m;
                    m << "level " << level << ": the " << s.what << " ends at " << end.x << ", "
                      << end.y << " in view at " << size;
                    out.push_back(m.str());
                }
            }
        }
        // Cross traffic appears and leaves out of view, or under a roof: a drive's, or the road's
        // over an underpass, whose cars drive beneath it. A curving route's cars drive to its
        // last point (past its destroyer they would stand there), and come from its first.
        auto outOfSight = [&](Vec2 at, const std::string& what, const eng::GameObject& crossing) {
            bool covered = false;
            for (const Box& b : roofs) covered = covered || b.contains(at, 0);
            if (crossing.findChild("Underpass"))
                for (const Box& b : roads) covered = covered || b.contains(at, 0);
            const char* size = inView(at);
            if (covered || !size) return;
            std::ostringstream m;
            m << "level " << level << ": " << what << " of " << crossing.name << " at " << at.x
              << ", " << at.y << " in view at " << size;
            out.push_back(m.str());
        };
        for (const char* container : {"Crossings", "Decos"}) {
            eng::GameObject* c = world.find(container);
            if (!c) continue;
            for (eng::GameObject* crossing : c->children())
                for (eng::GameObject* o : crossing->children()) {
                    for (const char* kind : {"CarSpawner", "EnemyCarDestroyer"})
                        if (o->name.rfind(kind, 0) == 0)
                            outOfSight(o->transform().position().xy(), std::string("a ") + kind,
                                       *crossing);
                    const FollowPath* route = o->getComponent<FollowPath>();
                    if (!route || route->points.empty()) continue;
                    for (const auto* node : {&route->points.front(), &route->points.back()})
                        if (const eng::GameObject* n = node->get())
                            outOfSight(n->transform().position().xy(),
                                       node == &route->points.front() ? "the route's first point"
                                                                      : "the route's last point",
                                       *crossing);
                }
        }
        return out;
    }
};

TEST_F(StreetEnds, NoStreetOfLevelsOneToSixtyEndsAndNoTrafficAppearsInTheViewOfTheDrive) {
    std::string text;
    int count = 0;
    for (int level = 1; level <= 60; ++level)
        for (const std::string& m : endsInView(level))
            if (count++ < 100) text += m + "\n";
    EXPECT_EQ(count, 0) << text;
}

}  // namespace
