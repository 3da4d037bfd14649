/*
 * Runs routines and delayed or repeating calls for one world. A `co_await` goes through
 * `await_transform`, which writes the wait into the promise; `advance` later reads it, resumes the
 * coroutine once the wait is over and follows awaited child routines. `start` runs a routine to
 * its first wait and keeps it as a task only if it is still waiting. `frameUpdate` runs due calls
 * first, tasks second. Stopping and cancelling mark entries done; `compact` removes them later,
 * since their code may still be on the stack.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
// Awaits are transformed into a wait description stored in the promise; the scheduler reads it.
// Routines only run inside a scheduler, whose world's clock they read.
const World* g_running = nullptr;
const World& clockWorld() {
    return g_running ? *g_running : World::current();
}

// Puts the previous world back at the end, so a routine that starts another in a different world
// reads its own clock again afterwards.
struct Running {
    explicit Running(const World& w) : saved(g_running) { g_running = &w; }
    ~Running() { g_running = saved; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    const World* saved;
};
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = Wait::Seconds;
    until = clockWorld().clock().time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = Wait::RealSeconds;
    until = clockWorld().clock().realtimeSinceStartup() + w.seconds;
    return {};
}
// A negative count is taken as 0. At frame 100, `nextFrame()` sets `until` to 101, so a pass still
// in frame 100 leaves the routine waiting.
std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    wait = Wait::Frames;
    until = static_cast<double>(clockWorld().clock().frameCount +
                                static_cast<uint64_t>(std::max(w.frames, 0)));
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = Wait::While;
    condition = std::move(w.condition);
    return {};
}
// Takes the handle out of the temporary `Routine`, whose destructor would otherwise destroy the
// child; from here the parent's promise holds it until `destroyChain`.
std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
    wait = Wait::Child;
    child = r.release();
    return {};
}

static void destroyChain(Routine::Handle h) {
    while (h) {
        // Read first: the promise holding it lives in the frame destroyed next.
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

Scheduler::Scheduler(World& w) : world_(w) {
    tasks_.reserve(64);
    calls_.reserve(64);
    newCalls_.reserve(64);
}

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t.handle) destroyChain(t.handle);
}

bool Scheduler::ready(Routine::promise_type& p) const {
    const Clock& c = world_.clock();
    switch (p.wait) {
        case Routine::Wait::None:
            return true;
        case Routine::Wait::Seconds:
            // The margin absorbs float rounding: 0.2f widened to double is about 0.200000003, so a
            // wait begun at time 0 still ends when the clock reads 0.2.
            return c.time + 1e-6 >= p.until;
        case Routine::Wait::RealSeconds:
            return c.realtimeSinceStartup() + 1e-6 >= p.until;
        case Routine::Wait::Frames:
            return static_cast<double>(c.frameCount) >= p.until;
        case Routine::Wait::Until:
            return p.condition();
        case Routine::Wait::While:
            return !p.condition();
        case Routine::Wait::Child:
            return false;
    }
    return true;
}

// Recurses to the innermost awaited routine, the one whose wait can be tested. When a child ends,
// its parent resumes in the same call, without losing a frame.
bool Scheduler::advance(Routine::Handle h) {
    auto& p = h.promise();
    if (p.wait == Routine::Wait::Child) {
        if (!advance(p.child)) {
            destroyChain(p.child);
            p.child = {};
            p.wait = Routine::Wait::None;
        } else {
            return true;
        }
    } else if (!ready(p)) {
        return true;
    }
    for (;;) {
        // Cleared before resuming, so that afterwards `wait` describes only the new suspension;
        // what the old condition captured is released too.
        p.wait = Routine::Wait::None;
        p.condition = nullptr;
        h.resume();
        if (h.done()) return false;
        if (p.wait != Routine::Wait::Child) return true;
        // A child routine starts running at once, like a routine being started; an empty one
        // is over before it begins.
        if (!p.child || p.child.done() || !advance(p.child)) {
            if (p.child) destroyChain(p.child);
            p.child = {};
            continue;
        }
        return true;
    }
}

// The id has value 0 when nothing is left to stop: an empty routine, an inactive owner or one
// being destroyed, or a routine that ended without waiting. Real ids begin at 1.
RoutineId Scheduler::start(Component& owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return {};
    // Like a disabled object's, an inactive object's routines never run.
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyRequested()) {
        h.destroy();
        return {};
    }
    World::DeferScope defer(world_);
    Running running(world_);
    ++depth_;
    bool waiting = advance(h);
    --depth_;
    if (!waiting) {
        destroyChain(h);
        return {};
    }
    Task t;
    t.id = nextId_++;
    t.owner = &owner;
    t.ownerKey = &owner;
    t.handle = h;
    tasks_.push_back(std::move(t));
    return RoutineId{tasks_.back().id};
}

// A routine resumed by `frameUpdate` may stop itself: it is marked done, runs on to its next wait,
// and `compact` destroys its frame later. Destroying it here would free a coroutine that is still
// executing.
void Scheduler::stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t.id == id.value && !t.done) t.done = true;
    if (depth_ == 0) compact();
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t.ownerKey == &owner) t.done = true;
    if (depth_ == 0) compact();
}

size_t Scheduler::runningRoutines() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.done; }));
}

void Scheduler::invoke(Component& owner, float delay, std::function<void()> fn, float interval) {
    Call c;
    c.owner = &owner;
    c.ownerKey = &owner;
    c.fn = std::move(fn);
    c.due = world_.clock().time + std::max(delay, 0.0f);
    c.interval = interval;
    // While the calls are being run, new ones wait aside: growing calls_ then would move the
    // function being called.
    (depth_ > 0 ? newCalls_ : calls_).push_back(std::move(c));
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner) c.done = true;
    for (auto& c : newCalls_)
        if (c.ownerKey == &owner) c.done = true;
}

bool Scheduler::isInvoking(const Component& owner) const {
    auto mine = [&](const Call& c) { return c.ownerKey == &owner && !c.done; };
    return std::any_of(calls_.begin(), calls_.end(), mine) ||
           std::any_of(newCalls_.begin(), newCalls_.end(), mine);
}

void Scheduler::frameUpdate(float) {
    World::DeferScope defer(world_);
    Running running(world_);
    ++depth_;
    const double now = world_.clock().time;
    for (size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.done) continue;
        if (!c.owner) {
            c.done = true;
            continue;
        }
        if (now + 1e-6 < c.due) continue;
        if (c.interval < 0) {
            c.done = true;
            auto fn = std::move(c.fn);
            fn();
        } else {
            c.due += std::max(c.interval, 1e-4f);
            // Missed runs are dropped, not caught up: with interval 0.5 and `due` 1.0, a pass at
            // 1.2 moves `due` to 1.5, while a pass at 3.0 moves it to 3.5.
            if (c.due < now) c.due = now + c.interval;
            c.fn();
        }
    }
    // Routines started during this pass already ran up to their first wait.
    const size_t count = tasks_.size();
    // Indexed, with the handle copied out, because a routine that starts another grows `tasks_`
    // and may move its elements.
    for (size_t i = 0; i < count; ++i) {
        if (tasks_[i].done) continue;
        Component* owner = tasks_[i].owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            tasks_[i].done = true;
            continue;
        }
        Routine::Handle h = tasks_[i].handle;
        if (!advance(h)) tasks_[i].done = true;
    }
    --depth_;
    compact();
}

void Scheduler::compact() {
    for (auto& t : tasks_)
        if (t.done && t.handle) {
            destroyChain(t.handle);
            t.handle = {};
        }
    std::erase_if(tasks_, [](const Task& t) { return t.done; });
    std::erase_if(calls_, [](const Call& c) { return c.done; });
    // Calls made during a pass join `calls_` only here, so even one with zero delay waits for the
    // next `frameUpdate`.
    if (depth_ == 0 && !newCalls_.empty()) {
        for (auto& c : newCalls_)
            if (!c.done) calls_.push_back(std::move(c));
        newCalls_.clear();
    }
}

// Only routines end here. `frameUpdate` runs scheduled calls without an active check, so they go
// on while the object is inactive.
void Scheduler::objectDeactivated(GameObject& o) {
    for (auto& t : tasks_) {
        Component* owner = t.owner.get();
        if (!t.done && owner && &owner->gameObject() == &o) t.done = true;
    }
    if (depth_ == 0) compact();
}

void Scheduler::componentDestroyed(Component& c) {
    stopAll(c);
    cancelInvokes(c);
}

RoutineId startRoutine(Component* owner, Routine r) {
    return owner->gameObject().world().system<Scheduler>().start(*owner, std::move(r));
}
// An id carries no world, so it must come from the current world's scheduler; each scheduler
// numbers its own from 1.
void stopRoutine(RoutineId id) {
    World::current().system<Scheduler>().stop(id);
}
void stopAllRoutines(Component* owner) {
    owner->gameObject().world().system<Scheduler>().stopAll(*owner);
}
void invoke(Component* owner, std::function<void()> fn, float delay) {
    owner->gameObject().world().system<Scheduler>().invoke(*owner, delay, std::move(fn));
}
void invokeRepeating(Component* owner, std::function<void()> fn, float delay, float interval) {
    owner->gameObject().world().system<Scheduler>().invoke(*owner, delay, std::move(fn), interval);
}
void cancelInvoke(Component* owner) {
    owner->gameObject().world().system<Scheduler>().cancelInvokes(*owner);
}
bool isInvoking(Component* owner) {
    return owner->gameObject().world().system<Scheduler>().isInvoking(*owner);
}

}  // namespace eng
