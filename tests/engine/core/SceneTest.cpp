// Scene loads and reloads by index, objects kept across loads, and finding objects.
#include <functional>

#include "tests/engine/core/WorldFixture.h"

namespace {
using test::Log;
using test::only;
using test::Recorder;
using Scenes = test::WorldTest;

// Drives a World through scene loads and lookups, then compares the recorded hooks and the
// finders' results with what is expected. A scene is a builder callback registered under an index;
// loadScene destroys what is not kept and runs the builder. Between frames that happens within the
// call, but a load asked from a hook waits for the frame or the running scene build to finish.
// Loader and MovesOn ask from their own hooks to reach those two delayed cases.
TEST_F(Scenes, LoadDestroysEverythingNotKeptAndReloadByIndexBuildsAfresh) {
    int builds = 0;
    world.registerScene(0, [&](eng::World&) {
        ++builds;
        withRecorder("level");
        // The parent is looked up by name, so an object must be findable as soon as it is made,
        // while the builder is still running.
        withRecorder("levelChild", world.find("level"));
    });
    world.registerScene(1, [&](eng::World&) { withRecorder("menu"); });
    std::vector<int> loaded;
    world.sceneLoaded.push_back([&](int i) { loaded.push_back(i); });

    world.loadScene(0);
    eng::GameObject* kept = withRecorder("kept");
    eng::GameObject* keptChild = withRecorder("keptChild", kept);
    world.dontDestroyOnLoad(keptChild);  // keeps the whole tree it belongs to
    // Held as a Ref because it turns false once its object is destroyed; a raw pointer would
    // dangle after the reload.
    eng::Ref<eng::GameObject> firstLevel = world.find("level");
    frames(2);
    // Cleared so that the checks below see only the hooks caused by the reload.
    log.clear();

    world.loadScene(world.sceneIndex());
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(firstLevel);
    // The text "kept" also matches "keptChild", so this one check shows that neither object
    // received a hook.
    EXPECT_EQ(only(log, "kept"), Log{});
    // Matching "level.on" leaves out levelChild's entries and level.awake. The old object is
    // disabled and destroyed before the new one is enabled.
    EXPECT_EQ(only(log, "level.on"), (Log{"level.onDisable", "level.onDestroy", "level.onEnable"}));
    ASSERT_NE(world.find("level"), nullptr);
    EXPECT_NE(world.find("levelChild"), nullptr);
    EXPECT_TRUE(kept->keptAcrossLoads());

    world.loadScene(1);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_EQ(world.find("level"), nullptr);
    EXPECT_NE(world.find("menu"), nullptr);
    EXPECT_EQ(world.find("keptChild"), keptChild);
    // The callback reports the reload of scene 0 as well as the first load, hence the two zeros.
    EXPECT_EQ(loaded, (std::vector<int>{0, 0, 1}));
    EXPECT_THROW(world.loadScene(7), std::out_of_range);
}

// Asks for a scene load from its update, then checks that the rest of the frame still runs.
class Loader : public eng::Cloneable<Loader> {
  public:
    explicit Loader(Log* log) : log_(log) {}
    void update() override {
        // Asks once per instance. The Loader built by the load starts with its own flag unset, so
        // it asks again in the next frame.
        if (asked_) return;
        asked_ = true;
        // During a frame this only puts the load on hold, so this object is still alive for the
        // log line that follows.
        gameObject().world().loadScene(0);
        log_->push_back("asked");
    }
    void lateUpdate() override { log_->push_back("loader.lateUpdate"); }

  private:
    Log* log_;
    bool asked_ = false;
};

TEST_F(Scenes, LoadAskedDuringAFrameHappensAtItsEnd) {
    world.registerScene(0, [&](eng::World& w) {
        w.create("loader")->addComponent<Loader>(&log);
        withRecorder("fresh");
    });
    // Asked between frames, so the scene already stands when the next line runs a frame. That
    // frame's update asks for a reload, which leaves a new, not yet started scene for the frame
    // under test.
    world.loadScene(0);
    frames(1);
    log.clear();
    // The new scene's loader asks again on its first update; that is this frame.
    frames(1);
    // Drops the fixedUpdate entries, so the comparison does not depend on how many fixed steps the
    // frame ran.
    std::erase_if(log, [](const std::string& e) { return e.ends_with("xedUpdate"); });
    // The frame goes on through lateUpdate after "asked", and only then is the old scene torn down
    // and the new one built. The new object is woken and enabled, but its start waits for the next
    // frame.
    EXPECT_EQ(log,
              (Log{"fresh.start", "asked", "fresh.update", "loader.lateUpdate", "fresh.lateUpdate",
                   "fresh.onDisable", "fresh.onDestroy", "fresh.awake", "fresh.onEnable"}));
}

// Loads another scene from its creation hook, as a start scene does.
class MovesOn : public eng::Cloneable<MovesOn> {
  public:
    explicit MovesOn(Log* log) : log_(log) {}
    void awake() override {
        // Scene 0's builder is still running here. The load has to wait for it, or this object
        // would be destroyed inside its own hook and the builder would go on filling a scene
        // already replaced.
        gameObject().world().loadScene(1);
        log_->push_back("movesOn.awake returned");
    }

  private:
    Log* log_;
};

TEST_F(Scenes, ALoadAskedWhileASceneIsMadeBetweenFramesFollowsOnceTheHookReturns) {
    world.registerScene(0, [&](eng::World& w) {
        w.create("start")->addComponent<MovesOn>(&log);
        withRecorder("splash");
    });
    world.registerScene(1, [&](eng::World&) { withRecorder("game"); });
    std::vector<int> loaded;
    world.sceneLoaded.push_back([&](int i) { loaded.push_back(i); });

    world.loadScene(0);
    // The start scene was finished first (its other objects made and woken), then replaced.
    EXPECT_EQ(world.sceneIndex(), 1);
    // One loadScene call yields two reports: scene 0 counts as loaded even though it is replaced
    // before the call returns.
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(world.find("start"), nullptr);
    EXPECT_EQ(world.find("splash"), nullptr);
    ASSERT_NE(world.find("game"), nullptr);
    EXPECT_EQ(only(log, "movesOn"), Log{"movesOn.awake returned"});
    // The splash object is created after the hook asked for scene 1, so its awake shows that the
    // builder ran to its end.
    EXPECT_EQ(only(log, "splash.awake"), Log{"splash.awake"});
    frames(1);
    EXPECT_EQ(only(log, "game.start"), Log{"game.start"});
}

// An empty component that serves only as something to search for. It is not final, so a search for
// it has to allow for derived types.
class Marker : public eng::Cloneable<Marker> {};
// Nothing derives from it: found by its type alone.
class FinalMarker final : public eng::Cloneable<FinalMarker> {};

TEST_F(Scenes, FindingSkipsInactiveDestroyedAndTemplateObjects) {
    struct Case {
        const char* name;
        bool active, inTemplate, destroyed;
        // The first flag is for a search by name, which passes over inactive objects. The second
        // is for searches called with true, which admit inactive objects but still leave out
        // templates and dying ones.
        bool findable, findableIncludingInactive;
    };
    const Case cases[] = {
        {"plain", true, false, false, true, true},
        {"off", false, false, false, false, true},
        {"template", true, true, false, false, false},
        {"dying", true, false, true, false, false},
    };
    eng::GameObject* proto = world.create("proto");
    // The "template" case is made as a child of this object and counts as part of the template
    // through its parent, without a makeTemplate call of its own.
    proto->makeTemplate();
    // Destroyed objects stay until the end of the frame; look during one.
    class Probe : public eng::Cloneable<Probe> {
      public:
        std::function<void()> fn;
        void update() override {
            if (fn) fn();
            // Emptied only after the call has returned, since destroying the function while it
            // runs would take its captures with it. It also limits the work to a single frame.
            fn = nullptr;
        }
    };
    auto* probe = world.create("probe")->addComponent<Probe>();
    frames(1);
    probe->fn = [&] {
        for (const Case& c : cases) {
            eng::GameObject* o = world.create(c.name, c.inTemplate ? proto : nullptr);
            o->setTag("Tagged");
            o->addComponent<Marker>();
            o->addComponent<FinalMarker>();
            o->setActive(c.active);
            if (c.destroyed) world.destroy(o);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            eng::GameObject* byName = world.find(c.name);
            EXPECT_EQ(byName != nullptr, c.findable);
            std::vector<Marker*> all;
            world.findObjectsOfType(all, true);
            bool inAll = false;
            for (auto* m : all) inAll |= m->gameObject().name == c.name;
            EXPECT_EQ(inAll, c.findableIncludingInactive);
            std::vector<FinalMarker*> allFinal;
            world.findObjectsOfType(allFinal, true);
            bool inAllFinal = false;
            for (auto* m : allFinal) inAllFinal |= m->gameObject().name == c.name;
            EXPECT_EQ(inAllFinal, c.findableIncludingInactive);
            std::vector<eng::GameObject*> taggedAll;
            world.findGameObjectsWithTag("Tagged", taggedAll, true);
            bool inTagged = false;
            for (auto* o : taggedAll) inTagged |= o->name == c.name;
            EXPECT_EQ(inTagged, c.findableIncludingInactive);
        }
        std::vector<eng::GameObject*> tagged;
        world.findGameObjectsWithTag("Tagged", tagged);
        // All four objects carry the tag, but without the extra argument the search skips "off" as
        // well, which leaves only "plain".
        ASSERT_EQ(tagged.size(), 1u);
        EXPECT_EQ(tagged[0]->name, "plain");
        EXPECT_EQ(world.findWithTag("Tagged"), tagged[0]);
        EXPECT_EQ(world.findObjectOfType<Marker>(), tagged[0]->getComponent<Marker>());
        // Each type finds its own component, never the other one on the same object.
        EXPECT_EQ(static_cast<eng::Component*>(tagged[0]->getComponent<FinalMarker>()),
                  tagged[0]->components()[1].get());
        // Components keep the order in which they were added: Marker at 0, FinalMarker at 1. Both
        // sides are compared as base pointers.
        EXPECT_EQ(static_cast<eng::Component*>(tagged[0]->getComponent<Marker>()),
                  tagged[0]->components()[0].get());
        // The child made under proto does have a FinalMarker, so getComponent looks at the object
        // itself and not at its children.
        EXPECT_EQ(proto->getComponent<FinalMarker>(), nullptr);
        EXPECT_EQ(world.findWithTag("Nothing"), nullptr);
    };
    frames(1);
    // An empty function proves that the probe ran; otherwise the checks inside it could be skipped
    // without a failure.
    EXPECT_EQ(probe->fn, nullptr);
}

TEST_F(Scenes, StructureVersionMovesOnWhateverCouldChangeWhatAFinderFinds) {
    eng::GameObject* parent = world.create("parent");
    eng::GameObject* child = world.create("child");
    eng::GameObject* doomed = world.create("doomed");
    eng::GameObject* proto = world.create("proto");
    frames(1);
    struct Case {
        const char* what;
        std::function<void()> act;
        // Whether the version must change; by how much does not matter. Switching an object off
        // and on leaves it alone, so whoever caches results by version has to test for activity
        // separately.
        bool moves;
    };
    const Case cases[] = {
        {"an object made", [&] { world.create("new"); }, true},
        {"a component added", [&] { child->addComponent<Marker>(); }, true},
        {"a component asked to go", [&] { world.destroy(child->getComponent<Marker>()); }, true},
        {"an object asked to go", [&] { world.destroy(doomed); }, true},
        {"made a template", [&] { proto->makeTemplate(); }, true},
        {"a new parent", [&] { child->setParent(parent); }, true},
        {"a new tag", [&] { child->setTag("Retagged"); }, true},
        {"the same tag again", [&] { child->setTag("Retagged"); }, false},
        {"switched off and on", [&] { child->setActive(false), child->setActive(true); }, false},
        {"moved", [&] { child->transform().setLocalPosition(eng::Vec2(1, 2)); }, false},
        {"a frame without changes", [&] { frames(1); }, false},
    };
    // The cases run in order on the same objects and build on each other: the Marker destroyed in
    // the third was added in the second, and "the same tag again" needs the tag set just before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = world.structureVersion();
        c.act();
        EXPECT_EQ(world.structureVersion() != before, c.moves);
    }
}

TEST_F(Scenes, FindReturnsTheFirstMadeAndHierarchyLookupsUseNames) {
    eng::GameObject* first = world.create("twin");
    world.create("twin");
    eng::GameObject* car = world.create("Car");
    eng::GameObject* body = world.create("Body", car);
    eng::GameObject* light = world.create("Light", body);
    EXPECT_EQ(world.find("twin"), first);
    EXPECT_EQ(car->findChild("Body"), body);
    EXPECT_EQ(car->findChild("Light"), nullptr);  // direct children only
    // Each part of the path names a direct child of the object found so far: Car to Body, then
    // Body to Light.
    EXPECT_EQ(car->findPath("Body/Light"), light);
    EXPECT_EQ(car->findPath("Body/Nope"), nullptr);
    EXPECT_EQ(world.find("twin "), nullptr);  // exact, case-sensitive
    EXPECT_EQ(world.find("car"), nullptr);
}

}  // namespace
