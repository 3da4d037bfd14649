#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->destroyRequested_ = destroyRequested_;  // added to a dying object: never runs
    // Room for three at once: most objects carry one to three, and the smallest block the
    // allocator hands out holds three pointers anyway.
    if (components_.capacity() == 0) components_.reserve(3);
    components_.push_back(std::move(c));
    world_->registerComponent(raw);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    applyActiveChange();
}

void GameObject::setTag(std::string_view t) {
    if (tag_ == t) return;
    tag_.assign(t);
    world_->structureChanged();
}

void GameObject::makeTemplate() {
    if (template_) return;
    template_ = true;
    world_->structureChanged();
    applyActiveChange();
}

bool GameObject::keptAcrossLoads() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->keep_;
}

void GameObject::applyActiveChange() {
    // Recompute the subtree's flags first, then deliver hooks, so that handlers see a consistent
    // hierarchy. Nothing below changes when this object's own result does not.
    const bool was = activeInHierarchy_;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (was == activeInHierarchy_) return;
    World::DeferScope defer(*world_);
    deliverActiveChange();
}

void GameObject::deliverActiveChange() {
    // Idempotent per object (components remember whether onEnable was delivered), so a hook
    // that changes activation again below us leaves nothing doubled or missed.
    if (activeInHierarchy_)
        world_->onBecameActive(*this);
    else
        world_->onBecameInactive(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->deliverActiveChange();
}

void GameObject::refreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_ && !template_;
    for (auto* ch : children_) ch->refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    world_->structureChanged();
    Vec3 pos = transform_.position();
    float rot = transform_.rotation();
    Vec2 scale = transform_.lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        if (parent_) {
            Vec2 ps = parent_->transform_.lossyScale();
            transform_.localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x,
                                      ps.y != 0 ? scale.y / ps.y : scale.y};
        } else {
            transform_.localScale_ = scale;
        }
    }
    transform_.moved();  // a new parent, or a new scale set above
    applyActiveChange();
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto* ch : children_)
        if (ch->name == childName) return ch;
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty() && o) {
        size_t slash = path.find('/');
        o = o->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::min(index, sib.size());
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), this);
}

}  // namespace eng
