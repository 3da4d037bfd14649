// Enter events: who gets them, how often, and what switching and disabling do to a touching pair.
#include <optional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

// Moves a kinematic body up by `dy` per step through move requests, as the car does.
class Climber : public eng::Cloneable<Climber> {
  public:
    explicit Climber(float dy) : dy_(dy) {}
    float dy_;
    void fixedUpdate() override {
        auto* rb = gameObject().getComponent<Rigidbody2D>();
        rb->movePosition(rb->position() + Vec2{0, dy_});
    }
};

class ContactEvents : public PhysicsFixture {};

TEST_F(ContactEvents, KinematicCarCrossingStaticTriggerLineEntersOnceEachWay) {
    staticBox("Line", {0, 0}, {4, 0.2f}, true);
    GameObject* car = bodyBox("Car", BodyType::Kinematic, {0, -2}, {0.8f, 1.8f});
    auto* climb = car->addComponent<Climber>(0.25f);

    step(16);  // from y = -2 to y = 2: through the line and clear of it
    EXPECT_EQ(seenBy("Car"), Log{"trigger Line"});
    EXPECT_EQ(seenBy("Line"), Log{"trigger Car"});
    EXPECT_NEAR(car->transform().position().y, 2.0f, 1e-4f);

    climb->dy_ = -0.25f;  // back through: the pair separated, so it fires again
    step(16);
    EXPECT_EQ(seenBy("Car"), (Log{"trigger Line", "trigger Line"}));
    EXPECT_EQ(seenBy("Line"), (Log{"trigger Car", "trigger Car"}));
}

TEST_F(ContactEvents, ARestingOverlapDoesNotFireAgain) {
    staticBox("Zone", {0, 0}, {2, 2}, true);
    bodyBox("Walker", BodyType::Kinematic, {0.2f, 0});
    step(30);
    EXPECT_EQ(seenBy("Walker"), Log{"trigger Zone"});
    EXPECT_EQ(seenBy("Zone"), Log{"trigger Walker"});
}

struct PartyCase {
    const char* name;
    std::optional<BodyType> bodyA;
    bool triggerA;
    std::optional<BodyType> bodyB;
    bool triggerB;
    const char* expected;  // "trigger", "collision" or "" for none
};

class PartyKinds : public PhysicsFixture, public ::testing::WithParamInterface<PartyCase> {};

TEST_P(PartyKinds, BothPartiesGetTheSameKindOrNothing) {
    const PartyCase& c = GetParam();
    box("A", {0, 0}, {1, 1}, c.triggerA, c.bodyA ? &*c.bodyA : nullptr);
    box("B", {0.5f, 0.3f}, {1, 1}, c.triggerB, c.bodyB ? &*c.bodyB : nullptr);
    step(3);
    std::string kind = c.expected;
    EXPECT_EQ(seenBy("A"), kind.empty() ? Log{} : Log{kind + " B"});
    EXPECT_EQ(seenBy("B"), kind.empty() ? Log{} : Log{kind + " A"});
}

constexpr auto K = BodyType::Kinematic;
constexpr auto D = BodyType::Dynamic;
constexpr auto S = BodyType::Static;
constexpr std::nullopt_t None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Physics, PartyKinds,
    ::testing::Values(PartyCase{"StaticSolidVsStaticTrigger", None, false, None, true, ""},
                      PartyCase{"StaticBodyCountsAsNoBody", S, false, None, true, ""},
                      PartyCase{"StaticSolids", None, false, None, false, ""},
                      PartyCase{"KinematicVsStaticTrigger", K, false, None, true, "trigger"},
                      PartyCase{"KinematicTriggerVsStaticSolid", K, true, None, false, "trigger"},
                      PartyCase{"KinematicVsStaticSolid", K, false, None, false, "collision"},
                      PartyCase{"KinematicVsKinematic", K, false, K, false, "collision"},
                      PartyCase{"KinematicTriggers", K, true, K, true, "trigger"},
                      PartyCase{"DynamicVsStaticSolid", D, false, None, false, "collision"},
                      PartyCase{"DynamicTriggerVsDynamicSolid", D, true, D, false, "trigger"},
                      PartyCase{"DynamicVsKinematic", D, false, K, false, "collision"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, SwitchingSolidAndTriggerWhileTouchingGivesNoSecondEnter) {
    GameObject* car = bodyBox("Car", BodyType::Kinematic, {0, 0});
    GameObject* train = staticBox("Train", {0.5f, 0});
    step();
    EXPECT_EQ(seenBy("Car"), Log{"collision Train"});

    colliderOf(train)->isTrigger = true;
    step(2);
    colliderOf(train)->isTrigger = false;
    step(2);
    EXPECT_EQ(seenBy("Car"), Log{"collision Train"});
    EXPECT_EQ(seenBy("Train"), Log{"collision Car"});

    // Apart, switched, and back: the new touch is of the new kind.
    bodyOf(car)->movePosition({5, 0});
    step();
    colliderOf(train)->isTrigger = true;
    bodyOf(car)->movePosition({0, 0});
    step();
    EXPECT_EQ(seenBy("Car"), (Log{"collision Train", "trigger Train"}));
    EXPECT_EQ(seenBy("Train"), (Log{"collision Car", "trigger Car"}));
}

struct DisableCase {
    const char* name;
    void (*off)(GameObject*);
    void (*on)(GameObject*);
};

class DisablingMidContact : public PhysicsFixture,
                            public ::testing::WithParamInterface<DisableCase> {};

TEST_P(DisablingMidContact, NoEnterWhileOffAndANewOneWhenBackOnOverlapping) {
    staticBox("Line", {0, 0}, {2, 2}, true);
    GameObject* car = bodyBox("Car", BodyType::Kinematic, {0, 0});
    step();
    ASSERT_EQ(seenBy("Car"), Log{"trigger Line"});

    GetParam().off(car);
    step(3);
    EXPECT_EQ(seenBy("Car"), Log{"trigger Line"});
    EXPECT_EQ(seenBy("Line"), Log{"trigger Car"});

    GetParam().on(car);
    step(3);
    EXPECT_EQ(seenBy("Car"), (Log{"trigger Line", "trigger Line"}));
    EXPECT_EQ(seenBy("Line"), (Log{"trigger Car", "trigger Car"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, DisablingMidContact,
    ::testing::Values(DisableCase{"Collider",
                                  [](GameObject* o) { colliderOf(o)->setEnabled(false); },
                                  [](GameObject* o) { colliderOf(o)->setEnabled(true); }},
                      DisableCase{"Object", [](GameObject* o) { o->setActive(false); },
                                  [](GameObject* o) { o->setActive(true); }},
                      // Without its body the car is static: static against static does not touch.
                      DisableCase{"Body", [](GameObject* o) { bodyOf(o)->setEnabled(false); },
                                  [](GameObject* o) { bodyOf(o)->setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, CollisionReportsTheFirstContactPointAndNormals) {
    staticBox("Wall", {2, 0}, {2, 2});  // left face at x = 1
    GameObject* car = bodyBox("Car", BodyType::Dynamic, {-1, 0.25f});
    bodyOf(car)->velocity = {10, 0};  // 0.2 per step
    step(12);

    ASSERT_EQ(seenBy("Car"), Log{"collision Wall"});
    ASSERT_EQ(seenBy("Wall"), Log{"collision Car"});
    for (const Contact& c : log) {
        // On the wall's face, within one step's travel, and on the overlapping stretch of y.
        EXPECT_NEAR(c.point.x, 1.0f, 0.2f + 1e-4f) << c;
        EXPECT_GE(c.point.y, -0.25f - 1e-4f) << c;
        EXPECT_LE(c.point.y, 0.75f + 1e-4f) << c;
    }
    // Each normal points from the other party towards the receiver.
    EXPECT_NEAR(log[0].receiver == "Car" ? log[0].normal.x : log[1].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(log[0].receiver == "Wall" ? log[0].normal.x : log[1].normal.x, 1.0f, 1e-4f);

    // The dynamic body was stopped at the face, not driven through.
    EXPECT_NEAR(car->transform().position().x, 0.5f, 0.01f);
    EXPECT_NEAR(bodyOf(car)->velocity.x, 0.0f, 1e-5f);
}

TEST_F(ContactEvents, CollisionPointOfAKinematicCarHittingAKinematicVehicle) {
    // The vehicle's side at y = 1 faces the car's nose coming up from below.
    bodyBox("Vehicle", BodyType::Kinematic, {0.3f, 1.5f}, {1.8f, 1});
    GameObject* car = bodyBox("Car", BodyType::Kinematic, {0, -1}, {0.8f, 1.8f});
    car->addComponent<Climber>(0.1f);
    step(20);
    ASSERT_EQ(seenBy("Car"), Log{"collision Vehicle"});
    EXPECT_NEAR(log[0].point.y, 1.0f, 0.1f + 1e-4f);
    EXPECT_GE(log[0].point.x, -0.4f - 1e-4f);
    EXPECT_LE(log[0].point.x, 0.4f + 1e-4f);
}

TEST_F(ContactEvents, LayerMatrixDecidesWhichPairsInteract) {
    int traffic = world.layerFromName("EnemyCar");
    physics().ignoreLayerCollision("EnemyCar", "EnemyCar");
    GameObject* a = bodyBox("CarA", BodyType::Dynamic, {0, 0});
    GameObject* b = bodyBox("CarB", BodyType::Dynamic, {0.5f, 0});
    a->layer = b->layer = traffic;
    bodyBox("Player", BodyType::Kinematic, {0.2f, 0.8f});
    step(3);
    EXPECT_EQ(seenBy("CarA"), Log{"collision Player"});
    EXPECT_EQ(seenBy("CarB"), Log{"collision Player"});
    EXPECT_FALSE(colliderOf(a)->isTouching(*colliderOf(b)));

    // Allowed again while they overlap: they meet at the next step.
    physics().ignoreLayerCollision(traffic, traffic, false);
    step();
    EXPECT_EQ(seenBy("CarA"), (Log{"collision Player", "collision CarB"}));

    // Moving an object to an ignored layer at run time drops its pairs.
    physics().ignoreLayerCollision(0, traffic);
    GameObject* c = bodyBox("CarC", BodyType::Kinematic, {5, 0});
    step();
    c->layer = traffic;
    bodyBox("Other", BodyType::Kinematic, {5.3f, 0});
    step(2);
    EXPECT_EQ(seenBy("CarC"), Log{});
}

TEST_F(ContactEvents, ColliderOnAChildMovesWithTheBodyAboveItAndBothObjectsHear) {
    GameObject* car = world.create("Car");
    car->addComponent<Rigidbody2D>(BodyType::Kinematic);
    car->addComponent<Recorder>(&log);
    GameObject* bumper = world.create("Bumper", car);
    bumper->transform().setLocalPosition(Vec2{0, 1});
    bumper->addComponent<BoxCollider2D>(Vec2{1, 0.2f});  // top at the car's y + 1.1
    bumper->addComponent<Recorder>(&log);
    // A second collider on the same body, overlapping the first, never touches it.
    GameObject* roof = world.create("Roof", car);
    roof->transform().setLocalPosition(Vec2{0, 0.5f});
    roof->addComponent<BoxCollider2D>(Vec2{1, 1});  // top at the car's y + 1.0
    staticBox("Cone", {0, 3}, {0.3f, 0.3f});        // bottom at 2.85

    EXPECT_EQ(colliderOf(bumper)->attachedRigidbody(), bodyOf(car));
    bodyOf(car)->velocity = {0, 5};  // kinematic bodies follow their velocity too
    step(18);                        // the car ends at y = 1.8: only the bumper reaches the cone
    EXPECT_NEAR(car->transform().position().y, 1.8f, 1e-4f);
    EXPECT_EQ(seenBy("Bumper"), Log{"collision Cone"});
    EXPECT_EQ(seenBy("Car"), Log{"collision Cone"});
    EXPECT_EQ(seenBy("Cone"), Log{"collision Car"});  // a body's collider reports its body's object
    EXPECT_FALSE(colliderOf(bumper)->isTouching(*colliderOf(roof)));
}

TEST_F(ContactEvents, ColliderUnderAMovedAndRotatedParentFollowsItsTransform) {
    GameObject* rig = world.create("Rig");
    rig->transform().setPosition(Vec2{-6, 0});
    rig->transform().setLocalRotation(90);
    GameObject* arm = world.create("Arm", rig);
    arm->transform().setLocalPosition(Vec2{2, 0});  // world (-6, 2) while the rig is turned
    arm->addComponent<Rigidbody2D>(BodyType::Kinematic);
    arm->addComponent<BoxCollider2D>(Vec2{3, 0.4f});  // lies along y once turned
    arm->addComponent<Recorder>(&log);
    staticBox("Gate", {0, 3.2f}, {0.2f, 0.2f}, true);  // reached only by the turned arm's tip

    for (int i = 0; i < 6 && log.empty(); ++i) {
        rig->transform().translate({1, 0});  // moved by hand, not by a body
        step();
    }
    EXPECT_EQ(seenBy("Arm"), Log{"trigger Gate"});
    EXPECT_NEAR(rig->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(ContactEvents, ABoxReparentedUnderABodyMovesWithItAndMeetsStaticBoxes) {
    staticBox("Zone", {0, 0}, {2, 2}, true);
    GameObject* crate = staticBox("Crate", {0.5f, 0});
    GameObject* truck = world.create("Truck");
    truck->transform().setPosition(Vec2{5, 0});
    truck->addComponent<Rigidbody2D>(BodyType::Kinematic);
    step(2);
    EXPECT_EQ(seenBy("Crate"), Log{});  // static against static

    crate->setParent(truck);  // loaded: it now rides on the truck's body
    step();
    EXPECT_EQ(seenBy("Crate"), Log{"trigger Zone"});
    EXPECT_EQ(colliderOf(crate)->attachedRigidbody(), bodyOf(truck));

    crate->setParent(nullptr);  // unloaded where it stands: static again, the pair is gone
    step();
    EXPECT_EQ(colliderOf(crate)->attachedRigidbody(), nullptr);
    EXPECT_FALSE(colliderOf(crate)->isTouching(*colliderOf(world.find("Zone"))));
}

TEST_F(ContactEvents, ABodySwitchedOffLeavesEveryBoxThatRodeOnItStatic) {
    GameObject* truck = world.create("Truck");
    truck->addComponent<Rigidbody2D>(BodyType::Kinematic);
    truck->addComponent<BoxCollider2D>(Vec2{2, 1});
    GameObject* bed = world.create("Bed", truck);
    GameObject* crate = staticBox("Crate", {0.5f, 0});
    crate->setParent(bed);
    GameObject* spare = staticBox("Spare", {-0.5f, 0});
    spare->setParent(truck);
    step();
    for (GameObject* o : {truck, crate, spare})
        EXPECT_EQ(colliderOf(o)->attachedRigidbody(), bodyOf(truck)) << o->name;

    // The spare is taken off just before the body goes, with no step between.
    spare->setParent(nullptr);
    bodyOf(truck)->setEnabled(false);
    for (GameObject* o : {truck, crate, spare})
        EXPECT_EQ(colliderOf(o)->attachedRigidbody(), nullptr) << o->name;
    world.destroy(truck);
    step();
    EXPECT_EQ(colliderOf(spare)->attachedRigidbody(), nullptr);
}

TEST_F(ContactEvents, TriggerMovedByHandIntoARestingBodyFires) {
    bodyBox("Car", BodyType::Kinematic, {0, 0});
    GameObject* zone = staticBox("Zone", {3, 0}, {1, 1}, true);
    step();
    zone->transform().setPosition(Vec2{0.5f, 0});
    step();
    EXPECT_EQ(seenBy("Car"), Log{"trigger Zone"});
}

// Handlers that switch things off or destroy objects while events are being delivered.
class Vandal : public eng::Cloneable<Vandal> {
  public:
    bool disableSelf = false;
    bool destroyOther = false;
    int* heard = nullptr;
    void onTriggerEnter(const eng::TriggerContact& c) override {
        if (heard) ++*heard;
        if (disableSelf) c.self->setEnabled(false);
        if (destroyOther) gameObject().world().destroy(c.gameObject);
    }
};

TEST_F(ContactEvents, HandlersMaySwitchOffOrDestroyPartiesWhileEventsAreDelivered) {
    // Registered first, so its events come first: it hears the car, then switches itself off
    // as marker lines do. The car's handler destroys the line's object.
    GameObject* line = staticBox("Line", {0, 0}, {3, 0.2f}, true);
    int lineHeard = 0;
    auto* lineVandal = line->addComponent<Vandal>();
    lineVandal->disableSelf = true;
    lineVandal->heard = &lineHeard;
    GameObject* car = bodyBox("Car", BodyType::Kinematic, {0, 0});
    car->addComponent<Vandal>()->destroyOther = true;
    bodyBox("Other", BodyType::Kinematic, {0.5f, 0});
    step();

    EXPECT_EQ(seenBy("Line"), Log{"trigger Car"});  // its event with Other came after it left
    EXPECT_EQ(lineHeard, 1);
    EXPECT_EQ(seenBy("Car"), (Log{"trigger Line", "collision Other"}));
    EXPECT_EQ(seenBy("Other"), (Log{"trigger Line", "collision Car"}));
    EXPECT_EQ(world.find("Line"), nullptr);
    step(2);
    EXPECT_EQ(log.size(), 5u);
}

// Requests made during the physics step hooks; checks the transform is untouched until then.
class DoubleMover : public eng::Cloneable<DoubleMover> {
  public:
    Vec2 seenInStep{-99, -99};
    void fixedUpdate() override {
        auto* rb = gameObject().getComponent<Rigidbody2D>();
        seenInStep = transform().position().xy();
        rb->movePosition({5, 5});
        rb->moveRotation(30);
        rb->movePosition({1, 2});  // the last request wins
    }
};

TEST_F(ContactEvents, MoveRequestsApplyAtThePhysicsUpdateAndTheLastOneWins) {
    GameObject* car = bodyBox("Car", BodyType::Kinematic, {0, 0});
    auto* mover = car->addComponent<DoubleMover>();
    step();
    EXPECT_EQ(mover->seenInStep, (Vec2{0, 0}));
    EXPECT_EQ(car->transform().position().xy(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(car->transform().rotation(), 30.0f);
}

struct MotionCase {
    BodyType type;
    Vec2 expectedPos;
    float expectedRot;
};

class BodyMotion : public PhysicsFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(BodyMotion, VelocityIsIntegratedExceptForStaticBodies) {
    GameObject* o = bodyBox("Body", GetParam().type, {0, 0});
    bodyOf(o)->velocity = {1, -2};
    bodyOf(o)->angularVelocity = 90;
    step(50);  // one second
    EXPECT_NEAR(o->transform().position().x, GetParam().expectedPos.x, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, GetParam().expectedPos.y, 1e-3f);
    EXPECT_NEAR(o->transform().rotation(), GetParam().expectedRot, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyMotion,
                         ::testing::Values(MotionCase{BodyType::Dynamic, {1, -2}, 90},
                                           MotionCase{BodyType::Kinematic, {1, -2}, 90},
                                           MotionCase{BodyType::Static, {0, 0}, 0}));

}  // namespace
}  // namespace physics_test
