// The city's lots keep clear of everything the traffic uses: on every level no building, tree or
// yard of a lot overlaps a road piece (pavements included), a cross street or a railway track.
// And no scenery is drawn over a location label: its sign and its name read whole on every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LocationControl.h"
#include "game/level/NamePlate.h"
#include "game/level/RoadCatalog.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using eng::Vec2;

// A turned rectangle: centre, half sizes along its own axes, and its angle.
struct Box {
    Vec2 centre, half;
    float degrees = 0;
    std::string what;

    std::array<Vec2, 2> axes() const {
        return {Vec2{1, 0}.rotated(degrees), Vec2{0, 1}.rotated(degrees)};
    }
    // Half the box's extent along a unit direction.
    float reach(Vec2 d) const {
        const auto a = axes();
        return std::fabs(Vec2::dot(a[0], d)) * half.x + std::fabs(Vec2::dot(a[1], d)) * half.y;
    }
};

// Separating axes, with a margin of a few hundredths so boxes that only touch count as clear.
bool overlap(const Box& a, const Box& b) {
    constexpr float kTouch = 0.03f;
    for (const Box* owner : {&a, &b})
        for (Vec2 axis : owner->axes()) {
            const float gap = std::fabs(Vec2::dot(b.centre - a.centre, axis));
            if (gap >= a.reach(axis) + b.reach(axis) - kTouch) return false;
        }
    return true;
}

Box ofCollider(const eng::BoxCollider2D& c, const std::string& what) {
    const eng::Transform& t = c.gameObject().transform();
    const Vec2 s = t.lossyScale();
    return {t.position().xy() + t.transformDirection(Vec2{c.offset.x * s.x, c.offset.y * s.y}),
            Vec2{c.size.x * s.x, c.size.y * s.y} * 0.5f, t.rotation(), what};
}

// A centred picture's rectangle.
Box ofPicture(const eng::SpriteRenderer& r, const std::string& what) {
    const eng::Transform& t = r.gameObject().transform();
    const Vec2 s = t.lossyScale(), size = r.drawnSize();
    const Vec2 off{(0.5f - r.pivot.x) * size.x * s.x, (0.5f - r.pivot.y) * size.y * s.y};
    return {t.position().xy() + t.transformDirection(off),
            Vec2{std::fabs(size.x * s.x), std::fabs(size.y * s.y)} * 0.5f, t.rotation(), what};
}

bool under(const eng::GameObject* o, const char* name) {
    for (; o; o = o->parent())
        if (o->name == name) return true;
    return false;
}

class SceneryClearance : public GameSceneFixture {
  protected:
    // What is wrong with the lots of one level, one line each.
    std::vector<std::string> faults(int level) {
        store->setInt(StoreKey::CurrentLevel, level);
        load();
        frames(3);  // the lots are laid on the first frame and hide on their first contacts

        std::vector<Box> keepOut;
        std::vector<eng::BoxCollider2D*> colliders;
        world.findObjectsOfType(colliders);
        for (eng::BoxCollider2D* c : colliders) {
            const eng::GameObject& o = c->gameObject();
            const bool road = o.compareTag("Road") || o.name.rfind("Initial Road", 0) == 0;
            if (road && !under(&o, "City")) keepOut.push_back(ofCollider(*c, "road " + o.name));
        }
        std::vector<eng::SpriteRenderer*> pictures;
        world.findObjectsOfType(pictures);
        for (eng::SpriteRenderer* r : pictures) {
            const std::string& sprite = r->sprite.name();
            const bool street = sprite == "crossings/street" || sprite == "crossings/lane" ||
                                sprite == "crossings/flyover";
            if (street && under(&r->gameObject(), "Crossings"))
                keepOut.push_back(ofPicture(*r, "street of " + r->gameObject().parent()->name));
        }
        // Railway tracks run across their piece, as far as trains are seen on them.
        const RoadCatalog& roads = RoadCatalog::shipped();
        if (GenerateRoad* builder = gm().RG.get())
            for (const eng::GameObject* piece : builder->gameObject().children())
                for (const RoadTemplate& t : roads.all()) {
                    if (!t.rail || piece->name.rfind(t.name + "MyCarRoad", 0) != 0) continue;
                    const Vec2 at = piece->transform().position().xy() + t.rail->position.xy();
                    keepOut.push_back(
                        {at, {kTrackSeen, 0.7f}, t.rail->rotation, "railway of " + piece->name});
                }

        std::vector<std::string> out;
        eng::GameObject* city = world.find("City");
        if (!city) return {"level " + std::to_string(level) + ": no lots"};
        for (eng::GameObject* lot : city->children()) {
            if (!lot->activeInHierarchy()) continue;
            std::vector<eng::SpriteRenderer*> drawn;
            lot->getComponentsInChildren(drawn);
            for (eng::SpriteRenderer* r : drawn) {
                const Box b = ofPicture(*r, r->gameObject().name);
                for (const Box& k : keepOut) {
                    if (!overlap(b, k)) continue;
                    std::ostringstream m;
                    m << "level " << level << ": " << b.what << " (" << r->sprite.name() << ") at "
                      << b.centre.x << ", " << b.centre.y << " overlaps the " << k.what;
                    out.push_back(m.str());
                    break;
                }
            }
        }
        return out;
    }

    static constexpr float kTrackSeen = 12.0f;

    // The pictures of one level drawn over a location label's sign or name plate, one line each.
    // Whatever moves (the cars, the traffic, the people) passes by, and the light that goes with
    // the view lies over everything; the rest is scenery.
    std::vector<std::string> labelsCovered(int level) {
        store->setInt(StoreKey::CurrentLevel, level);
        load();
        frames(3);  // the labels get their names, and their plates the names' size
        std::vector<LocationControl*> labels;
        world.findObjectsOfType(labels);
        struct Part {
            Box box;
            int order;
        };
        std::vector<Part> parts;
        for (LocationControl* l : labels) {
            if (!l->isActiveAndEnabled()) continue;
            std::vector<eng::SpriteRenderer*> drawn;
            l->gameObject().getComponentsInChildren(drawn);
            for (eng::SpriteRenderer* r : drawn)
                if (r->isActiveAndEnabled() && r->sprite)
                    parts.push_back(
                        {ofPicture(
                             *r, (r == l->LocationIndiator.get() ? "sign of " : "name plate of ") +
                                     l->gameObject().name),
                         r->sortingOrder});
        }
        auto moves = [](const eng::GameObject* o) {
            for (; o; o = o->parent())
                if (o->compareTag("EnemyCar") || o->compareTag("Car") || o->compareTag("Man") ||
                    o->compareTag("Pedestrian") || o->getComponent<LocationControl>() ||
                    o->getComponent<eng::Camera>())
                    return true;
            return false;
        };
        std::vector<std::string> out;
        std::vector<eng::SpriteRenderer*> pictures;
        world.findObjectsOfType(pictures);
        for (eng::SpriteRenderer* r : pictures) {
            if (!r->isActiveAndEnabled() || !r->sprite || r->alpha() <= 0 ||
                moves(&r->gameObject()))
                continue;
            const Box b = ofPicture(*r, r->sprite.name());
            for (const Part& p : parts) {
                if (r->sortingOrder <= p.order || !overlap(b, p.box)) continue;
                std::ostringstream m;
                m << "level " << level << ": " << b.what << " (order " << r->sortingOrder << ") at "
                  << b.centre.x << ", " << b.centre.y << " is drawn over the " << p.box.what
                  << " (order " << p.order << ")";
                out.push_back(m.str());
            }
        }
        return out;
    }
};

TEST_F(SceneryClearance, NoLotOfAnyLevelOverlapsARoadAStreetOrARailway) {
    std::string text;
    int count = 0;
    for (int level = 1; level <= 60; ++level)
        for (const std::string& m : faults(level)) {
            if (count++ < 40) text += m + "\n";
        }
    EXPECT_EQ(count, 0) << text;
}

TEST_F(SceneryClearance, NoSceneryOfAnyLevelIsDrawnOverALocationLabel) {
    std::string text;
    int count = 0;
    for (int level = 1; level <= 60; ++level)
        for (const std::string& m : labelsCovered(level))
            if (count++ < 40) text += m + "\n";
    EXPECT_EQ(count, 0) << text;
}

}  // namespace
