/*
 * Follows a road's path from its nodes to sampled points, and a level number from the layout table
 * to the builder. FollowPath builds a curve from its nodes on the first request, keeps it, and
 * samples it at whatever step count is asked for. Nodes give their curve handles either as two
 * children or through a NodePath component. PathPoints can drop the path object from its piece.
 * LevelGenerator copies the chosen layout's lists and only then calls its builder, so the tests
 * check both the copies and that order.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/level/FollowPath.h"
#include "game/level/LevelGenerator.h"
#include "game/level/NodeBehaviour.h"
#include "game/level/NodePath.h"
#include "game/level/PathPoints.h"
#include "game/level/RoadMapDrawer.h"
#include "tests/game/level/LevelContent.h"

namespace {

// Compares x and y only; a difference in z goes unnoticed.
void expectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// A path object at (1, 2) with nodes given as children, their handles as grandchildren (offsets
// from their node).
struct PathFixture {
    // The members initialise in this order, and each needs the one above it, so they cannot be
    // rearranged.
    eng::World world;
    eng::GameObject* owner = world.create("Path");
    FollowPath* path = owner->addComponent<FollowPath>();

    PathFixture() { owner->transform().setPosition(eng::Vec2{1, 2}); }
    // Positions are relative: a node at (0, 3) stands at (1, 5) in the world, since the owner is
    // at (1, 2). The order of calls is the order along the path, and the handle children are made
    // with In first and Out second.
    eng::GameObject* node(eng::Vec2 at, eng::Vec2 in, eng::Vec2 out) {
        eng::GameObject* n = world.create("Node", owner);
        n->transform().setLocalPosition(at);
        world.create("In", n)->transform().setLocalPosition(in);
        world.create("Out", n)->transform().setLocalPosition(out);
        path->points.push_back(n);
        return n;
    }
};

TEST(FollowPath, SamplesFromNodeWorldPositions) {
    // With 10 segments a curve, two open nodes give one curve and 10 + 1 = 11 samples. Looping
    // adds a curve back to the start, so 2 * 10 + 1 = 21. A single node has no curve and gives
    // none.
    struct Case {
        const char* what;
        int nodes;
        bool loop;
        size_t samples;
    } cases[] = {{"open", 2, false, 11}, {"looped", 2, true, 21}, {"one node", 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathFixture f;
        // The loop flag is set before the first request for points, because that request builds
        // the curve.
        f.path->setLoop(c.loop);
        f.node({0, 0}, {0, -1}, {0, 1});
        if (c.nodes > 1) f.node({0, 3}, {0, -1}, {0, 1});
        std::vector<eng::Vec3> pts = f.path->GetBerzierPoints(f.path->segmentsForCurve);
        ASSERT_EQ(pts.size(), c.samples);
        // The list for one node is empty, so front and back must not be touched.
        if (pts.empty()) continue;
        expectNear(pts.front(), {1, 2, 0});
        expectNear(pts[10], {1, 5, 0});
        expectNear(pts.back(), c.loop ? eng::Vec3{1, 2, 0} : eng::Vec3{1, 5, 0});
        expectNear(pts[5], {1, 3.5f, 0});  // handles at thirds: even steps
    }
}

TEST(FollowPath, KeepsItsCurveOnceBuilt) {
    PathFixture f;
    f.path->setLoop(false);
    eng::GameObject* a = f.node({0, 0}, {0, -1}, {0, 1});
    f.node({0, 3}, {0, -1}, {0, 1});
    auto first = f.path->GetBerzierPoints(10);
    a->transform().setLocalPosition(eng::Vec2{5, 5});  // not read again
    auto second = f.path->GetBerzierPoints(5);
    ASSERT_EQ(second.size(), 6u);
    // Half as many steps on the same curve: sample i of 5 falls where sample 2i of 10 did.
    for (size_t i = 0; i < second.size(); ++i) expectNear(second[i], first[2 * i]);
    // The path keeps the step count of the latest request.
    EXPECT_EQ(f.path->path->SEGMENTS_PER_CURVE, 5);
    // Building again reads the nodes where they are now.
    f.path->InitializeBerzierPath();
    // The moved node is now at (1, 2) + (5, 5) = (6, 7).
    expectNear(f.path->GetBerzierPoints(10).front(), {6, 7, 0});
}

TEST(FollowPath, PointsIntoAListReplaceWhatItHeldInTheRoomItHas) {
    PathFixture f;
    f.path->setLoop(false);
    f.node({0, 0}, {0, -1}, {0, 1});
    f.node({0, 3}, {0, -1}, {0, 1});
    // The list starts longer than the 11 points needed and full of nines, so leftovers would show
    // and its storage is already big enough.
    std::vector<eng::Vec3> list(40, eng::Vec3{9, 9, 9});
    const eng::Vec3* room = list.data();
    f.path->GetBerzierPoints(10, list);
    const std::vector<eng::Vec3> returned = f.path->GetBerzierPoints(10);
    ASSERT_EQ(list.size(), returned.size());
    for (size_t i = 0; i < list.size(); ++i) expectNear(list[i], returned[i]);
    EXPECT_EQ(list.data(), room);  // nothing new on the heap
}

TEST(FollowPath, NodePathHandlesAreOffsetsFromThePathObject) {
    PathFixture f;
    f.path->setLoop(false);
    for (float y : {0.0f, 3.0f}) {
        eng::GameObject* n = f.world.create("Node", f.owner);
        n->transform().setLocalPosition(eng::Vec2{0, y});
        auto* h = n->addComponent<NodePath>();
        // Both handles are measured from the path object, not from the node: for the node at y 3
        // they are at 2 and 4. The curve's inner controls then lie at thirds, and three segments
        // give even steps from (1, 2) to (1, 5).
        h->handler1 = {0, y - 1, 0};
        h->handler2 = {0, y + 1, 0};
        f.path->points.push_back(n);
    }
    auto pts = f.path->GetBerzierPoints(3);
    ASSERT_EQ(pts.size(), 4u);
    for (int i = 0; i < 4; ++i) expectNear(pts[i], {1, 2.0f + i, 0});
}

TEST(FollowPath, LoopAndReturnExcludeEachOther) {
    FollowPath p;
    EXPECT_TRUE(p.loop());
    EXPECT_FALSE(p.pathReturn());
    p.setPathReturn(true);
    EXPECT_FALSE(p.loop());
    p.setLoop(true);
    EXPECT_FALSE(p.pathReturn());
    // Switching one mode off does not switch the other on, so a path may have neither.
    p.setLoop(false);
    EXPECT_FALSE(p.pathReturn());
}

TEST(FollowPath, CopiesPointAtTheirOwnNodes) {
    PathFixture f;
    f.owner->makeTemplate();
    f.node({0, 0}, {0, -1}, {0, 1});
    f.node({0, 3}, {0, -1}, {0, 1});
    eng::GameObject* copy = f.world.instantiate(*f.owner, eng::Vec3{10, 0, 0}, 0);
    auto* path = copy->getComponent<FollowPath>();
    ASSERT_EQ(path->points.size(), 2u);
    // The copied references must lead to the copy's own children. If they still led to the
    // template's nodes, the end point below would not be (10, 3).
    EXPECT_EQ(path->points[0].get(), copy->child(0));
    path->setLoop(false);
    expectNear(path->GetBerzierPoints(10).back(), {10, 3, 0});
}

TEST(NodeBehaviour, RegistersWithItsPathOnItsFirstFrame) {
    PathFixture f;
    eng::GameObject* n = f.node({0, 0}, {0, -1}, {0, 1});
    auto* b = n->addComponent<NodeBehaviour>();
    b->path = f.path;
    auto* lone = f.world.create("Lone")->addComponent<NodeBehaviour>();
    // Adding the component does not register it; that waits for the first tick, which leaves time
    // to set its path.
    EXPECT_TRUE(f.path->nodesBehaviour.empty());
    f.world.tick(1.0f / 60);
    ASSERT_EQ(f.path->nodesBehaviour.size(), 1u);
    EXPECT_EQ(f.path->nodesBehaviour[0].get(), b);
    // A node without a path must get through its first frame with nothing to register.
    EXPECT_FALSE(lone->path);
}

TEST(PathPoints, LabelPositionsAndPathRemoval) {
    PathPoints p;
    p.PointerPositionLeft = {-1, 0, 0};
    p.PointerPositionRight = {1, 0, 0};
    p.PointerPositionLeftCrossing = {-2, 0, 0};
    p.PointerPositionRightCrossing = {2, 0, 0};
    // The first argument picks the left side and the second the crossing variant.
    EXPECT_EQ(p.ReturnPointerPositioin(true, false).x, -1);
    EXPECT_EQ(p.ReturnPointerPositioin(true, true).x, -2);
    EXPECT_EQ(p.ReturnPointerPositioin(false, true).x, 2);
    EXPECT_EQ(p.ReturnPointerPositioin(false, false).x, 1);
    EXPECT_EQ(p.FixedPoints.size(), 2u);
    EXPECT_EQ(p.FixedPointTypeIndex.size(), 2u);

    eng::World world;
    eng::GameObject* piece = world.create("Piece");
    auto* points = piece->addComponent<PathPoints>();
    points->DestroyTheFollowPath();  // no path: nothing happens
    eng::GameObject* path = world.create("Path", piece);
    points->m_pathController = path->addComponent<FollowPath>();
    points->DestroyTheFollowPath();
    // The removed object leaves its parent by the end of a tick, so the child count is read only
    // after one.
    world.tick(1.0f / 60);
    EXPECT_FALSE(points->m_pathController);
    EXPECT_EQ(piece->childCount(), 0u);
}

// A builder that lays nothing. It copies the road list at the moment it is called, which shows
// whether the generator had filled the list by then.
struct CountingDrawer : eng::Cloneable<CountingDrawer, RoadMapDrawer> {
    LevelGenerator* table = nullptr;
    int calls = 0;
    std::vector<int32_t> seen;
    void DrawRoad() override {
        ++calls;
        seen = table->RoadType;
    }
};

TEST(LevelGenerator, StoresCopiesAndHandsOver) {
    auto store = eng::Store::inMemory();
    eng::World world;
    auto* generator = world.create("Level Generator")->addComponent<LevelGenerator>();
    ASSERT_EQ(generator->RoadTypes, levelcontent::layouts().RoadTypes);
    auto* drawer = world.create("Roads")->addComponent<CountingDrawer>();
    drawer->table = generator;
    generator->GR = drawer;
    EXPECT_TRUE(generator->RoadType.empty());
    struct Case {
        // Levels below 1 are stored and laid as level 1. Past 60 the stored number is kept but the
        // layout drops back by 40, so 61 uses layout 21 and 100 uses layout 60.
        int32_t level, stored, layout;
    } cases[] = {{0, 1, 1}, {7, 7, 7}, {60, 60, 60}, {61, 61, 21}, {100, 100, 60}, {-3, 1, 1}};
    int calls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        generator->generateRoadMap(c.level);
        EXPECT_EQ(store->getInt("CurrentLevel"), c.stored);
        // Each layout takes two rows of the table, with its roads at the even one: layout 7 starts
        // at row 12.
        EXPECT_EQ(generator->LevelNumber, 2 * c.layout - 2);
        EXPECT_EQ(generator->RoadType, levelcontent::layouts().roads(c.layout));
        EXPECT_EQ(generator->crossingIndex, levelcontent::layouts().crossings(c.layout));
        // The builder reads the copies: they are in place before it is called.
        EXPECT_EQ(drawer->calls, ++calls);
        EXPECT_EQ(drawer->seen, generator->RoadType);
    }
    generator->RoadType[0] = 9;
    EXPECT_EQ(generator->RoadTypes[2 * 59][0], 0);
    // Without a builder the lists are still chosen.
    generator->GR = nullptr;
    generator->generateRoadMap(2);
    EXPECT_EQ(generator->LevelNumber, 2);
}

}  // namespace
