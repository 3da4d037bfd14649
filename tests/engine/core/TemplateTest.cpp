// Objects made from templates: deep copies whose references inside the tree are re-pointed.
#include <array>
#include <map>
#include <optional>

#include "engine/core/Remapper.h"
#include "tests/engine/core/WorldFixture.h"

namespace {
using test::Log;
using Templates = test::WorldTest;

// Builds small object trees, copies them with World::instantiate and checks that a copy shares
// nothing with its source but what lies outside the tree. A reference into the tree must lead to
// the matching thing in the copy, while one to an outside object stays as it is. Two ways are
// covered: Wiring hands its fields to a Remapper in remapRefs, while Unlisted and Fussy list
// nothing and depend on Refs being noted as they are copied, which the last test does by hand with
// RefCopy.
class Part : public eng::Cloneable<Part> {
  public:
    float speed = 1;
    std::vector<int> table{1, 2};
};

// Holds references of every kind a component may keep.
class Wiring : public eng::Cloneable<Wiring> {
  public:
    eng::Ref<eng::GameObject> wheel;  // inside the tree
    eng::Ref<Part> wheelPart;         // a component inside the tree
    eng::Ref<eng::GameObject> road;   // outside the tree
    // Copying a raw pointer runs no code that could note it, so it follows the copy only because
    // remapRefs passes it on.
    eng::GameObject* self = nullptr;  // raw, inside
    std::vector<eng::Ref<eng::GameObject>> lights;
    // Filled from wheel in awake, so it keeps what wheel pointed at then and shows whether
    // re-pointing came first.
    eng::Ref<eng::GameObject> seenInAwake;
    void awake() override { seenInAwake = wheel; }
    void remapRefs(eng::Remapper& map) override {
        map(wheel);
        map(wheelPart);
        // Passing an outside object does no harm: it has no counterpart in the copy, so the
        // reference keeps its target.
        map(road);
        map(self);
        map(lights);
    }
};

// Pointers into the template, kept so that a test can tell the template's parts from the copy's.
struct Car {
    eng::GameObject* root;
    eng::GameObject* wheel;
    eng::GameObject* light;
    Wiring* wiring;
};

Car makeCarTemplate(eng::World& world, eng::GameObject* road) {
    Car t;
    t.root = world.create("Car");
    // Made a template before Wiring is added, so that its awake does not run on the template.
    t.root->makeTemplate();
    t.root->setTag("Car");
    t.root->layer = 3;
    t.wheel = world.create("Wheel", t.root);
    t.wheel->transform().setLocalPosition(eng::Vec2{0.3f, -0.9f});
    t.wheel->transform().setLocalRotation(15);
    t.wheel->transform().setLocalScale(2);
    t.wheel->addComponent<Part>()->speed = 7;
    t.light = world.create("Light", t.root);
    // Switched off by its own flag, so the copy can show that a child's flag is carried over.
    t.light->setActive(false);
    t.wiring = t.root->addComponent<Wiring>();
    t.wiring->wheel = t.wheel;
    t.wiring->wheelPart = t.wheel->getComponent<Part>();
    t.wiring->road = road;
    t.wiring->self = t.root;
    // Mixes a target inside the tree with one outside it, so entries of one list must be treated
    // one by one. Where a test passes a null road, the list also carries an empty Ref through the
    // copy.
    t.wiring->lights = {t.light, road};
    return t;
}

TEST_F(Templates, CopyIsDeepWithReferencesInsideRepointedAndOutsideKept) {
    eng::GameObject* road = world.create("Road");
    Car t = makeCarTemplate(world, road);
    eng::GameObject* copy = world.instantiate(*t.root);

    EXPECT_NE(copy, t.root);
    EXPECT_EQ(copy->name, "Car");
    EXPECT_EQ(copy->tag(), "Car");
    EXPECT_EQ(copy->layer, 3);
    // Name, tag and layer are carried over, but the root of a copy loses the template mark and so
    // comes alive.
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    ASSERT_EQ(copy->childCount(), 2u);
    eng::GameObject* wheel = copy->findChild("Wheel");
    eng::GameObject* light = copy->findChild("Light");
    ASSERT_TRUE(wheel && light);
    EXPECT_NE(wheel, t.wheel);
    EXPECT_EQ(wheel->transform().localPosition(), (eng::Vec3{0.3f, -0.9f, 0}));
    EXPECT_FLOAT_EQ(wheel->transform().localRotation(), 15);
    EXPECT_EQ(wheel->transform().localScale(), (eng::Vec2{2, 2}));
    EXPECT_FALSE(light->activeSelf());  // inactive children stay inactive
    EXPECT_FALSE(light->activeInHierarchy());

    auto* part = wheel->getComponent<Part>();
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part, t.wheel->getComponent<Part>());
    EXPECT_FLOAT_EQ(part->speed, 7);
    EXPECT_EQ(part->table, (std::vector<int>{1, 2}));

    auto* w = copy->getComponent<Wiring>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->wheel.get(), wheel);
    EXPECT_EQ(w->wheelPart.get(), part);
    EXPECT_EQ(w->self, copy);
    EXPECT_EQ(w->road.get(), road);
    ASSERT_EQ(w->lights.size(), 2u);
    EXPECT_EQ(w->lights[0].get(), light);
    EXPECT_EQ(w->lights[1].get(), road);
    EXPECT_EQ(w->seenInAwake.get(), wheel);  // wired before its creation hooks

    // The template itself is untouched and never found.
    EXPECT_EQ(t.wiring->wheel.get(), t.wheel);
    EXPECT_EQ(world.findWithTag("Car"), copy);
}

TEST_F(Templates, ChangeToTheTemplateShowsInLaterCopiesOnly) {
    Car t = makeCarTemplate(world, nullptr);
    eng::GameObject* before = world.instantiate(*t.root);
    // Three kinds of change follow, made between the two copies: a field's value, the shape of the
    // tree and the root's active flag. The earlier copy must show none of them.
    t.wheel->getComponent<Part>()->speed = 9;
    world.create("Roof", t.root);
    t.root->setActive(false);
    eng::GameObject* after = world.instantiate(*t.root);

    EXPECT_FLOAT_EQ(before->findChild("Wheel")->getComponent<Part>()->speed, 7);
    EXPECT_EQ(before->findChild("Roof"), nullptr);
    EXPECT_TRUE(before->activeSelf());
    EXPECT_FLOAT_EQ(after->findChild("Wheel")->getComponent<Part>()->speed, 9);
    EXPECT_NE(after->findChild("Roof"), nullptr);
    EXPECT_FALSE(after->activeSelf());  // copies start with the root's own flag
}

TEST_F(Templates, TemplateComponentsNeverRunHooksButCopiesDo) {
    eng::GameObject* proto = world.create("proto");
    proto->makeTemplate();
    proto->addComponent<test::Recorder>(&log, "r");
    world.create("inner", proto)->addComponent<test::Recorder>(&log, "inner");
    frames(2);
    EXPECT_TRUE(log.empty());
    world.instantiate(*proto, eng::Vec3{4, 5, 0}, 90);
    // Awake and onEnable run within instantiate, object by object from the root down, and not all
    // awakes first. Start is left for the next frame.
    EXPECT_EQ(log, (Log{"r.awake", "r.onEnable", "inner.awake", "inner.onEnable"}));
    log.clear();
    frames(1);
    EXPECT_EQ(test::only(log, ".start"), (Log{"r.start", "inner.start"}));
}

TEST_F(Templates, ATemplateInsideATemplateStaysATemplateInTheCopy) {
    // A spawner template that carries the template of what it spawns.
    eng::GameObject* spawner = world.create("spawner");
    // Added while the spawner is still an ordinary object, so its own hooks may already be in the
    // log. That is why the check below looks only at entries of "man.".
    spawner->addComponent<test::Recorder>(&log, "spawner");
    eng::GameObject* man = world.create("man", spawner);
    man->makeTemplate();
    man->addComponent<test::Recorder>(&log, "man");
    spawner->makeTemplate();
    eng::GameObject* copy = world.instantiate(*spawner);
    frames(2);
    EXPECT_TRUE(test::only(log, "man.").empty());
    eng::GameObject* innerMan = copy->findChild("man");
    ASSERT_TRUE(innerMan);
    // Only the root of a copy loses its template mark; a template deeper in the tree keeps it, or
    // each spawner made would come with a live man.
    EXPECT_TRUE(innerMan->isTemplate());
    EXPECT_FALSE(innerMan->activeInHierarchy());
    log.clear();
    // Here the inner template is itself the root of what is copied, so its copy drops the mark and
    // runs its hooks, even under a live parent.
    world.instantiate(*innerMan, copy);  // what the spawner makes from it lives
    EXPECT_EQ(log, (Log{"man.awake", "man.onEnable"}));
}

TEST_F(Templates, PlacedCopyHasItsPositionBeforeAwakeAndCopyIntoItsOwnSourceIsFinite) {
    class WhereAmI : public eng::Cloneable<WhereAmI> {
      public:
        eng::Vec3 atAwake;
        float rotAtAwake = 0;
        void awake() override {
            // Reads the world position, so a copy that was placed only after its hooks had run
            // would record the wrong spot here.
            atAwake = transform().position();
            rotAtAwake = transform().rotation();
        }
    };
    eng::GameObject* parent = world.create("parent");
    // Away from the origin on purpose: if the given position were taken as local to the parent,
    // the copy would wake at (4, 5) and not at (3, 4).
    parent->transform().setPosition(eng::Vec2{1, 1});
    eng::GameObject* src = world.create("src");
    src->addComponent<WhereAmI>();
    world.create("kid", src);
    eng::GameObject* copy = world.instantiate(*src, eng::Vec3{3, 4, 0}, 45, parent);
    auto* w = copy->getComponent<WhereAmI>();
    EXPECT_EQ(w->atAwake, (eng::Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(w->rotAtAwake, 45);
    EXPECT_EQ(copy->parent(), parent);

    // A copy placed under its own source copies the source's tree as it was.
    eng::GameObject* nested = world.instantiate(*src, src);
    // The source now holds "kid" and the new copy, but the copy holds only "kid". Were the copy
    // attached before the source's children were read, it would be copied into itself without end.
    EXPECT_EQ(src->childCount(), 2u);
    EXPECT_EQ(nested->childCount(), 1u);
    EXPECT_EQ(nested->child(0)->name, "kid");
}

// Refs kept in every shape a component's fields take, none of them listed anywhere.
struct Lamp {
    // Sits in a plain struct that knows nothing of remapping, so it can be reached only through
    // the copying of the Ref itself.
    eng::Ref<eng::GameObject> bulb;
    int colour = 0;
};
class Unlisted : public eng::Cloneable<Unlisted> {
  public:
    eng::Ref<eng::GameObject> wheel;
    eng::Ref<Part> wheelPart;
    eng::Ref<eng::Component> asBase;  // a Ref to a base class of what it points at
    eng::Ref<eng::GameObject> road;   // outside the tree
    // The elements of a copied vector live in a heap block of their own, outside the component's
    // memory, so looking through the component's bytes would miss them.
    std::vector<Lamp> lamps;
    std::optional<eng::Ref<eng::GameObject>> spare;
    // Unlike those of the vector and the map, these Refs are stored within the component itself.
    std::array<eng::Ref<eng::GameObject>, 2> pair;
    std::map<int, eng::Ref<eng::GameObject>> byNumber;
};

// A copy constructor that makes and drops Refs to the source while it copies.
class Fussy : public eng::Cloneable<Fussy> {
  public:
    Fussy() = default;
    // The base is copied by name, because a hand-written copy constructor would otherwise
    // default-construct it and lose its state.
    Fussy(const Fussy& o) : eng::Cloneable<Fussy>(o), kept(o.kept) {
        // These Refs are born, moved and destroyed while the copy is still being made. A note left
        // for one of them would point at dead memory when the noted Refs are re-pointed, so the
        // notes must follow moves and drop the dead.
        std::vector<eng::Ref<eng::GameObject>> scratch(8, o.kept);
        scratch.resize(64, o.kept);  // moves the first eight, then drops them all
        eng::Ref<eng::GameObject> temporary = o.kept;
    }
    eng::Ref<eng::GameObject> kept;
};

TEST_F(Templates, EveryRefAComponentHoldsIsRepointedWithoutBeingListed) {
    eng::GameObject* road = world.create("Road");
    eng::GameObject* root = world.create("Car");
    root->makeTemplate();
    eng::GameObject* wheel = world.create("Wheel", root);
    Part* part = wheel->addComponent<Part>();
    eng::GameObject* light = world.create("Light", root);
    auto* u = root->addComponent<Unlisted>();
    u->wheel = wheel;
    u->wheelPart = part;
    // The Ref is typed to the base but points at a Part, so re-pointing has to find the new Part
    // and yield its Component pointer.
    u->asBase = eng::Ref<eng::Component>(part);
    u->road = road;
    // The light is also the target of spare, byNumber and Fussy's kept, so several Refs to one
    // object must all be found.
    u->lamps = {{light, 1}, {road, 2}, {wheel, 3}};
    u->spare = light;
    u->pair = {wheel, road};
    u->byNumber = {{1, light}, {2, road}};
    root->addComponent<Fussy>()->kept = light;

    eng::GameObject* copy = world.instantiate(*root);
    eng::GameObject* cWheel = copy->findChild("Wheel");
    eng::GameObject* cLight = copy->findChild("Light");
    auto* c = copy->getComponent<Unlisted>();
    ASSERT_TRUE(cWheel && cLight && c);
    Part* cPart = cWheel->getComponent<Part>();
    EXPECT_EQ(c->wheel.get(), cWheel);
    EXPECT_EQ(c->wheelPart.get(), cPart);
    EXPECT_EQ(c->asBase.get(), static_cast<eng::Component*>(cPart));
    EXPECT_EQ(c->road.get(), road);
    ASSERT_EQ(c->lamps.size(), 3u);
    EXPECT_EQ(c->lamps[0].bulb.get(), cLight);
    EXPECT_EQ(c->lamps[1].bulb.get(), road);
    EXPECT_EQ(c->lamps[2].bulb.get(), cWheel);
    // Plain data beside a Ref comes through the copy unchanged.
    EXPECT_EQ(c->lamps[2].colour, 3);
    ASSERT_TRUE(c->spare.has_value());
    EXPECT_EQ(c->spare->get(), cLight);
    EXPECT_EQ(c->pair[0].get(), cWheel);
    EXPECT_EQ(c->pair[1].get(), road);
    EXPECT_EQ(c->byNumber.at(1).get(), cLight);
    EXPECT_EQ(c->byNumber.at(2).get(), road);
    EXPECT_EQ(copy->getComponent<Fussy>()->kept.get(), cLight);

    // The template keeps its own references, and the copy's Refs are counted on the copy's
    // things, not the template's.
    EXPECT_EQ(u->lamps[0].bulb.get(), light);
    // Itself, lamps[0], spare, byNumber[1] and Fussy::kept; the same for the copy's light.
    EXPECT_EQ(light->lifeToken()->refs, 5u);
    // Had the four Refs been re-pointed without moving their counts, the template's light would
    // stand at 9 and this one at 1.
    EXPECT_EQ(cLight->lifeToken()->refs, 5u);
    // Nothing is noted once the copy is done.
    EXPECT_EQ(eng::RefCopy::open(), nullptr);
}

TEST_F(Templates, RefsCopiedOutsideATemplateCopyAreLeftAlone) {
    eng::GameObject* a = world.create("A");
    eng::GameObject* b = world.create("B");
    eng::Ref<eng::GameObject> ra = a;
    {
        // While this object lives, Refs that get copied are noted. The Ref ra was made before it
        // and is not among them.
        eng::RefCopy refs;
        eng::Ref<eng::GameObject> copied = ra;
        eng::Ref<eng::GameObject> dropped = ra;
        eng::Remapper map;
        // Stands in for what a template copy does: A is the source and B its counterpart.
        map.add(a, b);
        { eng::Ref<eng::GameObject> gone = ra; }  // noted, then forgotten when it dies
        EXPECT_EQ(refs.noted(), 2u);
        // Takes the lookup as a function with its context, sends each noted Ref through it and
        // then empties the notes, as the zero below shows.
        refs.repoint(&eng::Remapper::find, &map);
        EXPECT_EQ(copied.get(), b);
        EXPECT_EQ(refs.noted(), 0u);
    }
    // Made after the scope closed, so nothing notes it and it keeps pointing at A.
    eng::Ref<eng::GameObject> later = ra;
    EXPECT_EQ(later.get(), a);
    // Only the copies were re-pointed; the Ref they were copied from still leads to A, just as a
    // template keeps its own wiring.
    EXPECT_EQ(ra.get(), a);
}

}  // namespace
