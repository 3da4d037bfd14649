/*
 * Plays whole passenger trips, from the wait at the pick-up line to standing at the drop point. A
 * test builds a PassengerFixture, stops the car on a line by hand and steps the world until a flag
 * on the car or passenger changes. The boarding fade is left to finish, seen as stopAction going
 * false, before the car is put on the drop line. stepWhile gives up after 2000 steps, 40 s of game
 * time, so the checks after it also tell a finished wait from a timed-out one.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/time/Scheduler.h"
#include "game/data/StoreKey.h"
#include "game/passengers/SpriteAnimator.h"
#include "tests/game/passengers/PassengerFixture.h"

using namespace passengertest;

namespace {

// Marks are found by child order under the bar: first the passenger's slot, then the mark in it.
// Mark 0 goes on at boarding and mark 1 at payment, so reordering those children breaks these
// checks.
bool slotMark(const PassengerFixture& f, int slot, int mark) {
    return f.bar->gameObject()
        .child(static_cast<size_t>(slot))
        ->child(static_cast<size_t>(mark))
        ->activeSelf();
}

// The cash label the car made last, if any.
eng::GameObject* lastCashLabel(eng::World& w) {
    eng::GameObject* found = nullptr;
    std::vector<eng::TextRenderer*> texts;
    w.findObjectsOfType(texts);
    // There is no break, so a later match replaces an earlier one. That gives the newest label as
    // long as the search lists objects in the order they were made; with no match the result stays
    // null.
    for (auto* t : texts)
        if (t->gameObject().name == "CashText") found = &t->gameObject();
    return found;
}

}  // namespace

TEST(PassengerRide, WalksStraightToTheStoppedCarAtItsSpeedAndBoards) {
    PassengerFixture f;
    ManController* m = f.man(0);
    eng::GameObject& o = m->gameObject();
    ASSERT_FALSE(m->walking);
    f.stopAtPickUp(0);
    EXPECT_TRUE(m->walking);
    EXPECT_TRUE(m->animator->PlayWalkAnimation);
    // Taken after the stop, so any movement made while the car is being put in place doesn't
    // count.
    const float x0 = o.transform().position().x;
    f.step(10);
    EXPECT_NEAR(o.transform().position().x - x0, 10 * kDt * m->speed, 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 0);

    f.stepWhile([&] { return !m->PickedByCar; });
    ASSERT_TRUE(m->PickedByCar);
    // Boarding at the car's side: boxes of 0.4 and 0.8 meet 0.6 from its middle.
    EXPECT_NEAR(o.transform().position().x, -0.6f, 0.05f);
    EXPECT_FALSE(m->walking);
    EXPECT_FALSE(m->animator->PlayWalkAnimation);
    EXPECT_EQ(f.car->menPicked, 1);
    EXPECT_TRUE(slotMark(f, 0, 0));
    EXPECT_FALSE(slotMark(f, 0, 1));
    // The car waits for the fade: 0.1 s delay and 0.25 s.
    EXPECT_TRUE(f.car->stopAction);
    // Read before the fade, so the last check covers the fade as well as the 20 steps after it.
    const eng::Vec3 boarded = o.transform().position();
    // 0.35 s is 17.5 steps of 0.02 s, so a whole count can't hit it exactly; the allowance takes
    // in 17 or 18 steps with some slack.
    const int steps = f.stepWhile([&] { return f.car->stopAction; });
    EXPECT_NEAR(static_cast<float>(steps) * kDt, 0.35f, 0.03f);
    EXPECT_TRUE(f.car->m_running);
    EXPECT_FALSE(f.car->pickUpAction);
    EXPECT_FLOAT_EQ(f.car->m_speed, 1);
    EXPECT_EQ(f.alphaOf(o), 0);
    // Invisible, it stays where it boarded.
    f.step(20);
    EXPECT_EQ(o.transform().position(), boarded);
}

TEST(PassengerRide, StepsOutBesideTheCarPaysOnTheDetectorAndStopsOnItsDropPoint) {
    eng::Random::seed(7);
    PassengerFixture f;
    ManController* m = f.man(0);
    eng::GameObject& o = m->gameObject();
    f.stopAtPickUp(0);
    f.stepWhile([&] { return f.car->stopAction; });
    // Read after boarding, so the difference later holds what the drop-off paid and nothing
    // earlier.
    const int cashBefore = f.cash();

    f.stopAtDrop(0);
    // Put at the car, it takes its first step at once.
    EXPECT_NEAR(o.transform().position().x, m->speed * kDt, 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10);
    EXPECT_FLOAT_EQ(o.transform().rotation(), -90);  // the drop point's facing
    EXPECT_TRUE(m->walking);
    EXPECT_FALSE(f.car->dropAction);
    f.step(13);
    EXPECT_FLOAT_EQ(f.alphaOf(o), 1);

    // Payment comes on the way, not at the end: the detector is met near x = 0.9 - 0.3 = 0.6,
    // while the walk ends near 1.5 - 0.35 = 1.15. The car is free to go from the first point on,
    // and the passenger walks the rest alone.
    f.stepWhile([&] { return f.car->MenDropped == 0; });
    ASSERT_EQ(f.car->MenDropped, 1);
    EXPECT_NEAR(o.transform().position().x, kDetectorX - 0.3f, 0.05f);
    EXPECT_EQ(f.car->currentManIndex, 1);
    EXPECT_TRUE(slotMark(f, 0, 1));
    EXPECT_TRUE(f.car->m_running);
    EXPECT_FALSE(f.car->stopAction);
    EXPECT_FALSE(f.car->pickUpAction);
    EXPECT_FALSE(f.car->DontShowLocation);
    EXPECT_EQ(f.car->DistanceTraveled, 0);
    EXPECT_EQ(f.car->m_speed, 0);  // stands until the screen is held

    // The fare goes to the car: cash and its floating label.
    const int fare = f.cash() - cashBefore;
    EXPECT_GE(fare, 20);
    EXPECT_LE(fare, 44);
    eng::GameObject* label = lastCashLabel(f.world);
    ASSERT_NE(label, nullptr);
    // By append: GCC 12 at -O3 warns falsely (-Wrestrict) on "+" + std::to_string(fare).
    EXPECT_EQ(label->getComponent<eng::TextRenderer>()->text(),
              std::string("+").append(std::to_string(fare)));
    EXPECT_NEAR(label->transform().position().x, o.transform().position().x, 0.05f);

    // Walks on to the drop point and stays there.
    EXPECT_TRUE(m->walking);
    f.stepWhile([&] { return m->walking; });
    EXPECT_FALSE(m->walking);
    EXPECT_FALSE(m->animator->PlayWalkAnimation);
    const eng::Vec3 stood = o.transform().position();
    EXPECT_NEAR(stood.x, kDropX - 0.35f, 0.05f);
    // Another 0.6 s shows that standing at the drop point neither moves the passenger nor counts
    // the drop twice.
    f.step(30);
    EXPECT_EQ(o.transform().position(), stood);
    EXPECT_EQ(f.car->MenDropped, 1);
}

TEST(PassengerRide, TheTalkBubbleRisesBesideThePassengerAndShrinksAwayButStays) {
    eng::Random::seed(3);
    PassengerFixture f;
    ManController* m = f.man(0);
    f.drops[0]->IG->right = true;
    f.stopAtPickUp(0);
    f.stepWhile([&] { return f.car->stopAction; });
    f.stopAtDrop(0);
    f.stepWhile([&] { return f.car->MenDropped == 0; });
    ASSERT_TRUE(m->lastBubble);
    eng::GameObject* bubble = m->lastBubble.get();
    EXPECT_EQ(bubble->parent(), &m->gameObject());
    EXPECT_FLOAT_EQ(bubble->transform().rotation(), 0);  // upright whatever way the passenger faces
    auto* text = bubble->child(0)->getComponent<eng::TextRenderer>();
    EXPECT_EQ(text->sortingOrder, 21);
    const float paidY = m->transform().position().y;

    f.step(26);  // 0.5 s
    EXPECT_NEAR(bubble->transform().position().y, paidY + 1.25f, 1e-3f);
    EXPECT_NEAR(bubble->transform().lossyScale().x, 0.95f, 1e-3f);
    // On the road side of a marker on the right.
    EXPECT_LT(bubble->transform().position().x, m->transform().position().x);

    // 26 + 75 = 101 steps, or 2.02 s. The bubble is held by a plain pointer, so its scale can be
    // read here only because the shrunken object is left in place and not destroyed.
    f.step(75);  // 2 s after paying
    EXPECT_NEAR(bubble->transform().lossyScale().x, 0, 1e-3f);
    EXPECT_TRUE(m->lastBubble);
}

TEST(PassengerRide, PassengersAreServedInPickUpOrder) {
    PassengerFixture f("的士", 3);
    f.serve(0);
    EXPECT_EQ(f.car->currentManIndex, 1);
    EXPECT_FALSE(f.man(1)->walking);
    EXPECT_FALSE(f.man(2)->walking);
    f.stopAtPickUp(1);
    EXPECT_TRUE(f.man(1)->walking);
    EXPECT_FALSE(f.man(2)->walking);
    f.stepWhile([&] { return f.car->stopAction; });
    EXPECT_EQ(f.car->menPicked, 2);
    EXPECT_TRUE(slotMark(f, 1, 0));
    f.stopAtDrop(1);
    // Waiting for the walk to end covers the payment too, since the detector lies before the drop
    // point.
    f.stepWhile([&] { return f.man(1)->walking; });
    EXPECT_EQ(f.car->MenDropped, 2);
    EXPECT_EQ(f.car->currentManIndex, 2);
    // The first passenger still stands where it got out.
    EXPECT_FALSE(f.man(0)->walking);
    EXPECT_NEAR(f.man(0)->transform().position().x, kDropX - 0.35f, 0.05f);
}

TEST(PassengerRide, FaresFollowVipAndTheFinalDestination) {
    struct Case {
        const char* what;
        int vip;
        int finalKind;   // LastDestinationControl::FinalorNormal
        int passengers;  // the first one pays
        int lo, hi, step;
        bool fireworks;
    };
    // The ranges are the plain 20 to 44 times a factor: 2 for VIP, 3 for the last passenger at a
    // monument. The factors don't combine, so VIP at a monument gives 60 to 132, not 120 to 264.
    // With two passengers the first is not the last, so the VIP factor applies.
    const Case cases[] = {
        {"plain", 0, 0, 1, 20, 44, 1, false},
        {"vip", 1, 0, 1, 40, 88, 2, false},
        {"last at a monument", 0, 1, 1, 60, 132, 3, true},
        {"last at a monument, vip", 1, 1, 1, 60, 132, 3, true},
        {"not the last at a monument", 1, 1, 2, 40, 88, 2, false},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            eng::Random::seed(seed);
            PassengerFixture f("的士", c.passengers);
            // Both settings change after the fixture has spawned its passengers, so the fare has
            // to follow the values in force during the ride, not a copy taken at spawning.
            f.store->setInt(StoreKey::VIP, c.vip);
            f.ldc->FinalorNormal = c.finalKind;
            f.stopAtPickUp(0);
            f.stepWhile([&] { return f.car->stopAction; });
            const int before = f.cash();
            f.stopAtDrop(0);
            f.stepWhile([&] { return f.car->MenDropped == 0; });
            const int fare = f.cash() - before;
            EXPECT_GE(fare, c.lo);
            EXPECT_LE(fare, c.hi);
            // Shows that the factor multiplies a whole base fare: 31 tripled is 93, which divides
            // by 3 evenly. In the plain case the step is 1, so this holds for any fare.
            EXPECT_EQ(fare % c.step, 0);
            // The control has a call pending just in the cases where the payer is the last
            // passenger at a monument.
            EXPECT_EQ(eng::isInvoking(f.ldc), c.fireworks);
        }
    }
}

TEST(PassengerRide, ChildFiguresWalkAndFadeWithThePassenger) {
    // A passenger with a companion: a direct child with its own sprite and walk.
    auto makePair = [](eng::World& w) {
        eng::GameObject* tpl = w.create("Pair");
        tpl->setTag("Man");
        tpl->addComponent<eng::SpriteRenderer>();
        tpl->addComponent<SpriteAnimator>();
        tpl->addComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 0.4f}, eng::Vec2{}, true);
        tpl->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
        tpl->addComponent<ManController>();
        eng::GameObject* buddy = w.create("Buddy", tpl);
        buddy->transform().setLocalPosition(eng::Vec2{0, -0.3f});
        buddy->addComponent<eng::SpriteRenderer>();
        buddy->addComponent<SpriteAnimator>();
        w.create("Bag", tpl);  // neither sprite nor walk: left alone
        tpl->makeTemplate();
        return std::vector<eng::GameObject*>{tpl};
    };
    PassengerFixture f("的士", 1, makePair);
    ManController* m = f.man(0);
    // Looked up under the spawned passenger, because the template's own Buddy is not the one that
    // walks.
    eng::GameObject* buddy = m->gameObject().findChild("Buddy");
    ASSERT_NE(buddy, nullptr);
    auto* buddyWalk = buddy->getComponent<SpriteAnimator>();

    f.stopAtPickUp(0);
    EXPECT_TRUE(m->animator->PlayWalkAnimation);
    EXPECT_TRUE(buddyWalk->PlayWalkAnimation);
    f.stepWhile([&] { return !m->PickedByCar; });
    EXPECT_FALSE(buddyWalk->PlayWalkAnimation);
    f.stepWhile([&] { return f.car->stopAction; });
    EXPECT_EQ(f.alphaOf(m->gameObject()), 0);
    EXPECT_EQ(f.alphaOf(*buddy), 0);

    // Stepping out, the companion appears 0.1 s after the passenger.
    f.stopAtDrop(0);
    f.step(13);  // 0.26 s
    EXPECT_FLOAT_EQ(f.alphaOf(m->gameObject()), 1);
    EXPECT_LT(f.alphaOf(*buddy), 1);
    // 18 steps in all, 0.36 s: just past the 0.1 s lag plus a 0.25 s fade.
    f.step(5);
    EXPECT_FLOAT_EQ(f.alphaOf(*buddy), 1);
    EXPECT_TRUE(buddyWalk->PlayWalkAnimation);
    f.stepWhile([&] { return m->walking; });
    EXPECT_FALSE(buddyWalk->PlayWalkAnimation);
}
