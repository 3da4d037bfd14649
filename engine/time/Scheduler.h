#pragma once
// Timed sequences (Routine) and scheduled calls (after a delay, or repeating), owned by a
// component and run on the main thread after the frame's update hooks.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"

namespace eng {

struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Scheduler : public WorldSystem {
  public:
    static constexpr int kOrder = 100;
    explicit Scheduler(World& w);
    ~Scheduler() override;

    RoutineId start(Component& owner, Routine r);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    size_t runningRoutines() const;

    // Calls fn after delay seconds of game time; with interval >= 0 again every interval
    // seconds (an interval of 0 means every frame) until cancelled.
    void invoke(Component& owner, float delay, std::function<void()> fn, float interval = -1);
    void cancelInvokes(const Component& owner);
    bool isInvoking(const Component& owner) const;

    void frameUpdate(float dt) override;
    void componentDestroyed(Component& c) override;
    void objectDeactivated(GameObject& o) override;

  private:
    struct Task {
        uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        Routine::Handle handle;
        bool done = false;
    };
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::function<void()> fn;
        double due = 0;
        float interval = -1;
        bool done = false;
    };
    // Runs a task until it waits; returns false when it has finished.
    bool advance(Routine::Handle h);
    bool ready(Routine::promise_type& p) const;
    void compact();

    World& world_;
    std::vector<Task> tasks_;
    std::vector<Call> calls_;
    std::vector<Call> newCalls_;  // made while calls_ is being run
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

// Shorthands used by components.
RoutineId startRoutine(Component* owner, Routine r);
void stopRoutine(RoutineId id);
void stopAllRoutines(Component* owner);
void invoke(Component* owner, std::function<void()> fn, float delay);
void invokeRepeating(Component* owner, std::function<void()> fn, float delay, float interval);
void cancelInvoke(Component* owner);
bool isInvoking(Component* owner);

}  // namespace eng
