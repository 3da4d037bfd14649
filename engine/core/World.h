#pragma once
// The scene graph and its frame: owns every object, runs the component hooks in order, loads and
// reloads scenes, makes objects from templates and defers destruction to the end of the frame.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Remapper.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to (the most recently made one that is still alive).
    static World& current();
    static bool exists();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Objects. An object made outside a construction scope runs its creation hooks as each
    // component is added; inside one, when the outermost scope closes.
    GameObject* create(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template (or any object) with components; references inside the copied
    // tree are re-pointed to the copy. The copy keeps the source's local position and rotation.
    GameObject* instantiate(const GameObject& source, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& source, Vec3 position, float rotation,
                            GameObject* parent = nullptr);
    // The copy moved to `position` (in the world) before any of its hooks run, keeping the
    // source's rotation: what it registers (colliders, say) is made where it stays.
    GameObject* instantiateAt(const GameObject& source, Vec3 position,
                              GameObject* parent = nullptr);
    void destroy(GameObject* obj);
    void destroy(Component* c);
    // Readies a switched-off object that is kept to be used again (a pooled effect) to be
    // switched on as though just made: its components start again before their next frame's
    // calls, as a new copy's do, rather than running in the very frame it is switched on.
    void startAgain(GameObject& root);
    void dontDestroyOnLoad(GameObject* obj);

    class ConstructionScope {
      public:
        explicit ConstructionScope(World& w) : w_(w) { ++w_.constructing_; }
        ~ConstructionScope() { w_.endConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        World& w_;
    };

    // Holds back the immediate deletion that destroy() does between frames until the outermost
    // scope closes, so code that calls into components from outside a frame never has the
    // component deleted under it. Every engine entry point that runs hooks opens one.
    class DeferScope {
      public:
        explicit DeferScope(World& w) : w_(w) { ++w_.deferring_; }
        ~DeferScope() {
            if (--w_.deferring_ == 0) w_.flushIfIdle();
        }
        DeferScope(const DeferScope&) = delete;
        DeferScope& operator=(const DeferScope&) = delete;

      private:
        World& w_;
    };

    // Finding (active objects only unless stated; templates are never found).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // ... with the inactive ones too (templates still never).
    void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out,
                                bool includeInactive) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (visible(*o, includeInactive))
                if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& o : objects_)
            if (visible(*o, includeInactive))
                for (auto& c : o->components())
                    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    }
    size_t objectCount() const { return objects_.size(); }
    // Moves on whenever an object or a component is made or asked to go, an object goes, becomes
    // a template, changes parent or takes a new tag: while it stays the same, what a finder found
    // (its activity aside) is still what it would find, and still alive.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }
    // The roots of every template tree (the objects marked with makeTemplate), in creation order.
    void findTemplates(std::vector<GameObject*>& out) const;

    // Scenes: builders registered by index. loadScene takes effect at the end of the current
    // frame; between frames at once, or, when asked from a hook (a scene's object loading the
    // next scene from its creation hook), as soon as that hook has returned.
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(int index, SceneBuilder builder);
    void loadScene(int index);
    int sceneIndex() const { return sceneIndex_; }
    std::vector<std::function<void(int)>> sceneLoaded;  // called after each load

    // One frame: first-frame hooks, physics steps, update, systems, late update, end of frame.
    void tick(float dt);
    // Pause and resume of the application (focus lost, minimised, back from background).
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // Tells every live component that the application is quitting (once; the destructor calls it
    // when nobody did).
    void quitApplication();
    bool quitting() const { return quitting_; }

    // Systems, created on first use, one per type, run in ascending T::kOrder.
    template <class T>
    T& system() {
        std::type_index key(typeid(T));
        for (auto& [k, s] : systemIndex_)
            if (k == key) return static_cast<T&>(*s);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        addSystem(key, T::kOrder, std::move(sys));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        std::type_index key(typeid(T));
        for (auto& [k, s] : systemIndex_)
            if (k == key) return static_cast<T*>(s);
        return nullptr;
    }

    // Layers by name (up to 32): "Default" is layer 0.
    int layerFromName(std::string_view name);
    const std::string& layerName(int layer) const;

  private:
    // A started component that takes the per-step and per-frame hooks (isActiveAndEnabled(),
    // spelt out for the loops over every component).
    static bool takesHooks(const Component* k) {
        return k->started_ && k->enabled_ && k->owner_ && k->owner_->activeInHierarchy() &&
               !k->destroyRequested_;
    }
    // Calls `hook` on every component of `list` that takes hooks, in order, including those
    // registered meanwhile; then drops from the list those that turned out not to override it.
    template <class Hook>
    static void runHook(std::vector<Component*>& list, uint8_t unused, Hook hook);
    friend class GameObject;
    friend class Component;

    bool visible(const GameObject& o, bool includeInactive) const {
        if (o.destroyRequested_) return false;
        if (includeInactive) return !insideTemplate(o);
        return o.activeInHierarchy_;
    }
    static bool insideTemplate(const GameObject& o);
    void addSystem(std::type_index key, int order, std::unique_ptr<WorldSystem> sys);
    void endConstruction();
    void flushIfIdle();
    void activatePending();
    static void markDestroyed(GameObject* o);
    bool deletesAtOnce() const { return !inFrame_ && constructing_ == 0 && deferring_ == 0; }
    void registerComponent(Component* c);
    void onBecameActive(GameObject& o);
    void onBecameInactive(GameObject& o);
    void activateComponent(Component& c);
    void queueStart(Component& c);
    void runStarts();
    void flushDestroyed();
    void applySceneLoad();
    GameObject* cloneTree(const GameObject& src, GameObject* parent, Remapper& map,
                          std::vector<Component*>& made);

    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    // The components whose per-step, per-frame and after-frame hooks may do something: in
    // creation order, like components_, less those whose hook is the empty default.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> pendingActivation_;
    std::vector<GameObject*> flushTree_;
    std::vector<GameObject*> flushRoots_;
    std::vector<Component*> flushComponents_;
    // What a flush deletes, by creation number, to take out of the lists above.
    std::vector<GameObject*> flushDead_;
    std::vector<GameObject*> flushOwners_;
    std::vector<uint64_t> goneObjects_, goneComponents_;
    // Kept from one template copy to the next (see instantiate).
    Remapper cloneMap_;
    std::vector<Component*> cloneMade_;
    std::vector<const GameObject*> cloneKids_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<std::pair<std::type_index, WorldSystem*>> systemIndex_;
    std::vector<int> systemOrder_;
    std::map<int, SceneBuilder> scenes_;
    std::vector<std::string> layers_;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    int constructing_ = 0;
    int deferring_ = 0;
    uint64_t nextSerial_ = 1;
    uint64_t nextListed_ = 1;
    uint64_t structureVersion_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitting_ = false;
    bool loadingScene_ = false;  // a load is destroying and building right now
};

// Shorthands for game code, written the way the game design reads.
inline World& world() {
    return World::current();
}

}  // namespace eng
