// Order of the creation, first-frame, per-frame and teardown hooks.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "tests/engine/core/WorldFixture.h"

namespace {
using test::Log;
using test::only;
using test::Recorder;
using Lifecycle = test::WorldTest;

size_t indexOf(const Log& log, const std::string& entry) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

TEST_F(Lifecycle, SceneCreationHooksAllRunBeforeAnyStartAndStartsFollowExecutionOrder) {
    world.registerScene(0, [&](eng::World&) {
        withRecorder("late", nullptr, 5);
        withRecorder("plain");
        withRecorder("early", nullptr, -5);
    });
    world.loadScene(0);
    EXPECT_EQ(log, (Log{"late.awake", "late.onEnable", "plain.awake", "plain.onEnable",
                        "early.awake", "early.onEnable"}));
    log.clear();
    frames(1);
    Log starts = only(log, ".start");
    EXPECT_EQ(starts, (Log{"early.start", "plain.start", "late.start"}));
    for (const char* n : {"late", "plain", "early"})
        EXPECT_LT(indexOf(log, std::string(n) + ".start"),
                  indexOf(log, std::string(n) + ".update"));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAndFixedUpdate) {
    withRecorder("a");
    frames(10);
    EXPECT_EQ(only(log, ".start").size(), 1u);
    size_t start = indexOf(log, "a.start");
    EXPECT_LT(start, indexOf(log, "a.update"));
    EXPECT_LT(start, indexOf(log, "a.fixedUpdate"));
    EXPECT_EQ(only(log, ".update").size(), 10u);
    EXPECT_EQ(only(log, ".lateUpdate").size(), 10u);
}

// Makes a recorder on a new object the first time it updates.
class Spawner : public eng::Cloneable<Spawner> {
  public:
    explicit Spawner(Log* log) : log_(log) {}
    void update() override {
        if (done_) return;
        done_ = true;
        gameObject().world().create("spawned")->addComponent<Recorder>(log_, "spawned");
        log_->push_back("spawner.made");
    }

  private:
    Log* log_;
    bool done_ = false;
};

TEST_F(Lifecycle, ObjectMadeDuringAFrameAwakesAtOnceAndStartsNextFrameBeforeItsUpdate) {
    world.create("spawner")->addComponent<Spawner>(&log);
    frames(1);
    EXPECT_EQ(log, (Log{"spawned.awake", "spawned.onEnable", "spawner.made"}));
    log.clear();
    frames(1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "spawned.start");
    EXPECT_EQ(only(log, "spawned.update").size(), 1u);
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    eng::GameObject* o = world.create("o");
    auto* r = o->addComponent<Recorder>(&log, "o");
    r->setEnabled(false);
    frames(2);
    EXPECT_EQ(log, (Log{"o.awake", "o.onEnable", "o.onDisable"}));
    log.clear();

    eng::GameObject* p = world.create("p");
    p->setActive(false);
    auto* q = p->addComponent<Recorder>(&log, "p");
    q->setEnabled(false);
    p->setActive(true);
    EXPECT_EQ(log, (Log{"p.awake"}));
    log.clear();
    q->setEnabled(true);
    EXPECT_EQ(log, (Log{"p.onEnable"}));
    log.clear();
    frames(1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "p.start");
    EXPECT_EQ(only(log, "p.start").size(), 1u);
}

TEST_F(Lifecycle, InactiveObjectAwakesOnlyWhenFirstActivated) {
    eng::GameObject* o = world.create("o");
    o->setActive(false);
    o->addComponent<Recorder>(&log, "o");
    frames(3);
    EXPECT_TRUE(log.empty());
    o->setActive(true);
    EXPECT_EQ(log, (Log{"o.awake", "o.onEnable"}));
}

// Each step changes one object's own flag; the hooks that follow are the changes of
// active-in-hierarchy, parents included.
TEST_F(Lifecycle, EnableAndDisableFollowEveryChangeOfActiveInHierarchy) {
    eng::GameObject* root = withRecorder("root");
    eng::GameObject* mid = withRecorder("mid", root);
    eng::GameObject* leaf = withRecorder("leaf", mid);
    frames(1);
    log.clear();
    struct Step {
        eng::GameObject* obj;
        bool active;
        Log expected;
    };
    const Step steps[] = {
        {root, false, {"root.onDisable", "mid.onDisable", "leaf.onDisable"}},
        {leaf, false, {}},  // already inactive through its parent
        {root, true, {"root.onEnable", "mid.onEnable"}},
        {leaf, true, {"leaf.onEnable"}},
        {mid, false, {"mid.onDisable", "leaf.onDisable"}},
        {mid, false, {}},
        {mid, true, {"mid.onEnable", "leaf.onEnable"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].obj->setActive(steps[i].active);
        EXPECT_EQ(log, steps[i].expected) << "step " << i;
        log.clear();
    }
    // Moving under an inactive parent counts as well.
    eng::GameObject* off = world.create("off");
    off->setActive(false);
    leaf->setParent(off);
    EXPECT_EQ(log, (Log{"leaf.onDisable"}));
    EXPECT_FALSE(leaf->activeInHierarchy());
}

// Turns its own parent off from onEnable: every onEnable must still be matched by one onDisable.
class Flicker : public eng::Cloneable<Flicker> {
  public:
    Flicker(int* balance, bool flicker) : balance_(balance), fired_(!flicker) {}
    void onEnable() override {
        ++*balance_;
        if (!fired_) {
            fired_ = true;
            gameObject().parent()->setActive(false);
        }
    }
    void onDisable() override { --*balance_; }

  private:
    int* balance_;
    bool fired_;
};

TEST_F(Lifecycle, HookThatChangesActivationAgainLeavesHooksBalanced) {
    int balance = 0;
    eng::GameObject* root = world.create("root");
    root->setActive(false);
    eng::GameObject* a = world.create("a", root);
    a->addComponent<Flicker>(&balance, true);
    eng::GameObject* b = world.create("b", a);
    b->addComponent<Flicker>(&balance, false);
    eng::GameObject* c = world.create("c", root);
    c->addComponent<Flicker>(&balance, false);
    root->setActive(true);  // a's onEnable turns root off at once
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(balance, 0);
    root->setActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(balance, 3);
    world.destroy(root);
    EXPECT_EQ(balance, 0);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameWithDisableBeforeDestroy) {
    class Killer : public eng::Cloneable<Killer> {
      public:
        explicit Killer(eng::GameObject* victim) : victim_(victim) {}
        void update() override { gameObject().world().destroy(victim_.get()); }
        eng::Ref<eng::GameObject> victim_;
    };
    eng::GameObject* victim = withRecorder("victim");
    withRecorder("child", victim);
    eng::Ref<eng::GameObject> ref = victim;
    frames(1);
    log.clear();
    world.create("killer")->addComponent<Killer>(victim);
    frames(1);
    // Destroyed during update: no late update, teardown at the end of the frame.
    std::erase_if(log, [](const std::string& e) { return e.ends_with("pdate"); });
    EXPECT_EQ(log,
              (Log{"victim.onDisable", "victim.onDestroy", "child.onDisable", "child.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.find("victim"), nullptr);
}

TEST_F(Lifecycle, DestroyBetweenFramesIsImmediateAndInactiveObjectsOnlyGetOnDestroy) {
    eng::GameObject* a = withRecorder("a");
    eng::GameObject* b = withRecorder("b");
    b->setActive(false);
    log.clear();
    eng::Ref<eng::GameObject> ra = a, rb = b;
    world.destroy(a);
    world.destroy(b);
    EXPECT_EQ(log, (Log{"a.onDisable", "a.onDestroy", "b.onDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(world.objectCount(), 0u);
}

// Destroys its own object from awake, outside any frame: the component must outlive its hook.
class SelfDestruct : public eng::Cloneable<SelfDestruct> {
  public:
    void awake() override { gameObject().world().destroy(&gameObject()); }
    void onEnable() override { ADD_FAILURE() << "onEnable after destroy"; }
};

// Destroys another object from onDestroy, and makes a child under its dying object.
class Chain : public eng::Cloneable<Chain> {
  public:
    explicit Chain(eng::GameObject* next) : next_(next) {}
    void onDestroy() override {
        gameObject().world().destroy(next_.get());
        gameObject().world().create("late child", &gameObject());
    }
    eng::Ref<eng::GameObject> next_;
};

TEST_F(Lifecycle, DestroyFromInsideHooksNeverDeletesWhatIsStillRunning) {
    eng::GameObject* o = world.create("o");
    o->addComponent<SelfDestruct>();  // gone once added: the pointer it returns is stale
    EXPECT_EQ(world.objectCount(), 0u);

    eng::GameObject* last = withRecorder("last");
    eng::GameObject* second = world.create("second");
    second->addComponent<Chain>(last);
    eng::GameObject* first = world.create("first");
    first->addComponent<Chain>(second);
    log.clear();
    world.destroy(first);
    EXPECT_EQ(log, (Log{"last.onDisable", "last.onDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Lifecycle, ObjectMovedUnderADyingObjectGoesWithIt) {
    class Mover : public eng::Cloneable<Mover> {
      public:
        eng::Ref<eng::GameObject> doomed, moved;
        void update() override {
            if (!doomed) return;
            gameObject().world().destroy(doomed.get());
            moved->setParent(doomed.get());
            doomed = nullptr;
        }
    };
    eng::GameObject* doomed = withRecorder("doomed");
    eng::GameObject* moved = withRecorder("moved");
    auto* m = world.create("mover")->addComponent<Mover>();
    m->doomed = doomed;
    m->moved = moved;
    eng::Ref<eng::GameObject> ref = moved;
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(only(log, "moved.onDestroy").size(), 1u);
    frames(2);  // nothing left behind that a frame could still reach
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(Lifecycle, PauseAndQuitReachLiveComponents) {
    withRecorder("a");
    eng::GameObject* off = withRecorder("off");
    off->setActive(false);
    log.clear();
    world.setApplicationPaused(true);
    world.setApplicationPaused(true);
    world.setApplicationPaused(false);
    EXPECT_EQ(log, (Log{"a.pause", "a.resume"}));
    log.clear();
    world.quitApplication();
    world.quitApplication();
    EXPECT_EQ(log, (Log{"a.quit", "off.quit"}));
}

// Overrides one hook only; the world stops calling the other two.
class LateOnly : public eng::Cloneable<LateOnly> {
  public:
    explicit LateOnly(Log* log) : log_(log) {}
    void lateUpdate() override { log_->push_back("late.lateUpdate"); }

  private:
    Log* log_;
};
class Idle : public eng::Cloneable<Idle> {};

TEST_F(Lifecycle, ComponentsLeftOutOfHooksTheyLackKeepEveryOtherCallInOrder) {
    withRecorder("a");
    world.create("idle")->addComponent<Idle>();
    world.create("late")->addComponent<LateOnly>(&log);
    eng::GameObject* b = withRecorder("b");
    auto expectFrame = [&](const Log& updates, const Log& lates) {
        log.clear();
        frames(1);
        EXPECT_EQ(only(log, ".update"), updates);
        EXPECT_EQ(only(log, "lateUpdate"), lates);
    };
    frames(2);  // the first frames find out which hooks each one has
    expectFrame({"a.update", "b.update"}, {"a.lateUpdate", "late.lateUpdate", "b.lateUpdate"});
    // Made, disabled and destroyed after the lists were trimmed: still served in creation order.
    withRecorder("c");
    b->getComponent<Recorder>()->setEnabled(false);
    frames(1);
    expectFrame({"a.update", "c.update"}, {"a.lateUpdate", "late.lateUpdate", "c.lateUpdate"});
    b->getComponent<Recorder>()->setEnabled(true);
    expectFrame({"a.update", "b.update", "c.update"},
                {"a.lateUpdate", "late.lateUpdate", "b.lateUpdate", "c.lateUpdate"});
    world.destroy(b);
    frames(1);
    expectFrame({"a.update", "c.update"}, {"a.lateUpdate", "late.lateUpdate", "c.lateUpdate"});
}

}  // namespace

namespace {

// Runs `act` in its update on the frame it is armed for.
class OnUpdate : public eng::Cloneable<OnUpdate> {
  public:
    std::function<void()> act;
    void update() override {
        if (act) std::exchange(act, nullptr)();
    }
};

std::vector<std::string> renamed(Log log, const std::string& from, const std::string& to) {
    for (auto& e : log)
        if (e.rfind(from, 0) == 0) e = to + e.substr(from.size());
    return log;
}

// A pooled object switched on in the middle of a frame must take its hooks as a copy made at
// that moment does: no frame calls until its start, which comes on the next frame (a pooled
// effect that ran a frame early would draw its random numbers out of turn).
TEST_F(Lifecycle, AnObjectStartedAgainIsSwitchedOnAsANewCopyWouldBe) {
    auto* trigger = world.create("trigger")->addComponent<OnUpdate>();
    eng::GameObject* kept = withRecorder("kept");
    eng::GameObject* tpl = withRecorder("fresh");
    tpl->makeTemplate();
    frames(3);  // the kept object has run (started, updated) before it went back
    kept->setActive(false);
    world.startAgain(*kept);
    log.clear();
    trigger->act = [&] {
        kept->setActive(true);
        world.instantiate(*tpl);
    };
    frames(3);
    // Its creation (awake) was when it was made; every hook from being switched on is alike.
    Log fresh = only(log, "fresh.");
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.front(), "fresh.awake");
    fresh.erase(fresh.begin());
    EXPECT_EQ(renamed(only(log, "kept."), "kept.", "fresh."), fresh);
}

}  // namespace

namespace {

// More starts in one frame than the small sort takes: still in execution order, ties in the
// order the components were made.
TEST_F(Lifecycle, ABigBatchOfStartsFollowsExecutionOrderWithTiesInTheOrderMade) {
    const int orders[] = {3, -2, 0, 3, 7, -2};
    Log made;
    for (int i = 0; i < 150; ++i) {
        const int order = orders[i % 6];
        withRecorder("c" + std::to_string(i), nullptr, order);
        made.push_back(std::to_string(order) + " c" + std::to_string(i) + ".start");
    }
    std::stable_sort(made.begin(), made.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    });
    log.clear();
    frames(1);
    Log expected;
    for (const std::string& m : made) expected.push_back(m.substr(m.find(' ') + 1));
    EXPECT_EQ(only(log, ".start"), expected);
}

}  // namespace

namespace {

// Destroys, in its update, the objects and the one component it is given.
class Reaper : public eng::Cloneable<Reaper> {
  public:
    std::vector<eng::GameObject*> objects;
    eng::Component* component = nullptr;
    void update() override {
        for (eng::GameObject* o : objects) gameObject().world().destroy(o);
        if (component) gameObject().world().destroy(component);
        objects.clear();
        component = nullptr;
    }
};

// The end of a frame takes out of the world's lists exactly what went, wherever it stood among
// the rest (first, last, runs made together, every other one), and what was made after the
// lists were trimmed; the rest keep their hooks, in the order they were made.
TEST_F(Lifecycle, ObjectsDestroyedAnywhereInTheListsLeaveEveryOtherHookInOrder) {
    struct Case {
        const char* name;
        std::vector<int> objects;  // of twelve, made in order
        int component;             // a survivor whose recorder alone goes; -1: none
    };
    const Case cases[] = {
        {"the first", {0}, -1},
        {"the last", {11}, 5},
        {"a run made together", {3, 4, 5, 6}, 2},
        {"every other one", {0, 2, 4, 6, 8, 10}, 7},
        {"the ends", {0, 1, 10, 11}, -1},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log hooks;
        eng::World w;
        std::vector<eng::GameObject*> made;
        for (int i = 0; i < 12; ++i) {
            eng::GameObject* o = w.create("o" + std::to_string(i));
            o->addComponent<Recorder>(&hooks, o->name);
            if (i % 3 == 0) o->addComponent<Idle>();  // in fewer lists than the recorders
            made.push_back(o);
        }
        auto* reaper = w.create("reaper")->addComponent<Reaper>();
        w.tick(kFrame);
        w.tick(kFrame);  // the lists are trimmed to the hooks each one has
        // One more, made after the trimming and so listed after the reaper.
        eng::GameObject* late = w.create("late");
        late->addComponent<Recorder>(&hooks, "late");
        w.tick(kFrame);
        for (int i : c.objects) reaper->objects.push_back(made[static_cast<size_t>(i)]);
        if (c.component >= 0)
            reaper->component = made[static_cast<size_t>(c.component)]->getComponent<Recorder>();
        w.tick(kFrame);

        Log expected;
        size_t left = 2;  // the reaper and the late one
        for (int i = 0; i < 12; ++i) {
            const std::string name = "o" + std::to_string(i);
            const bool gone = std::count(c.objects.begin(), c.objects.end(), i) > 0;
            EXPECT_EQ(w.find(name) == nullptr, gone) << name;
            if (gone) continue;
            ++left;
            if (i != c.component) expected.push_back(name + ".update");
        }
        expected.push_back("late.update");
        hooks.clear();
        w.tick(kFrame);
        EXPECT_EQ(only(hooks, ".update"), expected);
        EXPECT_EQ(w.objectCount(), left);
        if (c.component >= 0) {
            EXPECT_EQ(made[static_cast<size_t>(c.component)]->getComponent<Recorder>(), nullptr);
        }
        // The pause goes through the list of every component: the same recorders hear it.
        hooks.clear();
        w.setApplicationPaused(true);
        Log paused;
        for (const std::string& e : expected) paused.push_back(e.substr(0, e.find('.')) + ".pause");
        EXPECT_EQ(hooks, paused);
    }
}

}  // namespace
