// One physics step of 400 bodies (150 velocity-driven traffic cars, 50 kinematic cars moved by
// move requests, 50 static trigger lines, 150 static kerb stones), ours against a bare Box2D
// b2World stepping the same shapes with the same motion, and a count of heap allocations per
// step. Every malloc of the process is counted (operator new and Box2D's b2Alloc end there).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/CountingMalloc.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CollisionContact.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"

namespace {
auto& g_counting = benchalloc::counting;
auto& g_allocs = benchalloc::allocations;

using eng::Vec2;
using BodyType = eng::Rigidbody2D::BodyType;

constexpr float kDt = 0.02f;
constexpr float kHalfWidth = 30;
constexpr float kHalfHeight = 22;

// The shared layout: what each body is, where it starts and how it moves.
struct BodyLayout {
    Vec2 pos, size, velocity;
    bool moving, kinematic, trigger;
};

std::vector<BodyLayout> layout() {
    std::vector<BodyLayout> out;
    // Traffic: 20 lanes at odd y, 7 or 8 cars each, alternating directions.
    int cars = 0;
    for (int lane = 0; lane < 20; ++lane) {
        int n = lane % 2 ? 7 : 8;
        float y = -19.0f + 2.0f * lane;
        float speed = (lane % 2 ? -1.0f : 1.0f) * (3.0f + 0.15f * lane);
        for (int k = 0; k < n && cars < 150; ++k, ++cars)
            out.push_back({{-kHalfWidth + (k + 0.5f * (lane % 3)) * (2 * kHalfWidth / n), y},
                           {1.8f, 0.8f},
                           {speed, 0},
                           true,
                           false,
                           false});
    }
    // Kinematic cars: 25 columns of two, driving up across the lanes.
    for (int c = 0; c < 25; ++c)
        for (int k = 0; k < 2; ++k)
            out.push_back({{-28.0f + 2.4f * c, -kHalfHeight + 22.0f * k + 1.3f * (c % 7)},
                           {0.8f, 1.8f},
                           {0, 3.0f + 0.1f * (c % 5)},
                           true,
                           true,
                           false});
    // Trigger lines: 10 columns of 5 stretches across four lanes each.
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 5; ++r)
            out.push_back(
                {{-27.0f + 6.0f * c, -16.0f + 8.0f * r}, {0.2f, 7}, {}, false, false, true});
    // Kerb stones between the lanes, off the kinematic columns.
    for (int row = 0; row < 6; ++row)
        for (int c = 0; c < 25; ++c)
            out.push_back(
                {{-26.8f + 2.4f * c, -16.0f + 6.0f * row}, {0.5f, 0.5f}, {}, false, false, false});
    return out;
}

// Brings a body that left the field back in at the far side, as traffic is recycled at the end
// of its street: a traffic car goes back onto its lane (pushes may have moved it off).
bool wrap(Vec2& p, const BodyLayout& body) {
    bool moved = false;
    if (p.x > kHalfWidth) p.x -= 2 * kHalfWidth, moved = true;
    if (p.x < -kHalfWidth) p.x += 2 * kHalfWidth, moved = true;
    if (p.y > kHalfHeight) p.y -= 2 * kHalfHeight, moved = true;
    if (p.y < -kHalfHeight) p.y += 2 * kHalfHeight, moved = true;
    if (moved && !body.kinematic) p.y = body.pos.y;
    return moved;
}

// ---- ours --------------------------------------------------------------------------------------

class EnterCounter : public eng::Cloneable<EnterCounter> {
  public:
    long* enters = nullptr;
    void onTriggerEnter(const eng::TriggerContact&) override { ++*enters; }
    void onCollisionEnter(const eng::CollisionContact&) override { ++*enters; }
};

struct OurScene {
    eng::World world;
    eng::Physics2D& physics = world.system<eng::Physics2D>();
    std::vector<eng::Rigidbody2D*> bodies;
    std::vector<BodyLayout> specs;
    long enters = 0;

    OurScene() {
        int traffic = world.layerFromName("EnemyCar");
        physics.ignoreLayerCollision(traffic, traffic);
        // Static boxes sit under turned parents, as road markings sit under road pieces; the
        // world places stay those of the layout.
        std::vector<eng::GameObject*> pieces;
        for (int i = 0; i < 10; ++i) {
            pieces.push_back(world.create("Piece"));
            pieces.back()->transform().setLocalRotation(90);
        }
        size_t statics = 0;
        for (const BodyLayout& s : layout()) {
            eng::GameObject* parent = s.moving ? nullptr : pieces[statics++ % pieces.size()];
            eng::GameObject* o = world.create(s.moving ? "Car" : "Static", parent);
            o->transform().setPosition(s.pos);
            o->transform().setRotation(0);
            if (s.moving) {
                auto* rb = o->addComponent<eng::Rigidbody2D>(s.kinematic ? BodyType::Kinematic
                                                                         : BodyType::Dynamic);
                if (!s.kinematic) o->layer = traffic;
                bodies.push_back(rb);
                specs.push_back(s);
                o->addComponent<EnterCounter>()->enters = &enters;
            }
            o->addComponent<eng::BoxCollider2D>(s.size, Vec2{}, s.trigger);
        }
    }
    // The game's side of a step: traffic sets its velocity, kinematic cars ask for a move.
    void drive() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            eng::Rigidbody2D* rb = bodies[i];
            Vec2 p = rb->position();
            if (wrap(p, specs[i])) rb->transform().setPosition(p);
            if (rb->isKinematic())
                rb->movePosition(p + specs[i].velocity * kDt);
            else
                rb->velocity = specs[i].velocity;
        }
    }
    void step() {
        drive();
        physics.fixedStep(kDt);
    }
};

// ---- bare Box2D --------------------------------------------------------------------------------

struct CountingListener : b2ContactListener {
    long enters = 0;
    void BeginContact(b2Contact*) override { ++enters; }
};

struct Box2DScene {
    b2World world{b2Vec2(0, 0)};
    CountingListener listener;
    std::vector<b2Body*> bodies;
    std::vector<BodyLayout> specs;

    Box2DScene() {
        world.SetContactListener(&listener);
        for (const BodyLayout& s : layout()) {
            b2BodyDef bd;
            bd.type = !s.moving ? b2_staticBody : s.kinematic ? b2_kinematicBody : b2_dynamicBody;
            bd.position.Set(s.pos.x, s.pos.y);
            bd.fixedRotation = true;
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(s.size.x / 2, s.size.y / 2);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.isSensor = s.trigger;
            if (s.moving && !s.kinematic) {  // traffic does not collide with traffic
                fd.filter.categoryBits = 0x0002;
                fd.filter.maskBits = 0xFFFF & ~0x0002;
            }
            b->CreateFixture(&fd);
            if (s.moving) {
                b->SetLinearVelocity(b2Vec2(s.velocity.x, s.velocity.y));
                bodies.push_back(b);
                specs.push_back(s);
            }
        }
    }
    void drive() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            b2Body* b = bodies[i];
            Vec2 p{b->GetPosition().x, b->GetPosition().y};
            if (wrap(p, specs[i])) b->SetTransform(b2Vec2(p.x, p.y), 0);
            b->SetLinearVelocity(b2Vec2(specs[i].velocity.x, specs[i].velocity.y));
        }
    }
    void step() {
        drive();
        world.Step(kDt, 8, 3);
    }
};

constexpr int kWarmSteps = 500;  // contacts, pools and buffers reach their working size

void BM_CurbsidePhysicsStep(benchmark::State& state) {
    auto scene = std::make_unique<OurScene>();
    for (int i = 0; i < kWarmSteps; ++i) scene->step();
    long steps = 0, enters0 = scene->enters;
    g_allocs = 0;
    for (auto _ : state) {
        g_counting = true;
        scene->step();
        g_counting = false;
        ++steps;
    }
    state.counters["allocs_per_step"] = double(g_allocs.load()) / double(steps);
    state.counters["enters_per_step"] = double(scene->enters - enters0) / double(steps);
    state.counters["touching"] = double(scene->physics.touchingCount());
}
BENCHMARK(BM_CurbsidePhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Box2DWorldStep(benchmark::State& state) {
    auto scene = std::make_unique<Box2DScene>();
    for (int i = 0; i < kWarmSteps; ++i) scene->step();
    long steps = 0, enters0 = scene->listener.enters;
    g_allocs = 0;
    for (auto _ : state) {
        g_counting = true;
        scene->step();
        g_counting = false;
        ++steps;
    }
    state.counters["allocs_per_step"] = double(g_allocs.load()) / double(steps);
    state.counters["enters_per_step"] = double(scene->listener.enters - enters0) / double(steps);
    state.counters["contacts"] = double(scene->world.GetContactCount());
}
BENCHMARK(BM_Box2DWorldStep)->Unit(benchmark::kMicrosecond);

// Both stepped in turn inside one loop, so that machine noise falls on both alike; the ratio is
// ours over Box2D's.
void BM_SideBySide(benchmark::State& state) {
    auto ours = std::make_unique<OurScene>();
    auto bare = std::make_unique<Box2DScene>();
    for (int i = 0; i < kWarmSteps; ++i) {
        ours->step();
        bare->step();
    }
    using Clock = std::chrono::steady_clock;
    double oursSec = 0, bareSec = 0;
    long steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours->step();
        auto t1 = Clock::now();
        bare->step();
        auto t2 = Clock::now();
        oursSec += std::chrono::duration<double>(t1 - t0).count();
        bareSec += std::chrono::duration<double>(t2 - t1).count();
        ++steps;
    }
    state.counters["ours_us"] = 1e6 * oursSec / double(steps);
    state.counters["box2d_us"] = 1e6 * bareSec / double(steps);
    state.counters["ratio"] = oursSec / bareSec;
}
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
