#include "engine/core/World.h"

#include <cassert>
#include <stdexcept>

#include "engine/core/Remapper.h"

namespace eng {
namespace {
// Runs fn on every system. A hook may create a system (world.system<T>() on first use), which
// inserts into the list being walked: index the list and step past the system just run.
template <class Fn>
void eachSystem(std::vector<std::unique_ptr<WorldSystem>>& systems, Fn fn) {
    for (size_t i = 0; i < systems.size(); ++i) {
        WorldSystem* s = systems[i].get();
        fn(*s);
        while (systems[i].get() != s) ++i;  // systems made by the hook went in before it
    }
}
// Takes out of `list`, sorted by `key`, the elements whose keys are in `gone` (sorted too). Each
// is found by galloping on from the one before, so that a tree made at once (neighbours in the
// list) costs a read or two each, and what lies between them is moved down unread: a flush costs
// what it deletes, not what the world holds.
template <class T, class KeyOf>
void eraseSorted(std::vector<T>& list, const std::vector<uint64_t>& gone, KeyOf key) {
    const size_t n = list.size();
    size_t from = 0, read = 0, write = n;  // write == n: nothing taken out yet
    for (uint64_t k : gone) {
        size_t lo = from, hi = from, step = 1;
        while (hi < n && key(list[hi]) < k) {
            lo = hi + 1;
            hi = from + step;
            step *= 2;
        }
        hi = std::min(hi, n);
        size_t at = lo;
        while (at < hi && key(list[at]) < k) {  // binary search of [lo, hi)
            size_t count = hi - at, half = count / 2;
            if (key(list[at + half]) < k) {
                at += half + 1;
            } else {
                hi = at + half;
            }
        }
        from = at;
        if (at == n || key(list[at]) != k) continue;  // not in this list
        if (write == n) {
            write = at;
        } else {
            write =
                static_cast<size_t>(std::move(list.begin() + static_cast<std::ptrdiff_t>(read),
                                              list.begin() + static_cast<std::ptrdiff_t>(at),
                                              list.begin() + static_cast<std::ptrdiff_t>(write)) -
                                    list.begin());
        }
        read = at + 1;
        from = at + 1;
    }
    if (write == n) return;
    write =
        static_cast<size_t>(std::move(list.begin() + static_cast<std::ptrdiff_t>(read), list.end(),
                                      list.begin() + static_cast<std::ptrdiff_t>(write)) -
                            list.begin());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(write), list.end());
}
// Live worlds, newest last; worlds may end in any order.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World::World() {
    liveWorlds().push_back(this);
    layers_.push_back("Default");
    objects_.reserve(1024);
    components_.reserve(2048);
    fixedUpdaters_.reserve(2048);
    updaters_.reserve(2048);
    lateUpdaters_.reserve(2048);
    startQueue_.reserve(256);
    startBatch_.reserve(256);
    destroyQueue_.reserve(64);
    componentDestroyQueue_.reserve(64);
    // A destroyed tree is walked into this list: room for a car with all it carries.
    flushTree_.reserve(256);
    flushRoots_.reserve(64);
    flushDead_.reserve(256);
    flushOwners_.reserve(64);
    goneObjects_.reserve(256);
    goneComponents_.reserve(1024);
}

World::~World() {
    quitApplication();
    inFrame_ = true;
    for (auto& o : objects_)
        if (!o->parent_) destroy(o.get());
    flushDestroyed();
    objects_.clear();
    systemIndex_.clear();
    systems_.clear();
    std::erase(liveWorlds(), this);
}

World& World::current() {
    assert(!liveWorlds().empty() && "no World exists");
    return *liveWorlds().back();
}

bool World::exists() {
    return !liveWorlds().empty();
}

void World::flushIfIdle() {
    if (deletesAtOnce() && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()))
        flushDestroyed();
    // A load asked from a hook between frames waits until no hook is running.
    if (deletesAtOnce() && !loadingScene_ && pendingScene_ >= 0) applySceneLoad();
}

// ---- objects ---------------------------------------------------------------------------------

GameObject* World::create(std::string name, GameObject* parent) {
    ++structureVersion_;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    o->serial_ = nextSerial_++;
    if (constructing_ > 0) {
        o->awaitingActivation_ = true;
        pendingActivation_.push_back(o);
    }
    if (parent) {
        o->parent_ = parent;
        // As for components (GameObject::attach): three fit the smallest block.
        if (parent->children_.capacity() == 0) parent->children_.reserve(3);
        parent->children_.push_back(o);
    }
    o->refreshActive(parent ? parent->activeInHierarchy_ : true);
    if (parent && parent->destroyRequested_) {
        // Made under an object on its way out: it goes with it.
        o->destroyRequested_ = true;
        destroyQueue_.push_back(o);
    }
    return o;
}

void World::registerComponent(Component* c) {
    DeferScope defer(*this);
    ++structureVersion_;
    c->listed_ = nextListed_++;
    components_.push_back(c);
    fixedUpdaters_.push_back(c);
    updaters_.push_back(c);
    lateUpdaters_.push_back(c);
    GameObject& o = *c->owner_;
    if (constructing_ > 0) {
        if (!o.awaitingActivation_) {
            o.awaitingActivation_ = true;
            pendingActivation_.push_back(&o);
        }
        return;
    }
    if (o.awaitingActivation_) return;
    if (o.activeInHierarchy_) activateComponent(*c);
}

void World::endConstruction() {
    if (constructing_ > 1) {
        --constructing_;
        return;
    }
    {
        DeferScope defer(*this);
        --constructing_;
        activatePending();
    }
}

void World::activatePending() {
    // Hooks may make more objects; those join the list and are handled in this same pass.
    for (size_t i = 0; i < pendingActivation_.size(); ++i) {
        GameObject* o = pendingActivation_[i];
        o->awaitingActivation_ = false;
        if (o->destroyRequested_ || !o->activeInHierarchy_) continue;
        for (size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k)
            activateComponent(*o->components_[k]);
    }
    pendingActivation_.clear();
}

void World::onBecameActive(GameObject& o) {
    if (o.awaitingActivation_) return;
    for (size_t k = 0; k < o.components_.size() && o.activeInHierarchy_; ++k)
        activateComponent(*o.components_[k]);
}

void World::onBecameInactive(GameObject& o) {
    if (o.awaitingActivation_) return;
    bool any = false;
    for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (c.enableCalled_) {
            any = true;
            c.enableCalled_ = false;
            c.onDisable();
        }
    }
    if (any) eachSystem(systems_, [&](WorldSystem& s) { s.objectDeactivated(o); });
}

void World::activateComponent(Component& c) {
    if (c.destroyRequested_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy_ && !c.destroyRequested_) {
        c.enableCalled_ = true;
        c.onEnable();
        queueStart(c);
    }
}

void World::startAgain(GameObject& root) {
    // Only while switched off: one that runs would be started twice over.
    if (root.activeInHierarchy_) return;
    for (auto& c : root.components_) c->started_ = false;
    for (GameObject* child : root.children_) startAgain(*child);
}

void World::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// Starts run in execution order, ties in the order they were queued. In play a frame's batch is
// a few components (a pooled car's first release, a panel opened for the first time): an
// insertion sort orders them in place, where std::stable_sort would allocate its scratch buffer.
// A bigger batch (a scene load's thousands, the crossings switched on a second in) is merged
// through room kept from batch to batch, which grows only past the biggest batch so far.
static void sortByExecutionOrder(std::vector<Component*>& batch) {
    auto before = [](const Component* a, const Component* b) {
        return a->executionOrder < b->executionOrder;
    };
    constexpr size_t kInsertionSortUpTo = 64;
    if (batch.size() > kInsertionSortUpTo) {
        static std::vector<Component*> scratch;  // the main thread's
        scratch.resize(batch.size());
        std::vector<Component*>* from = &batch;
        std::vector<Component*>* to = &scratch;
        const size_t n = batch.size();
        for (size_t width = 1; width < n; width *= 2) {
            for (size_t lo = 0; lo < n; lo += 2 * width) {
                const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                // std::merge takes from the first run on ties: queue order is kept.
                std::merge(from->begin() + static_cast<std::ptrdiff_t>(lo),
                           from->begin() + static_cast<std::ptrdiff_t>(mid),
                           from->begin() + static_cast<std::ptrdiff_t>(mid),
                           from->begin() + static_cast<std::ptrdiff_t>(hi),
                           to->begin() + static_cast<std::ptrdiff_t>(lo), before);
            }
            std::swap(from, to);
        }
        if (from != &batch) std::copy(from->begin(), from->end(), batch.begin());
        return;
    }
    for (size_t i = 1; i < batch.size(); ++i) {
        Component* c = batch[i];
        size_t j = i;
        for (; j > 0 && before(c, batch[j - 1]); --j) batch[j] = batch[j - 1];
        batch[j] = c;
    }
}

void World::runStarts() {
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        startBatch_.swap(startQueue_);
        startQueue_.clear();
        sortByExecutionOrder(startBatch_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued when enabled
            c->started_ = true;
            c->start();
        }
        startBatch_.clear();
    }
}

static void markTree(GameObject* o, std::vector<GameObject*>& tree) {
    tree.push_back(o);
    for (auto* ch : o->children()) markTree(ch, tree);
}

void World::markDestroyed(GameObject* o) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
    for (auto* ch : o->children_) markDestroyed(ch);
}

void World::destroy(GameObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    ++structureVersion_;
    markDestroyed(obj);
    destroyQueue_.push_back(obj);
    flushIfIdle();
}

void World::destroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    ++structureVersion_;
    // Hooks are owed while the component is still marked live.
    componentDestroyQueue_.push_back(c);
    flushIfIdle();
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    obj->keep_ = true;
}

void World::flushDestroyed() {
    // Hooks below may destroy more; those are queued and handled by this same loop, never by a
    // nested flush that would delete objects this one is still walking.
    ++deferring_;
    std::vector<GameObject*>& tree = flushTree_;
    bool any = false;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        any = true;
        std::vector<Component*>& comps = flushComponents_;
        comps.swap(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (c->destroyRequested_) continue;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            c->destroyRequested_ = true;
            goneComponents_.push_back(c->listed_);
            flushOwners_.push_back(c->owner_);
            eachSystem(systems_, [&](WorldSystem& s) { s.componentDestroyed(*c); });
        }
        comps.clear();
        std::vector<GameObject*>& roots = flushRoots_;
        roots.swap(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* root : roots) {
            if (root->dead_) continue;
            tree.clear();
            markTree(root, tree);
            // Whatever joined the tree since destroy() was asked for goes with it.
            for (GameObject* o : tree) markDestroyed(o);
            for (GameObject* o : tree) {
                for (size_t k = 0; k < o->components_.size(); ++k) {
                    Component& c = *o->components_[k];
                    if (c.enableCalled_) {
                        c.enableCalled_ = false;
                        c.onDisable();
                    }
                }
                for (size_t k = 0; k < o->components_.size(); ++k) {
                    Component& c = *o->components_[k];
                    if (c.awoken_) c.onDestroy();
                    eachSystem(systems_, [&](WorldSystem& s) { s.componentDestroyed(c); });
                }
                eachSystem(systems_, [&](WorldSystem& s) { s.objectDestroyed(*o); });
                o->dead_ = true;
                flushDead_.push_back(o);
            }
            if (root->parent_) {
                auto& sib = root->parent_->children_;
                sib.erase(std::find(sib.begin(), sib.end(), root));
                root->parent_ = nullptr;
            }
        }
    }
    --deferring_;
    if (!any) return;
    ++structureVersion_;
    // Drop every pointer to what is about to be deleted, then delete. The dead objects' parts
    // are listed now that no hook is left to add one.
    for (GameObject* o : flushDead_) {
        goneObjects_.push_back(o->serial_);
        for (auto& c : o->components_) goneComponents_.push_back(c->listed_);
    }
    std::sort(goneObjects_.begin(), goneObjects_.end());
    std::sort(goneComponents_.begin(), goneComponents_.end());
    auto listed = [](const Component* c) { return c->listed_; };
    eraseSorted(components_, goneComponents_, listed);
    eraseSorted(fixedUpdaters_, goneComponents_, listed);
    eraseSorted(updaters_, goneComponents_, listed);
    eraseSorted(lateUpdaters_, goneComponents_, listed);
    std::erase_if(startQueue_, [](const Component* c) { return c->destroyRequested_; });
    for (GameObject* o : flushOwners_) {
        if (o->dead_) continue;
        std::erase_if(o->components_,
                      [](const std::unique_ptr<Component>& c) { return c->destroyRequested_; });
    }
    eraseSorted(objects_, goneObjects_,
                [](const std::unique_ptr<GameObject>& o) { return o->serial_; });
    flushDead_.clear();
    flushOwners_.clear();
    goneObjects_.clear();
    goneComponents_.clear();
}

// ---- templates -------------------------------------------------------------------------------

GameObject* World::cloneTree(const GameObject& src, GameObject* parent, Remapper& map,
                             std::vector<Component*>& made) {
    // The source's children are listed before anything is made: a copy placed inside its own
    // source would otherwise appear among the children being copied. They are listed on one
    // stack for the whole copy (this object's from `first` on), not in a list per object.
    const size_t first = cloneKids_.size();
    for (auto* ch : src.children_)
        if (!ch->destroyRequested_) cloneKids_.push_back(ch);
    const size_t last = cloneKids_.size();
    GameObject* o = create(src.name, parent);
    o->children_.reserve(last - first);
    o->components_.reserve(src.components_.size());
    o->tag_ = src.tag_;
    o->layer = src.layer;
    o->activeSelf_ = src.activeSelf_;
    o->transform_.localPos_ = src.transform_.localPos_;
    o->transform_.localRot_ = src.transform_.localRot_;
    o->transform_.localScale_ = src.transform_.localScale_;
    o->transform_.moved();
    map.add(&src, o);
    for (auto& c : src.components_) {
        if (c->destroyRequested_) continue;
        auto copy = c->cloneComponent();
        map.add(c.get(), copy.get());
        made.push_back(copy.get());
        o->attach(std::move(copy));
    }
    // A template inside the tree (a spawner's passenger, say) is copied as a template: only the
    // copy's root comes to life, and what it makes from its inner templates is made later.
    for (size_t i = first; i < last; ++i) {
        const GameObject* ch = cloneKids_[i];
        cloneTree(*ch, o, map, made)->template_ = ch->template_;
    }
    cloneKids_.resize(first);
    return o;
}

GameObject* World::instantiate(const GameObject& source, GameObject* parent) {
    ConstructionScope scope(*this);
    // The copy's lists are the world's, kept from one copy to the next; a copy begun while
    // another is under way starts with empty ones.
    Remapper map = std::move(cloneMap_);
    std::vector<Component*> made = std::move(cloneMade_);
    map.clear();
    made.clear();
    GameObject* root = nullptr;
    {
        RefCopy refs;
        root = cloneTree(source, parent, map, made);
        refs.repoint(&Remapper::find, &map);
    }
    for (Component* c : made) c->remapRefs(map);
    // One pass from the root settles the whole copy's activity.
    root->refreshActive(root->parent_ ? root->parent_->activeInHierarchy_ : true);
    cloneMap_ = std::move(map);
    cloneMade_ = std::move(made);
    return root;
}

GameObject* World::instantiate(const GameObject& source, Vec3 position, float rotation,
                               GameObject* parent) {
    ConstructionScope scope(*this);
    GameObject* o = instantiate(source, parent);
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    return o;
}

GameObject* World::instantiateAt(const GameObject& source, Vec3 position, GameObject* parent) {
    ConstructionScope scope(*this);
    GameObject* o = instantiate(source, parent);
    o->transform().setPosition(position);
    return o;
}

void World::findTemplates(std::vector<GameObject*>& out) const {
    for (auto& o : objects_)
        if (o->template_ && !o->destroyRequested_) out.push_back(o.get());
}

bool World::insideTemplate(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent_)
        if (p->template_) return true;
    return false;
}

// ---- finding ---------------------------------------------------------------------------------

GameObject* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) return o.get();
    return nullptr;
}

void World::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag)
            out.push_back(o.get());
}

void World::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out,
                                   bool includeInactive) const {
    if (!includeInactive) return findGameObjectsWithTag(tag, out);
    for (auto& o : objects_)
        if (o->tag_ == tag && visible(*o, true)) out.push_back(o.get());
}

// ---- scenes ----------------------------------------------------------------------------------

void World::registerScene(int index, SceneBuilder builder) {
    scenes_[index] = std::move(builder);
}

void World::loadScene(int index) {
    if (!scenes_.count(index))
        throw std::out_of_range("no scene registered at index " + std::to_string(index));
    pendingScene_ = index;
    // Inside a hook the load would delete objects under it: it waits for the hook to return.
    if (deletesAtOnce() && !loadingScene_) applySceneLoad();
}

void World::applySceneLoad() {
    loadingScene_ = true;
    int index = pendingScene_;
    pendingScene_ = -1;
    bool wasInFrame = inFrame_;
    inFrame_ = true;  // destroy everything first, then build
    for (auto& o : objects_)
        if (!o->parent_ && !o->keep_) destroy(o.get());
    flushDestroyed();
    inFrame_ = wasInFrame;
    sceneIndex_ = index;
    {
        ConstructionScope scope(*this);
        scenes_.at(index)(*this);
    }
    for (auto& cb : sceneLoaded) cb(index);
    loadingScene_ = false;
    // The new scene asked for another while it was made (a start scene that moves on at once).
    if (pendingScene_ >= 0 && deletesAtOnce()) applySceneLoad();
}

// ---- frame -----------------------------------------------------------------------------------

template <class Hook>
void World::runHook(std::vector<Component*>& list, uint8_t unused, Hook hook) {
    // Destruction waits for the frame's end, so every listed component outlives its call.
    bool prune = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* k = list[i];
        if (!takesHooks(k)) continue;
        hook(k);
        prune = prune || (k->unusedHooks_ & unused) != 0;
    }
    if (prune)
        std::erase_if(list,
                      [unused](const Component* k) { return (k->unusedHooks_ & unused) != 0; });
}

void World::tick(float dt) {
    inFrame_ = true;
    Clock& c = clock_;
    c.unscaledDeltaTime = std::min(std::max(dt, 0.0f), c.maximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += c.unscaledDeltaTime;
    ++c.frameCount;

    runStarts();

    c.fixedAccumulator += c.deltaTime;
    const float frameDelta = c.deltaTime;
    while (c.fixedAccumulator + 1e-5f >= c.fixedDeltaTime) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.inFixedStep = true;
        c.deltaTime = c.fixedDeltaTime;
        runHook(fixedUpdaters_, Component::kNoFixedUpdate, [](Component* k) { k->fixedUpdate(); });
        eachSystem(systems_, [&](WorldSystem& s) { s.fixedStep(c.fixedDeltaTime); });
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = false;
    }
    if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
    c.deltaTime = frameDelta;

    runHook(updaters_, Component::kNoUpdate, [](Component* k) { k->update(); });
    eachSystem(systems_, [&](WorldSystem& s) { s.frameUpdate(c.deltaTime); });
    runHook(lateUpdaters_, Component::kNoLateUpdate, [](Component* k) { k->lateUpdate(); });
    eachSystem(systems_, [&](WorldSystem& s) { s.lateFrame(c.deltaTime); });

    flushDestroyed();
    if (pendingScene_ >= 0) applySceneLoad();
    inFrame_ = false;
}

void World::setApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    DeferScope defer(*this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* k = components_[i];
        if (k->awoken_ && k->isActiveAndEnabled()) k->onApplicationPause(paused);
    }
}

void World::quitApplication() {
    if (quitting_) return;
    quitting_ = true;
    DeferScope defer(*this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* k = components_[i];
        if (k->awoken_ && !k->destroyRequested_) k->onApplicationQuit();
    }
}

// ---- systems and layers ----------------------------------------------------------------------

void World::addSystem(std::type_index key, int order, std::unique_ptr<WorldSystem> sys) {
    size_t at = 0;
    while (at < systems_.size() && systemOrder_[at] <= order) ++at;
    systemIndex_.emplace_back(key, sys.get());
    systems_.insert(systems_.begin() + static_cast<std::ptrdiff_t>(at), std::move(sys));
    systemOrder_.insert(systemOrder_.begin() + static_cast<std::ptrdiff_t>(at), order);
}

int World::layerFromName(std::string_view name) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    if (layers_.size() >= 32) return -1;
    layers_.emplace_back(name);
    return static_cast<int>(layers_.size() - 1);
}

const std::string& World::layerName(int layer) const {
    static const std::string none;
    return layer >= 0 && static_cast<size_t>(layer) < layers_.size()
               ? layers_[static_cast<size_t>(layer)]
               : none;
}

}  // namespace eng
