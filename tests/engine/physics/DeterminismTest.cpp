// Same scene and seed, same events in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Gives its body a new random heading now and then, from the engine generator.
class Wanderer : public eng::Cloneable<Wanderer> {
  public:
    // All movers draw from one shared generator, so which body gets which number depends on the
    // order they update in. A change in that order shows up as different events.
    void fixedUpdate() override {
        auto* rb = gameObject().getComponent<Rigidbody2D>();
        // Braces evaluate left to right, so x is drawn before y; plain function arguments would
        // leave that order open.
        if (eng::rand(0, 10) == 0) rb->velocity = {eng::rand(-4.0f, 4.0f), eng::rand(-4.0f, 4.0f)};
        Vec2 p = transform().position().xy();
        // Past 8 units on either axis this overrides the heading just drawn and steers towards the
        // origin: at (9, 2) the velocity becomes (-4.5, -1).
        if (p.x < -8 || p.x > 8 || p.y < -8 || p.y > 8) rb->velocity = p * -0.5f;
        if (rb->isKinematic()) rb->moveRotation(transform().rotation() + eng::rand(-5.0f, 5.0f));
    }
};

std::vector<std::string> runScene(uint64_t seed) {
    // Comes first, since the generator outlives the run: a second call would otherwise continue
    // the first one's sequence.
    eng::Random::seed(seed);
    eng::World world;
    std::vector<Contact> log;
    struct BodySetup {
        std::string name;
        Vec2 pos;
        bool trigger;
        int body;  // 0 none, 1 kinematic, 2 dynamic
    };
    std::vector<BodySetup> setups;
    for (int i = 0; i < 8; ++i)
        setups.push_back(
            {"Zone" + std::to_string(i), {-6.0f + 1.7f * i, (i % 3) * 3.0f - 3}, true, 0});
    for (int i = 0; i < 4; ++i)
        setups.push_back({"Wall" + std::to_string(i), {i * 4.0f - 6, 6}, false, 0});
    // Even movers are kinematic and odd ones dynamic, while every fifth is a trigger, so 0 and 10
    // are kinematic triggers, 5 and 15 dynamic ones.
    for (int i = 0; i < 16; ++i)
        setups.push_back({"Mover" + std::to_string(i),
                          {-7.0f + i, -7.0f + (i % 4) * 3.5f},
                          i % 5 == 0,
                          1 + i % 2});
    auto make = [&](size_t k) {
        const BodySetup& s = setups[k];
        GameObject* o = world.create(s.name);
        o->transform().setPosition(s.pos);
        if (s.body) {
            // The body goes on along with Wanderer, which uses it unchecked in each fixed update.
            o->addComponent<Rigidbody2D>(s.body == 1 ? BodyType::Kinematic : BodyType::Dynamic);
            o->addComponent<Wanderer>();
        }
        o->addComponent<BoxCollider2D>(s.body ? Vec2{0.8f, 1.8f} : Vec2{2.5f, 0.6f}, Vec2{},
                                       s.trigger);
        o->addComponent<Recorder>(&log);
    };
    for (size_t k = 0; k < setups.size(); ++k) make(k);
    for (int s = 0; s < 400; ++s) world.tick(0.02f);

    std::vector<std::string> out;
    char buf[64];
    for (const Contact& c : log) {
        // Four decimals of the point join the comparison, so a drift in position counts even when
        // names and order agree. Triggers are recorded with a zero point.
        std::snprintf(buf, sizeof buf, " %.4f %.4f", c.point.x, c.point.y);
        out.push_back(c.receiver + " " + c.kind + " " + c.other + buf);
    }
    return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameEventsInTheSameOrder) {
    std::vector<std::string> first = runScene(42);
    std::vector<std::string> second = runScene(42);
    // Two empty or nearly empty logs would match without proving anything.
    ASSERT_GT(first.size(), 40u);
    bool sawTrigger = false, sawCollision = false;
    for (auto& e : first) {
        sawTrigger |= e.find(" trigger ") != std::string::npos;
        sawCollision |= e.find(" collision ") != std::string::npos;
    }
    EXPECT_TRUE(sawTrigger && sawCollision);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, runScene(43));  // the scene really depends on its draws
}

}  // namespace
}  // namespace physics_test
