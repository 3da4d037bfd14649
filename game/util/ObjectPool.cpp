#include "game/util/ObjectPool.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace {

// A new copy's renderers are newer than everything made before; a kept copy's are made so.
void renewSerials(eng::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<eng::Renderer*>(c.get())) r->renewSerial();
    for (eng::GameObject* child : o.children()) renewSerials(*child);
}

}  // namespace

void ObjectPool::Fill(eng::World& world, const eng::GameObject& source, size_t count) {
    world_ = &world;
    source_ = const_cast<eng::GameObject*>(&source);
    copies_.clear();
    copies_.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) make();
}

eng::GameObject* ObjectPool::make() {
    eng::GameObject* copy = nullptr;
    {
        // Its creation calls run now, as the level is built, not when it is first shown.
        eng::World::ConstructionScope scope(*world_);
        copy = world_->instantiate(*source_);
    }
    copy->setActive(false);
    copies_.emplace_back(copy);
    return copy;
}

eng::GameObject* ObjectPool::Take() {
    if (!world_ || !source_) return nullptr;
    for (const eng::Ref<eng::GameObject>& ref : copies_) {
        eng::GameObject* copy = ref.get();
        if (!copy || copy->activeSelf()) continue;  // out, or gone with the scene
        world_->startAgain(*copy);
        renewSerials(*copy);
        return copy;
    }
    return make();
}
