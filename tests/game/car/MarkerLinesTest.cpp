/*
 * Sends the car over the lines that mark pick-ups, drops, stops, the start and the finish, and
 * checks what each changes in the car, the camera, the stored counters and the game state. cross()
 * hands the contact straight to the car, so a test chooses the order of the lines without driving
 * to them. A line the car has dealt with has its collider switched off, and lineEnabled() reads
 * that as the sign of whether it reacted. The last two tests leave the lines and follow the cash
 * label and coins of a payment.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "game/car/Cam.h"
#include "game/content/car/CarTemplates.h"
#include "game/control/GameStateManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/level/LastDestinationControl.h"
#include "tests/game/car/CarFixture.h"

using cartest::CarFixture;

namespace {

// Delivers the trigger enter of a fresh line to the car, as the physics would.
eng::GameObject* cross(CarFixture& f, const char* tag) {
    // Placed at 100, far from the car, so that it is crossed only by the call below and not a
    // second time by driving.
    eng::GameObject* line = f.line(tag, 100);
    eng::TriggerContact c;
    c.other = line->getComponent<eng::BoxCollider2D>();
    c.gameObject = line;
    c.tag = line->tag();
    f.car->onTriggerEnter(c);
    return line;
}

bool lineEnabled(eng::GameObject* line) {
    return line->getComponent<eng::BoxCollider2D>()->enabled();
}

void setLevelCar(const char* car) {
    LevelData row;
    // The table holds just this row and the current level is 1, so the car named here is the one a
    // drop is counted for.
    row.car = car;
    GameDataManager::Instance()->levelsData = {row};
    eng::store().setInt(StoreKey::CurrentLevel, 1);
}

}  // namespace

// A pick-up line lays skid marks itself, whatever the speed and without a braking. skidForPickUp
// remembers that this approach has had its pair and outlasts the marks being let go, while
// skidSpwned speaks only of marks now under the wheels.
TEST(CarMarkerLines, PickUpLinePreparesTheStop) {
    CarFixture f;
    f.step();
    eng::GameObject* line = cross(f, "PickUp");
    EXPECT_TRUE(f.car->pickUpAction);
    EXPECT_FALSE(f.car->dropAction);
    EXPECT_FALSE(lineEnabled(line));
    EXPECT_EQ(f.attachedSkidMarks(), 2);
    EXPECT_TRUE(f.car->skidSpwned);
    EXPECT_TRUE(f.car->skidForPickUp);
    EXPECT_EQ(eng::store().getInt(StoreKey::Guide2), 1);

    // Holding on towards the stop takes the marks off but does not lay another pair for this
    // approach when the player lets go again.
    f.play();
    f.car->TouchDetected = true;
    f.step();
    EXPECT_EQ(f.attachedSkidMarks(), 0);
    EXPECT_TRUE(f.car->skidForPickUp);
    // Called directly, as if the approach were still going on: the flag keeps it from laying a
    // second pair.
    f.car->PickUpActivity();
    EXPECT_EQ(f.attachedSkidMarks(), 0);
}

// Only an untouched value moves to 1, as in the test above; a guide already at 2 must not be set
// back.
TEST(CarMarkerLines, GuideTwoIsAskedForOnlyTheFirstTime) {
    CarFixture f;
    eng::store().setInt(StoreKey::Guide2, 2);
    cross(f, "PickUp");
    EXPECT_EQ(eng::store().getInt(StoreKey::Guide2), 2);
}

// A drop adds one to the counter that belongs to the level's car and to no other. The last car in
// the table has no counter, and crossing the line must still do everything else.
TEST(CarMarkerLines, DropLineCountsTheLevelsVehicleKind) {
    struct Case {
        const char* car;
        std::string_view counter;  // empty: no counter moves
    } cases[] = {{"的士", StoreKey::ReceiveVisitorsCount}, {"警车", StoreKey::PoliceCount},
                 {"货车", StoreKey::TransportCount},       {"救护车", StoreKey::AmbulanceCount},
                 {"消防车", StoreKey::FireControlCount},   {"马车", {}}};
    const std::string_view all[] = {StoreKey::ReceiveVisitorsCount, StoreKey::PoliceCount,
                                    StoreKey::TransportCount, StoreKey::AmbulanceCount,
                                    StoreKey::FireControlCount};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        CarFixture f;
        setLevelCar(c.car);
        eng::store().setInt(StoreKey::ReceiveVisitorsCount, 0);
        eng::GameObject* line = cross(f, "Drop");
        // A second line, so the matching counter has to reach 2: it adds up and is not merely set
        // to 1.
        cross(f, "Drop");
        for (std::string_view key : all)
            EXPECT_EQ(eng::store().getInt(key), key == c.counter ? 2 : 0) << key;
        EXPECT_TRUE(f.car->dropAction);
        // A drop line prepares the stop as a pick-up line does, so both flags are set; only the
        // guide differs, 3 in place of 2.
        EXPECT_TRUE(f.car->pickUpAction);
        EXPECT_FALSE(lineEnabled(line));
        EXPECT_EQ(eng::store().getInt(StoreKey::Guide3), 1);
        EXPECT_EQ(eng::store().getInt(StoreKey::Guide2), 0);
    }
}

// The car brakes from 12 for a step, to about 11.1, so it comes to the stop line moving and with
// marks down. The stop has to end both at once, after a pick-up line as well as after a drop line.
TEST(CarMarkerLines, StopLineStopsTheCar) {
    struct Case {
        bool drop;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        CarFixture f;
        f.play();
        f.car->m_speed = 12;
        f.step();
        cross(f, c.drop ? "Drop" : "PickUp");
        eng::GameObject* stop = cross(f, "Stop");
        EXPECT_TRUE(f.car->stopAction);
        EXPECT_FALSE(lineEnabled(stop));
        EXPECT_FLOAT_EQ(f.car->m_speed, 0);
        EXPECT_EQ(f.attachedSkidMarks(), 0);
        EXPECT_FALSE(f.car->skidSpwned);
        // No passenger to serve: the drop flag waits for the one who steps out.
        EXPECT_EQ(f.car->dropAction, c.drop);
    }
}

// A wreck turns off the lines that serve passengers, and these keep their colliders. The start
// line is still used up and the finish still completes the level.
TEST(CarMarkerLines, WreckedCarIgnoresStopsButNotStartOrFinish) {
    CarFixture f;
    f.car->GameOver = true;
    for (const char* tag : {"PickUp", "Drop", "Stop"}) {
        SCOPED_TRACE(tag);
        eng::GameObject* line = cross(f, tag);
        EXPECT_TRUE(lineEnabled(line));
    }
    EXPECT_FALSE(f.car->pickUpAction);
    EXPECT_FALSE(f.car->stopAction);
    EXPECT_FALSE(f.car->dropAction);
    EXPECT_FALSE(lineEnabled(cross(f, "Start")));
    cross(f, "Finish");
    EXPECT_TRUE(f.car->LevelComplete);
}

// Character marks the car the player drives. Without it even the finish, which a wrecked car still
// obeys, does nothing.
TEST(CarMarkerLines, OnlyThePlayersCarReacts) {
    CarFixture f;
    f.car->Character = false;
    eng::GameObject* line = cross(f, "PickUp");
    EXPECT_TRUE(lineEnabled(line));
    cross(f, "Finish");
    EXPECT_FALSE(f.car->LevelComplete);
}

TEST(CarMarkerLines, StartLineFiresOnceAndStartsTheCamera) {
    CarFixture f;
    f.play();
    eng::GameObject* camera = f.world.create("Main Camera");
    camera->transform().setPosition(eng::Vec3{0, 3, -10});
    Cam* cam = camera->addComponent<Cam>();
    cam->Car = f.car;
    eng::GameObject* line = cross(f, "Start");
    EXPECT_FALSE(lineEnabled(line));
    EXPECT_TRUE(cam->followCamera);
    // The offset is taken when the line is crossed, as camera minus car. The car is still at the
    // origin, so it equals the camera's own position.
    EXPECT_EQ(cam->offset, (eng::Vec3{0, 3, -10}));
    EXPECT_FALSE(f.car->waitingAtStart);
}

// Crossing the line too early does not use it up. The car stands with waitingAtStart set and the
// line stays on; the first step of play then does what the crossing would have done, line and
// camera included.
TEST(CarMarkerLines, BeforePlayBeginsTheCarStandsAtTheStartLineUntilItDoes) {
    CarFixture f;  // the level waits: state IDLE
    eng::GameObject* camera = f.world.create("Main Camera");
    Cam* cam = camera->addComponent<Cam>();
    cam->Car = f.car;
    f.step();
    eng::GameObject* line = cross(f, "Start");
    EXPECT_TRUE(f.car->waitingAtStart);
    EXPECT_EQ(f.car->m_speed, 0);
    EXPECT_FALSE(cam->followCamera);
    const eng::Vec2 at = f.car->transform().position().xy();
    f.car->TouchDetected = true;  // holding before the start does nothing either
    f.step(100);
    EXPECT_EQ(f.car->transform().position().xy(), at);
    EXPECT_TRUE(lineEnabled(line));

    f.play();
    f.car->TouchDetected = false;
    f.step();
    EXPECT_FALSE(f.car->waitingAtStart);
    EXPECT_FALSE(lineEnabled(line));
    EXPECT_TRUE(cam->followCamera);
    // Let go, the car keeps its speed of 0 and does not creep off, like any standing car.
    f.step(50);  // no hold yet: it stands
    EXPECT_EQ(f.car->transform().position().xy(), at);
    f.car->TouchDetected = true;
    // 0.5 s at 10 a second from standing gives a speed of 5 and about 1.3 units of road.
    f.step(25);
    EXPECT_GT(f.car->m_speed, 4);
    EXPECT_GT(eng::Vec2::distance(f.car->transform().position().xy(), at), 0.5f);
}

// The finish ends the game state and the following at once. The camera stays behind while the car
// rolls on at 3, down from 10 within a step.
TEST(CarMarkerLines, FinishEndsTheLevel) {
    CarFixture f;
    eng::GameObject* camera = f.world.create("Main Camera");
    Cam* cam = camera->addComponent<Cam>();
    cam->Car = f.car;
    cam->followCamera = true;
    f.play();
    f.car->m_speed = 10;
    cross(f, "Finish");
    EXPECT_EQ(GameStateManager::Instance()->eGameSate, END);
    EXPECT_TRUE(f.car->LevelComplete);
    EXPECT_FALSE(cam->followCamera);
    f.step();
    EXPECT_FLOAT_EQ(f.car->m_speed, 3);
}

// Kind 0 moves the stored number on by one and wraps at the three sprites: 0, 1, 2, then 0 again.
// A stored 5, outside that range, also goes to 0. Any destination of kind 1 leaves the number
// alone.
TEST(CarMarkerLines, FinishAtAnOrdinaryDestinationCyclesItsKind) {
    struct Case {
        int kind;    // FinalorNormal
        int before;  // stored "NormalLocationCount"
        int after;
    } cases[] = {{0, 0, 1}, {0, 1, 2}, {0, 2, 0}, {0, 5, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.before);
        CarFixture f;
        // The finish contact names only the line, so the destination has to be in the world, with
        // its tag, before the line is crossed.
        eng::GameObject* last = f.world.create("Last Destination");
        last->setTag("LastDestination");
        auto* ldc = last->addComponent<LastDestinationControl>();
        ldc->FinalorNormal = c.kind;
        ldc->NormalMonumentSprite.resize(3);
        eng::store().setInt(StoreKey::NormalLocationCount, c.before);
        cross(f, "Finish");
        EXPECT_EQ(eng::store().getInt(StoreKey::NormalLocationCount), c.after);
    }
}

TEST(CarMarkerLines, PaymentShowsAFloatingCashLabel) {
    CarFixture f;
    f.car->CashText = carcontent::makeCashTextTemplate(f.world);
    f.car->MoneyParticle = carcontent::makeMoneyParticleTemplate(f.world);
    f.step();
    // The place given is for the label alone; the coins burst from the car.
    f.car->GiveMoney(eng::Vec3{3, 4, 0}, 88);
    eng::GameObject* label = f.world.find("CashText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<eng::TextRenderer>()->text(), "+88");
    EXPECT_EQ(label->transform().position().xy(), (eng::Vec2{3, 4}));
    eng::GameObject* coins = f.world.find("MoneyParticle");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->transform().position().xy(), f.carPos());

    eng::Ref<eng::GameObject> ref(label);
    f.step(30);  // 0.6 s: risen and grown
    ASSERT_TRUE(ref);
    // It rises 2 units, from 4 to 6, while growing to full size.
    EXPECT_NEAR(label->transform().position().y, 6, 1e-3f);
    EXPECT_NEAR(label->transform().localScale().x, 1, 1e-3f);
    EXPECT_FLOAT_EQ(label->getComponent<eng::TextRenderer>()->alpha(), 1);
    f.step(60);  // 1.8 s: faded after its second's wait, and gone (back in its pool)
    // A label that went back to its pool still exists, so either a dead reference or an inactive
    // object counts as gone.
    EXPECT_FALSE(ref && ref->activeInHierarchy());
    f.step(100);  // the coins go by themselves
    EXPECT_EQ(f.world.find("MoneyParticle"), nullptr);
}

// The label and the coins are kept and shown again at the next payment: a kept one must look
// and move exactly as the first (a new copy) did, frame by frame, coins included.
TEST(CarMarkerLines, APaymentShowsItsLabelAndCoinsAsTheFirstOneDid) {
    CarFixture f;
    f.car->CashText = carcontent::makeCashTextTemplate(f.world);
    f.car->MoneyParticle = carcontent::makeMoneyParticleTemplate(f.world);
    f.step();
    // What one payment looked like after a number of frames. The objects themselves are kept too,
    // to tell a reused one from a new one.
    struct Seen {
        eng::GameObject *label, *coins;
        eng::Vec2 position, scale;
        float alpha;
        std::string text;
        int particles;
    };
    auto pay = [&](eng::Vec3 at, int cash, int frames) {
        eng::Random::seed(7);  // the coins draw alike both times
        f.car->GiveMoney(at, cash);
        Seen s{f.world.find("CashText"), f.world.find("MoneyParticle"), {}, {}, 0, {}, 0};
        // Returns early because an ASSERT cannot be used in a lambda that returns a value; the
        // check for a null label is made by the caller.
        if (!s.label || !s.coins) return s;
        f.step(frames);
        // Measured from the place of payment, since the two payments are made at different places.
        s.position = s.label->transform().position().xy() - at.xy();
        s.scale = s.label->transform().localScale();
        s.alpha = s.label->getComponent<eng::TextRenderer>()->alpha();
        s.text = s.label->getComponent<eng::TextRenderer>()->text();
        s.particles = s.coins->getComponent<eng::ParticleSystem>()->particleCount();
        return s;
    };
    // The label is compared at 0.02, 0.2, 0.8 and 1.6 s: as it appears, while it grows, at full
    // size and late in its life, which is over by 1.8 s.
    for (const int frames : {1, 10, 40, 80}) {
        const Seen first = pay({3, 4, 0}, 42, frames);
        // 4 s, longer than the label and the coins last, so both are free again before the next
        // payment; otherwise it could not get the same ones.
        f.step(200);  // both gone back
        const Seen again = pay({5, 9, 0}, 42, frames);
        f.step(200);
        ASSERT_NE(first.label, nullptr);
        ASSERT_NE(again.label, nullptr);
        EXPECT_EQ(again.label, first.label) << "the label was not reused";
        EXPECT_EQ(again.coins, first.coins) << "the coins were not reused";
        EXPECT_EQ(again.position, first.position) << frames << " frames in";
        EXPECT_EQ(again.scale, first.scale) << frames << " frames in";
        // A kept label ended its last showing faded out, so its alpha, like its scale and height,
        // has to be set back when it is shown again.
        EXPECT_EQ(again.alpha, first.alpha) << frames << " frames in";
        EXPECT_EQ(again.text, "+42");
        EXPECT_EQ(again.particles, first.particles) << frames << " frames in";
    }
}
