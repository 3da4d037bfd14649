// Ray casts and overlap queries: first hits, layer masks, triggers, rays starting inside, and
// boxes under moved, rotated and scaled parents.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class Queries : public PhysicsFixture {
  protected:
    int enemy = 0;
    void SetUp() override {
        enemy = world.layerFromName("EnemyCar");
        // Unit boxes along +x: near and far on the traffic layer, one between on Default.
        staticBox("Near", {2, 0})->layer = enemy;
        staticBox("Middle", {4, 0});
        staticBox("Far", {6, 0})->layer = enemy;
    }
};

struct RayCase {
    const char* name;
    Vec2 origin, dir;
    float length;
    std::vector<const char*> layers;  // empty: every layer
    const char* hit;                  // "" for none
    float distance;
    Vec2 normal;
};

class RayCasts : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCasts, ReturnTheFirstHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    uint32_t mask = eng::Physics2D::kAllLayers;
    if (!c.layers.empty()) {
        mask = 0;
        for (const char* l : c.layers) mask |= physics().layerMask({l});
    }
    eng::RaycastHit hit = physics().raycast(c.origin, c.dir, c.length, mask);
    if (std::string(c.hit).empty()) {
        EXPECT_FALSE(hit) << (hit.gameObject ? hit.gameObject->name : "");
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    Vec2 expectPoint = c.origin + c.dir.normalized() * c.distance;
    EXPECT_NEAR(hit.point.x, expectPoint.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, expectPoint.y, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RayCasts,
    ::testing::Values(
        RayCase{"AllLayersNearestFirst", {0, 0}, {1, 0}, 10, {}, "Near", 1.5f, {-1, 0}},
        RayCase{"TrafficOnly", {3, 0}, {1, 0}, 10, {"EnemyCar"}, "Far", 2.5f, {-1, 0}},
        RayCase{"DefaultOnly", {0, 0}, {1, 0}, 10, {"Default"}, "Middle", 3.5f, {-1, 0}},
        RayCase{"DirectionNeedNotBeUnit", {8, 0}, {-5, 0}, 10, {}, "Far", 1.5f, {1, 0}},
        RayCase{"TooShort", {0, 0}, {1, 0}, 1.4f, {}, "", 0, {}},
        RayCase{"Sideways", {2, -3}, {0, 1}, 3, {"EnemyCar"}, "Near", 2.5f, {0, -1}},
        RayCase{"MaskWithNothingOnIt", {0, 0}, {1, 0}, 10, {"Pedestrian"}, "", 0, {}},
        RayCase{"StartsInside", {2.2f, 0.1f}, {1, 0}, 10, {}, "Near", 0, {-1, 0}},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, 10, {}, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, TriggersAndRaysFromInsideCanBeLeftOut) {
    colliderOf(world.find("Near"))->isTrigger = true;
    step();
    EXPECT_EQ(physics().raycast({0, 0}, {1, 0}, 10).gameObject->name, "Near");
    physics().queriesHitTriggers = false;
    EXPECT_EQ(physics().raycast({0, 0}, {1, 0}, 10).gameObject->name, "Middle");
    physics().queriesHitTriggers = true;

    physics().queriesStartInColliders = false;
    eng::RaycastHit hit = physics().raycast({2.2f, 0}, {1, 0}, 10);
    EXPECT_EQ(hit.gameObject->name, "Middle");
    EXPECT_NEAR(hit.distance, 1.3f, 1e-4f);
}

TEST_F(Queries, RaysSeeRotatedBoxesAndDisabledOnesNot) {
    GameObject* diamond = staticBox("Diamond", {0, 3});
    diamond->transform().setRotation(45);
    step();
    eng::RaycastHit hit = physics().raycast({-3, 3}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name, "Diamond");
    EXPECT_NEAR(hit.point.x, -std::sqrt(0.5f), 1e-4f);  // its left corner

    diamond->setActive(false);
    EXPECT_FALSE(physics().raycast({-3, 3}, {1, 0}, 10));
}

TEST_F(Queries, BoxesUnderMovedRotatedAndScaledParentsAreWhereTheirTransformsSay) {
    GameObject* rig = world.create("Rig");
    rig->transform().setPosition(Vec2{5, 5});
    rig->transform().setLocalRotation(90);
    rig->transform().setLocalScale(2);
    GameObject* arm = world.create("Arm", rig);
    arm->transform().setLocalPosition(Vec2{1, 0});                      // world (5, 7)
    arm->addComponent<BoxCollider2D>(Vec2{1.5f, 0.5f}, Vec2{0.5f, 0});  // centre (5, 8), 1 x 3
    step();

    eng::RaycastHit up = physics().raycast({5, -10}, {0, 1}, 30);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.gameObject->name, "Arm");
    EXPECT_NEAR(up.point.y, 6.5f, 1e-4f);
    eng::RaycastHit across = physics().raycast({0, 9.4f}, {1, 0}, 30);
    ASSERT_TRUE(across);
    EXPECT_NEAR(across.point.x, 4.5f, 1e-4f);

    // Moved by hand: seen after the next step, or at once after syncTransforms.
    rig->transform().translate({-5, 0});
    physics().syncTransforms();
    up = physics().raycast({0, -10}, {0, 1}, 30);
    ASSERT_TRUE(up);
    EXPECT_NEAR(up.point.y, 6.5f, 1e-4f);
}

// Only local values are set here, so nothing but the physics ever works the world place out:
// each move, of the box or of any object above it, still reaches the next step.
TEST_F(Queries, ABoxFollowsEveryMoveOfItselfAndOfItsAncestorsStepByStep) {
    GameObject* base = world.create("Base");
    GameObject* rig = world.create("Rig", base);
    GameObject* arm = world.create("Arm", rig);
    arm->addComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{});
    struct Move {
        GameObject* who;
        Vec2 local;
        float expectX;  // the box's left face, seen along y = 20
    };
    const Move moves[] = {
        {base, {0, 20}, -0.5f}, {base, {3, 20}, 2.5f},   {rig, {1, 0}, 3.5f},
        {arm, {2, 0}, 5.5f},    {base, {-3, 20}, -0.5f}, {rig, {0, 0}, -1.5f},
    };
    for (const Move& m : moves) {
        m.who->transform().setLocalPosition(m.local);
        step();
        eng::RaycastHit hit = physics().raycast({-20, 20}, {1, 0}, 60);
        ASSERT_TRUE(hit) << m.who->name << " to " << m.local.x;
        EXPECT_NEAR(hit.point.x, m.expectX, 1e-4f) << m.who->name << " to " << m.local.x;
    }
}

TEST_F(Queries, SizeOffsetAndScaleChangedAtRunTimeTakeEffectAtTheNextStep) {
    GameObject* near = world.find("Near");
    auto* box = colliderOf(near);
    box->size = {2, 1};  // left face from 1.5 to 1
    step();
    EXPECT_NEAR(physics().raycast({0, 0}, {1, 0}, 10).distance, 1.0f, 1e-4f);
    box->offset = {0.5f, 0};
    step();
    EXPECT_NEAR(physics().raycast({0, 0}, {1, 0}, 10).distance, 1.5f, 1e-4f);
    near->transform().setLocalScale(0.5f);  // 1 x 0.5 centred on 2.25
    step();
    EXPECT_NEAR(physics().raycast({0, 0}, {1, 0}, 10).distance, 1.75f, 1e-4f);
}

TEST_F(Queries, OverlapsListTouchingCollidersInRegistrationOrder) {
    std::vector<BoxCollider2D*> found;
    // Spans x 1.4 .. 4.6: touches Near and Middle, stops short of Far.
    EXPECT_EQ(physics().overlapBox({3, 0}, {3.2f, 0.5f}, 0, found), 2u);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name, "Near");
    EXPECT_EQ(found[1]->gameObject().name, "Middle");

    found.clear();
    uint32_t traffic = physics().layerMask({"EnemyCar"});
    EXPECT_EQ(physics().overlapBox({4, 0}, {5.2f, 0.5f}, 90, found, traffic), 0u);  // turned: thin
    EXPECT_EQ(physics().overlapBox({4, 0}, {5.2f, 0.5f}, 0, found, traffic), 2u);

    EXPECT_EQ(physics().overlapPoint({6.4f, 0.4f})->gameObject().name, "Far");
    EXPECT_EQ(physics().overlapPoint({5, 0}), nullptr);

    // A placement check with a box that is not in the world yet.
    GameObject* probe = world.create("Probe");
    probe->setActive(false);
    probe->transform().setPosition(Vec2{5, 0});
    auto* shape = probe->addComponent<BoxCollider2D>(Vec2{1.2f, 1});
    found.clear();
    EXPECT_EQ(physics().overlapCollider(*shape, found), 2u);  // reaches Middle and Far
    EXPECT_EQ(found[0]->gameObject().name, "Middle");
    EXPECT_EQ(found[1]->gameObject().name, "Far");
}

TEST_F(Queries, SmallBoxesTriedAmongAWiderQuerysFindingsFindWhatTheirOwnQueriesFind) {
    // Turned boxes of every size about a street, some moved since the last step, one switched
    // off after the wide query and one on the traffic layer.
    eng::Random::seed(3);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        GameObject* o =
            staticBox("Box" + std::to_string(i), {eng::rand(-2.0f, 14.0f), eng::rand(-3.0f, 3.0f)},
                      {eng::rand(0.1f, 2.0f), eng::rand(0.1f, 2.0f)}, i % 5 == 0);
        o->transform().setLocalRotation(eng::rand(0.0f, 90.0f));
        boxes.push_back(o);
    }
    step();
    boxes[3]->transform().translate({0.5f, 0});
    physics().syncTransforms();
    std::vector<BoxCollider2D*> near, nearArea, own, among;
    physics().overlapBox({6, 0}, {14, 4}, 0, near);
    // The same region by the colliders' bounding boxes alone: more of them, no shape tested.
    physics().overlapArea({-1, -2}, {13, 2}, nearArea);
    EXPECT_GE(nearArea.size(), near.size());
    boxes[7]->setActive(false);
    const uint32_t masks[] = {eng::Physics2D::kAllLayers, physics().layerMask({"EnemyCar"})};
    for (int i = 0; i < 200; ++i) {
        const Vec2 at{eng::rand(0.0f, 12.0f), eng::rand(-1.0f, 1.0f)};
        const Vec2 size{eng::rand(0.05f, 1.5f), eng::rand(0.05f, 1.5f)};
        const float angle = eng::rand(0.0f, 180.0f);
        const uint32_t mask = masks[i % 2];
        own.clear();
        among.clear();
        physics().overlapBox(at, size, angle, own, mask);
        physics().overlapBoxAmong(near, at, size, angle, among, mask);
        ASSERT_EQ(among, own) << "box " << i;
        // The same box worked out once and tried at this place.
        among.clear();
        physics().overlapBoxAmong(near, eng::Physics2D::QueryBox(size, angle), at, among, mask);
        ASSERT_EQ(among, own) << "prepared box " << i;
        // Among the area's colliders the order differs: the same set.
        among.clear();
        physics().overlapBoxAmong(nearArea, eng::Physics2D::QueryBox(size, angle), at, among, mask);
        std::sort(among.begin(), among.end());
        std::vector<BoxCollider2D*> sorted = own;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(among, sorted) << "box " << i << " among the area's";
    }
}

TEST_F(Queries, BrokenNumbersNeitherCrashNorMoveTheBox) {
    GameObject* near = world.find("Near");
    near->transform().setPosition(Vec2{NAN, 0});
    step();  // keeps its last good place
    eng::RaycastHit hit = physics().raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name, "Near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_EQ(physics().overlapPoint({-3, 0}), nullptr);
    EXPECT_FALSE(physics().raycast({NAN, 0}, {1, 0}, 10));
    EXPECT_FALSE(physics().raycast({0, 0}, {1, NAN}, 10));
    // An endless ray is cut to a long finite one.
    EXPECT_EQ(physics().raycast({0, 0}, {1, 0}, INFINITY).gameObject->name, "Near");
    near->transform().setPosition(Vec2{2, 5});
    step();
    EXPECT_EQ(physics().raycast({0, 0}, {1, 0}, 10).gameObject->name, "Middle");
}

}  // namespace
}  // namespace physics_test
