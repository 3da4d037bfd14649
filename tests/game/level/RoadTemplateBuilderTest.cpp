/*
 * Builds the road templates into a world and checks them in two stages. Built runs
 * RoadTemplateBuilder::build once with hooks that count the special parts, and the first test
 * inspects the inactive templates it returns. The second test instantiates a piece from each
 * template at its own place and compares path, colliders and picture with the nodes and surfaces
 * of the catalogue. The last test makes a bridge deck from a RoadBridge alone.
 */
#include "game/content/roads/RoadTemplateBuilder.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/FollowPath.h"
#include "game/level/PathPoints.h"
#include "tests/game/level/LevelContent.h"
#include "tests/game/level/RoadGeometry.h"

namespace {

using levelcontent::roads;

struct Built {
    eng::World world;
    // Raised by the hooks while build runs, so they are final once the constructor returns.
    int pedestrians = 0, lights = 0, rails = 0;
    std::vector<eng::GameObject*> templates;

    Built() {
        RoadTemplateHooks hooks;
        hooks.pedestrian = [&](eng::GameObject& g, const RoadPedestrianSpot&) {
            EXPECT_EQ(g.name, "Pedestrian");
            ++pedestrians;
        };
        hooks.streetlight = [&](eng::GameObject&, const RoadStreetlightSpot&) { ++lights; };
        hooks.rail = [&](eng::GameObject&, const RoadRailSpot&) { ++rails; };
        templates = RoadTemplateBuilder::build(world, roads(), hooks);
    }
};

// A box collider's corners in world positions.
std::vector<eng::Vec2> corners(const eng::BoxCollider2D& box) {
    // The transform applies the object's place and turn, so the offset and size are given in the
    // object's own axes.
    const eng::Transform& t = box.transform();
    std::vector<eng::Vec2> out;
    // Listed in order around the box, because insideConvex takes consecutive points as edges.
    for (eng::Vec2 c : {eng::Vec2{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
        out.push_back(t.transformPoint(box.offset + eng::Vec2{c.x * box.size.x, c.y * box.size.y}));
    return out;
}

TEST(RoadTemplateBuilder, TemplatesCarryTheirParts) {
    Built b;
    ASSERT_EQ(b.templates.size(), 49u);
    EXPECT_EQ(b.pedestrians, 4);
    EXPECT_EQ(b.lights, 4);
    EXPECT_EQ(b.rails, 3);
    // The index in templates is the road code, and it has to pick the same road in the catalogue.
    for (size_t code = 0; code < b.templates.size(); ++code) {
        eng::GameObject* t = b.templates[code];
        const RoadTemplate& road = roads().at(static_cast<int32_t>(code));
        SCOPED_TRACE(road.name);
        EXPECT_TRUE(t->isTemplate());
        EXPECT_FALSE(t->activeInHierarchy());
        EXPECT_EQ(t->name, road.name);
        EXPECT_EQ(t->tag(), "Road");
        auto* points = t->getComponent<PathPoints>();
        ASSERT_NE(points, nullptr);
        ASSERT_TRUE(points->m_pathController);
        EXPECT_EQ(&points->m_pathController->gameObject(), t->findChild("Path"));
        EXPECT_FALSE(points->m_pathController->loop());
        EXPECT_EQ(points->FixedLocationPointters, road.labels.fixed);
        for (const char* child : {"Pedestrian", "streetlight"}) {
            eng::GameObject* c = t->findChild(child);
            // Both children depend on the pedestrian spot: a road with a crossing also has its
            // streetlight, and other roads have neither.
            EXPECT_EQ(c != nullptr, road.pedestrian.has_value()) << child;
            if (c) {
                EXPECT_FALSE(c->activeSelf()) << child;
            }
        }
        ASSERT_NE(t->getComponent<eng::SpriteRenderer>(), nullptr);
    }
}

// Made from its template wherever the road builder puts it, every piece's path, picture and
// bounds land where the geometry says: the turned frames of runs in x and down included.
TEST(RoadTemplateBuilder, PiecesMadeFromTemplatesMatchTheGeometry) {
    Built b;
    for (size_t code = 0; code < b.templates.size(); ++code) {
        const RoadTemplate& road = roads().at(static_cast<int32_t>(code));
        SCOPED_TRACE(road.name);
        // A different place for each code, (5.5, -4) for code 2, so a piece left at the origin or
        // at another's place fails.
        const eng::Vec3 at{3.5f + code, -2.0f * code, 0};
        eng::GameObject* piece =
            b.world.instantiate(*b.templates[code], at, b.templates[code]->transform().rotation());
        // The template is inactive, but the copy made from it must come up active.
        ASSERT_TRUE(piece->activeInHierarchy());
        EXPECT_EQ(piece->transform().rotation(), road.rotation);

        auto* points = piece->getComponent<PathPoints>();
        ASSERT_TRUE(points->m_pathController);
        // The copy's controller must sit under the copy; a reference still pointing at the
        // template would give the template's path.
        EXPECT_EQ(points->m_pathController->gameObject().parent(), piece);
        std::vector<eng::Vec3> got =
            points->m_pathController->GetBerzierPoints(points->m_pathController->segmentsForCurve);
        std::vector<PathNode> nodes = road.nodes;
        // Handles are points, not offsets, so they move along with the position. The nodes are
        // shifted but not turned: their axes stay the world's even when the piece is rotated, and
        // the built path has to cancel that rotation.
        for (PathNode& n : nodes) {
            n.position += at;
            n.handleIn += at;
            n.handleOut += at;
        }
        std::vector<eng::Vec3> want = roadtest::sample(nodes, road.segmentsForCurve);
        // Stops here on a mismatch, since the loop below indexes both lists by the size of one.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_LT(eng::Vec3::distance(got[i], want[i]), 1e-3f) << "sample " << i;

        // Buildings hide where they meet the road's boxes: every sample lies inside one.
        std::vector<eng::BoxCollider2D*> boxes;
        piece->getComponentsInChildren(boxes);
        ASSERT_FALSE(boxes.empty());
        for (const eng::Vec3& p : got) {
            bool inside = false;
            for (auto* box : boxes) {
                EXPECT_EQ(box->gameObject().tag(), "Road");
                EXPECT_TRUE(box->isTrigger);
                inside |= roadtest::insideConvex(corners(*box), p.xy(), 1e-3f);
            }
            EXPECT_TRUE(inside) << p.x << "," << p.y;
        }

        // The picture covers the surface.
        auto* picture = piece->getComponent<eng::SpriteRenderer>();
        const eng::Transform& t = piece->transform();
        std::vector<eng::Vec2> rect;
        // The pivot is a fraction of the size: at 0.5 with a width of 8, the corners lie at -4 and
        // 4.
        for (eng::Vec2 f : {eng::Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            rect.push_back(t.transformPoint({(f.x - picture->pivot.x) * picture->size.x,
                                             (f.y - picture->pivot.y) * picture->size.y}));
        // The rectangle is convex, so holding a polygon's corners means holding the whole polygon.
        // Like the nodes, the surface is only shifted.
        for (const auto& poly : road.surface)
            for (eng::Vec2 p : poly)
                EXPECT_TRUE(roadtest::insideConvex(rect, p + at.xy(), 1e-3f)) << p.x << "," << p.y;

        if (road.pedestrian) {
            eng::GameObject* zebra = piece->findChild("Pedestrian");
            EXPECT_LT(eng::Vec2::distance(zebra->transform().position().xy(),
                                          (at + road.pedestrian->position).xy()),
                      1e-4f);
            // Compared as a turn, so that 270 and -90 count as equal.
            EXPECT_NEAR(eng::deltaAngle(zebra->transform().rotation(), road.pedestrian->rotation),
                        0.0f, 1e-3f);
        }
    }
}

TEST(RoadTemplateBuilder, BridgeDeck) {
    eng::World world;
    // The piece indexes 3 and 9 refer to no layout here; makeBridge gets only the world and this
    // record.
    RoadBridge bridge{3, 9, {2.0f, 5.0f}, -90.0f};
    eng::GameObject* deck = RoadTemplateBuilder::makeBridge(world, bridge);
    EXPECT_EQ(deck->transform().position().xy(), (eng::Vec2{2.0f, 5.0f}));
    EXPECT_EQ(deck->transform().rotation(), -90.0f);
    auto* picture = deck->getComponent<eng::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // The deck has to sort above the roads, or the road passing below would be drawn across it.
    EXPECT_GT(picture->sortingOrder, RoadTemplateBuilder::kRoadOrder);
    EXPECT_EQ(picture->sprite.name(), "roads/bridge");
}

}  // namespace
