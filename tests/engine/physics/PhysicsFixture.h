/*
 * Gives physics tests a world whose boxes log the contacts they receive. The box helpers hand each
 * Recorder the address of the fixture's log, and ticking the world through step() lets the enter
 * callbacks append to it, so contacts of all boxes share one vector in arrival order. seenBy()
 * then picks out a single receiver. Nothing here empties the log between steps, so entries add up
 * over a test.
 */
#pragma once
// A small world with helpers to place boxes and a component that writes down every contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CollisionContact.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"

namespace physics_test {

using eng::BoxCollider2D;
using eng::GameObject;
using eng::Rigidbody2D;
using eng::Vec2;
using BodyType = Rigidbody2D::BodyType;

// Names are held as strings of their own, so an entry stays readable after its objects are
// destroyed.
struct Contact {
    std::string receiver;
    std::string kind;  // "trigger" or "collision"
    std::string other;
    Vec2 point;
    Vec2 normal;
    // Point and normal are left out: the same pair touching at two different places compares
    // equal.
    bool operator==(const Contact& o) const {
        return receiver == o.receiver && kind == o.kind && other == o.other;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Contact& c) {
    return os << c.receiver << " " << c.kind << " " << c.other;
}

// Writes each enter into the shared log as "receiver kind other".
class Recorder : public eng::Cloneable<Recorder> {
  public:
    explicit Recorder(std::vector<Contact>* log) : log_(log) {}
    void onTriggerEnter(const eng::TriggerContact& c) override {
        // Point and normal stay zero for triggers.
        log_->push_back({gameObject().name, "trigger", c.gameObject->name, {}, {}});
    }
    void onCollisionEnter(const eng::CollisionContact& c) override {
        log_->push_back({gameObject().name, "collision", c.gameObject->name, c.point, c.normal});
    }

  private:
    // Not owned; the vector must stay in place for as long as events can arrive.
    std::vector<Contact>* log_;
};

// GoogleTest builds a new fixture for each test, so neither world nor log carries over.
class PhysicsFixture : public ::testing::Test {
  protected:
    eng::World world;
    std::vector<Contact> log;

    eng::Physics2D& physics() { return world.system<eng::Physics2D>(); }

    // A box at pos; a body of the given type unless static; records its contacts.
    GameObject* box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool trigger = false,
                    const BodyType* type = nullptr, GameObject* parent = nullptr) {
        GameObject* o = world.create(name, parent);
        o->transform().setPosition(pos);
        // A null type means no body at all, which is how staticBox() gets its static collider.
        if (type) o->addComponent<Rigidbody2D>(*type);
        o->addComponent<BoxCollider2D>(size, Vec2{}, trigger);
        o->addComponent<Recorder>(&log);
        return o;
    }
    GameObject* staticBox(const std::string& name, Vec2 pos, Vec2 size = {1, 1},
                          bool trigger = false) {
        return box(name, pos, size, trigger, nullptr);
    }
    GameObject* bodyBox(const std::string& name, BodyType type, Vec2 pos, Vec2 size = {1, 1},
                        bool trigger = false) {
        // Passing the parameter's address is enough because box() reads it before returning.
        return box(name, pos, size, trigger, &type);
    }

    void step(int n = 1) {
        // Ticks by the clock's own fixed step, so tests needn't repeat its length.
        for (int i = 0; i < n; ++i) world.tick(world.clock().fixedDeltaTime);
    }

    // Contacts that one object received, as "kind other".
    std::vector<std::string> seenBy(const std::string& receiver) const {
        std::vector<std::string> out;
        for (auto& c : log)
            if (c.receiver == receiver) out.push_back(c.kind + " " + c.other);
        return out;
    }
};

inline BoxCollider2D* colliderOf(GameObject* o) {
    return o->getComponent<BoxCollider2D>();
}
inline Rigidbody2D* bodyOf(GameObject* o) {
    return o->getComponent<Rigidbody2D>();
}

}  // namespace physics_test
