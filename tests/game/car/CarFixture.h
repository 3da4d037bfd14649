#pragma once
// A small hand-built level for the car: a fresh world and store, a container of straight road
// pieces laid end to end up the y axis (each piece's path sampled every unit), and the player's
// car standing at the start of the first piece.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"

namespace cartest {

struct CarFixture {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    eng::GameObject* roads = nullptr;
    eng::GameObject* carObject = nullptr;
    TargetWalker* car = nullptr;

    static constexpr float kDt = 0.02f;

    // Pieces of the given lengths, each a path of one curve from its start to its end.
    explicit CarFixture(std::vector<float> lengths = {10, 10, 10});

    // One frame of one physics step.
    void step(int n = 1);
    // Steps while the predicate holds, at most `limit` steps; the number of steps taken.
    template <class F>
    int stepWhile(F&& keepGoing, int limit = 5000) {
        int n = 0;
        while (n < limit && keepGoing()) {
            step();
            ++n;
        }
        return n;
    }

    void play();  // the level is running (GAMEING)
    eng::Vec2 carPos() const { return carObject->transform().position().xy(); }
    // The path object of road piece i, or null once the car has destroyed it.
    eng::GameObject* pathOf(int i) const;
    // Skid-mark trails attached to the car right now.
    int attachedSkidMarks() const;
    // A box trigger line tagged `tag`, across the road at height y.
    eng::GameObject* line(const char* tag, float y);
};

}  // namespace cartest
