// A steady physics step must not touch the heap: this program counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CollisionContact.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"
#include "tests/support/CountingNew.h"

namespace {
auto& g_counting = testalloc::counting;
auto& g_allocations = testalloc::allocations;
}  // namespace

namespace {

using eng::BoxCollider2D;
using eng::GameObject;
using eng::Rigidbody2D;
using eng::Vec2;
using BodyType = Rigidbody2D::BodyType;

// Counts contacts without allocating, and keeps its body on a lane that wraps around.
class LaneDriver : public eng::Cloneable<LaneDriver> {
  public:
    Vec2 velocity;
    long* contacts = nullptr;
    void fixedUpdate() override {
        auto* rb = gameObject().getComponent<Rigidbody2D>();
        Vec2 p = transform().position().xy();
        if (p.x > 20) transform().setPosition(Vec2{-20, p.y});
        if (p.x < -20) transform().setPosition(Vec2{20, p.y});
        if (rb->isDynamic())
            rb->velocity = velocity;  // set every step, as traffic does
        else
            rb->movePosition(transform().position().xy() + velocity * 0.02f);
    }
    void onTriggerEnter(const eng::TriggerContact&) override { ++*contacts; }
    void onCollisionEnter(const eng::CollisionContact&) override { ++*contacts; }
};

TEST(PhysicsStep, SteadyStepsWithContactsDoNotAllocate) {
    eng::World world;
    auto& physics = world.system<eng::Physics2D>();
    int traffic = world.layerFromName("EnemyCar");
    physics.ignoreLayerCollision(traffic, traffic);
    long contacts = 0;
    std::vector<BoxCollider2D*> toggled;

    for (int i = 0; i < 20; ++i) {  // trigger lines across every lane, and some kerb stones
        GameObject* line = world.create("Line");
        line->transform().setPosition(Vec2{-18.0f + 2.0f * i, 0});
        line->addComponent<BoxCollider2D>(Vec2{0.2f, 40}, Vec2{}, true);
        GameObject* stone = world.create("Stone");
        stone->transform().setPosition(Vec2{-19.0f + 2.0f * i, 10.5f});
        stone->addComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    }
    for (int i = 0; i < 60; ++i) {
        bool dynamic = i % 3 != 0;
        GameObject* car = world.create("Car");
        car->layer = dynamic ? traffic : 0;
        car->transform().setPosition(Vec2{-20.0f + 0.7f * i, -15.0f + 0.5f * i});
        car->addComponent<Rigidbody2D>(dynamic ? BodyType::Dynamic : BodyType::Kinematic);
        toggled.push_back(car->addComponent<BoxCollider2D>(Vec2{0.8f, 1.8f}));
        auto* d = car->addComponent<LaneDriver>();
        d->velocity = {(i % 2 ? 1.0f : -1.0f) * (3.0f + 0.1f * i), 0};
        d->contacts = &contacts;
    }
    auto run = [&](int steps) {
        for (int s = 0; s < steps; ++s) {
            // Colliders switched off and on again, as the game does with lines and pools.
            BoxCollider2D* c = toggled[static_cast<size_t>(s) % toggled.size()];
            c->setEnabled(!c->enabled());
            world.tick(0.02f);
        }
    };
    run(600);  // pools and buffers reach their working size

    long before = contacts;
    g_allocations = 0;
    g_counting = true;
    run(600);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(contacts - before, 100);  // the counted steps did deliver events
}

}  // namespace
