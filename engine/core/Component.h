#pragma once
// A component: behaviour attached to a GameObject. Hooks are named by when they run.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Transform;
class Remapper;
struct TriggerContact;
struct CollisionContact;

class Component : public Tracked {
  public:
    Component() = default;
    // Copies tuning and references only; ownership and lifecycle state start fresh.
    Component(const Component& o)
        : Tracked(o), executionOrder(o.executionOrder), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Lower values have their first-frame hook called earlier (default 0).
    int executionOrder = 0;

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The three hooks the World calls on every component each step and frame: one that is not
    // overridden says so the first time it runs, and the World stops calling it.
    virtual void update() { unusedHooks_ |= kNoUpdate; }
    virtual void fixedUpdate() { unusedHooks_ |= kNoFixedUpdate; }
    virtual void lateUpdate() { unusedHooks_ |= kNoLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onTriggerEnter(const TriggerContact&) {}
    virtual void onCollisionEnter(const CollisionContact&) {}

    // Template support: a deep copy of this component (see Cloneable). Every Ref the copy holds
    // that leads inside the copied tree is re-pointed on its own (see RefCopy); override
    // remapRefs only for references that are not Refs, such as raw pointers.
    virtual std::unique_ptr<Component> cloneComponent() const = 0;
    virtual void remapRefs(Remapper&) {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool enableCalled_ = false;  // onEnable delivered and not yet matched by onDisable
    static constexpr uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
    uint8_t unusedHooks_ = 0;  // the per-frame hooks found not to be overridden
    uint64_t listed_ = 0;      // when the world listed it: its lists are sorted by this
};

// Base for concrete components: supplies the copy used by templates.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> cloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
