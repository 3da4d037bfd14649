#pragma once
// Copies of one template made while the level is built and handed out again and again in play,
// so that a pop-up shown at every drop-off makes nothing on the heap. A copy is taken switched
// off and readied to behave as a new one would (it starts again on the next frame and draws
// above what was made before it); it goes back by being switched off. When every copy is out,
// one more is made, as instantiating would.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class World;
}

class ObjectPool {
  public:
    // Makes `count` switched-off copies of `source`; room is kept for as many more.
    void Fill(eng::World& world, const eng::GameObject& source, size_t count);
    // A switched-off copy, readied; null when the pool was never filled.
    eng::GameObject* Take();
    size_t Size() const { return copies_.size(); }
    // The copies made so far, in the order made.
    const std::vector<eng::Ref<eng::GameObject>>& Copies() const { return copies_; }

  private:
    eng::GameObject* make();
    eng::World* world_ = nullptr;
    eng::Ref<eng::GameObject> source_;
    std::vector<eng::Ref<eng::GameObject>> copies_;
};
