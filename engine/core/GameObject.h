#pragma once
// A node of the scene: name, tag, layer, activation, parent and ordered children, transform and
// components. Owned by the World; destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

// dynamic_cast<T*>(c). A final T (nothing derives from it) is told by the component's own type
// alone, which costs far less than the cast's walk up the hierarchy.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

class GameObject : public Tracked {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    std::string name;
    int layer = 0;
    // What the tag finders look for. A new tag moves the world's structure version, as a new
    // object does: whatever keeps what a search by tag found looks again.
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view t);
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // Activation. activeSelf is the object's own flag; activeInHierarchy also needs every
    // ancestor active and the object not to be (inside) a template.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Marks this tree as a template: it never runs hooks, and copies made from it start with the
    // root's own active flag.
    void makeTemplate();
    bool isTemplate() const { return template_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // Re-parents keeping the world position (keepWorld) or the local values.
    void setParent(GameObject* newParent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i]; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps room for this many children, so that hanging one more under it in play (a pop-up
    // kept in a pool) allocates nothing.
    void reserveChildren(size_t n) { children_.reserve(n); }
    // The first direct child with this name, or null.
    GameObject* findChild(std::string_view childName) const;
    // A descendant by path of names separated by '/', or null.
    GameObject* findPath(std::string_view path) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyRequested_)
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            for (auto& c : components_)
                if (auto* t = componentAs<T>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        for (auto* ch : children_) ch->getComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred destruction (see World::destroy).
    bool destroyRequested() const { return destroyRequested_; }
    bool keptAcrossLoads() const;

    void attach(std::unique_ptr<Component> c);

  private:
    std::string tag_ = "Untagged";
    friend class World;
    void refreshActive(bool parentActive);
    void applyActiveChange();
    void deliverActiveChange();

    World* world_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool keep_ = false;
    bool destroyRequested_ = false;
    bool awaitingActivation_ = false;  // made inside a construction scope, hooks not yet run
    bool dead_ = false;
    uint64_t serial_ = 0;  // creation order, for stable ordering
};

inline Transform& Component::transform() const {
    return owner_->transform();
}

}  // namespace eng
